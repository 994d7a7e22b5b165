/*
 * Measures milliseconds as the difference between two readings of the current screen's clock, the
 * first taken at construction.
 */
#include "engine/ui/gclock.h"

#include "engine/ui/gscreen.h"

GClock::GClock() : m_start(now()) {}

void GClock::restart() { m_start = now(); }

qint64 GClock::elapsed() const { return now() - m_start; }

qint64 GClock::lap()
{
    const qint64 t = now();
    const qint64 dt = t - m_start;
    m_start = t;
    return dt;
}

qint64 GClock::now() { return currentScreen ? currentScreen->msecs() : 0; }
