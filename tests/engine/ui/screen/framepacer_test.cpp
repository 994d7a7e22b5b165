#include "engine/ui/gframepacer.h"

#include <gtest/gtest.h>

namespace {

// The wait after a frame is the rest of the display's period, so that the frames come at the
// display's rate whether or not the swap waits for it.
TEST(FramePacer, WaitsOutTheRestOfTheDisplaysFrame)
{
    const struct
    {
        const char *what;
        double frameMs, periodMs;
        int wait;
    } cases[] = {
        {"an unsynchronised swap at 60 Hz", 3.2, 1000.0 / 60, 13},
        {"the wait is rounded down, never below the display's rate", 0.0, 1000.0 / 60, 16},
        {"at 75 Hz", 2.0, 1000.0 / 75, 11},
        {"a synchronised swap took the whole period itself", 16.7, 1000.0 / 60, 0},
        {"a swap that returned a little early still gives a wait under a millisecond", 16.2,
         1000.0 / 60, 0},
        {"a slow frame goes straight on", 40.0, 1000.0 / 60, 0},
        {"a clock that went backwards goes straight on", -5.0, 1000.0 / 60, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GFramePacer::waitAfter(c.frameMs, c.periodMs), c.wait) << c.what;
}

TEST(FramePacer, AnUnknownRefreshRateCountsAsSixtyHertz)
{
    GFramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.refreshRate(), 60.0) << "before the display is known";
    for (double unknown : {0.0, -1.0, 1.0, 100000.0}) {
        pacer.setRefreshRate(unknown);
        EXPECT_DOUBLE_EQ(pacer.refreshRate(), 60.0) << unknown;
    }
    pacer.setRefreshRate(144.0);
    EXPECT_DOUBLE_EQ(pacer.refreshRate(), 144.0);
    EXPECT_EQ(pacer.waitAfterFrame(1.0), 5);
    pacer.setRefreshRate(0.0);
    EXPECT_EQ(pacer.waitAfterFrame(1.0), 15);
}

} // namespace
