#include "engine/ui/gframepacer.h"

#include <cmath>

void GFramePacer::setRefreshRate(double hz)
{
    // Rates outside what displays offer are a driver's placeholder, not the display's.
    m_refreshHz = (hz >= 20.0 && hz <= 1000.0) ? hz : defaultRefreshHz;
}

int GFramePacer::waitAfterFrame(double startMs, double endMs)
{
    const double period = periodMs();
    // The beat this tick belongs to: the time it was due, unless it came a whole period away
    // from it (the first tick, a stall, a clock that jumped).
    const bool onBeat = m_dueMs >= 0.0 && std::fabs(startMs - m_dueMs) < period;
    const double due = (onBeat ? m_dueMs : startMs) + period;
    if (!(endMs < due)) {
        // A synchronised swap that waited for the display, or a slow frame: straight on.
        m_dueMs = endMs;
        return 0;
    }
    m_dueMs = due;
    return int(std::floor(due - endMs));
}
