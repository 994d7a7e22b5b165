// The widget tests run no module; the host's factory only has to exist for the link.
void createGame() {}
