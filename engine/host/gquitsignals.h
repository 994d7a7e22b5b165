#ifndef GQUITSIGNALS_H
#define GQUITSIGNALS_H

// Turns SIGINT, SIGTERM and SIGHUP into the host's quit request, so that the module is removed
// (and a switched display handed back to the desktop) as on any other quit. A second signal
// while the first is being handled is taken like the first. Needs the application object;
// installs once.
void installQuitSignals();

#endif
