#include "engine/ui/gframepacer.h"

#include <cmath>

void GFramePacer::setRefreshRate(double hz)
{
    // Rates outside what displays offer are a driver's placeholder, not the display's.
    m_refreshHz = (hz >= 20.0 && hz <= 1000.0) ? hz : defaultRefreshHz;
}

int GFramePacer::waitAfter(double frameMs, double periodMs)
{
    // A frame that took the whole period or more (a synchronised swap, a slow frame) and a
    // clock that went backwards both go straight on.
    if (!(frameMs >= 0.0) || frameMs >= periodMs)
        return 0;
    return int(std::floor(periodMs - frameMs));
}
