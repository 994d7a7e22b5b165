// Replaced by the engine's entry once the application host exists.
int main() { return 0; }
