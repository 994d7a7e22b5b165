#ifndef BRIMVALE_TESTS_FASTCLOCK_H
#define BRIMVALE_TESTS_FASTCLOCK_H

// Runs a screen state's clock `factor` times faster from now on, going on from where it
// stands: the opening splash, which counts its phases on that clock, is then over in a
// moment, so tests of the running game reach the main menu without waiting.

#include "engine/ui/gscreen.h"

#include <QElapsedTimer>

inline void speedUpClock(GScreen *screen, qint64 factor)
{
    const qint64 base = screen->msecs();
    QElapsedTimer since;
    since.start();
    screen->setClock([base, since, factor] { return base + since.elapsed() * factor; });
}

#endif
