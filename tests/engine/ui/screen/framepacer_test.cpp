#include "engine/ui/gframepacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame
{
    double start, end; // the tick's start and the end of its swap, in ms
    int wait;          // what the pacer answers
};

struct PacingCase
{
    const char *what;
    std::vector<Frame> frames;
};

// The wait after each frame is the rest of the display's period (60 Hz, 16.67 ms), so that the
// frames come at the display's rate whether or not the swap waits for it.
TEST(FramePacer, WaitsOutTheRestOfTheDisplaysFrame)
{
    const PacingCase cases[] = {
        {"unsynchronised swaps of 3 ms: the rest of each period, rounded down",
         {{0, 3, 13}, {16.2, 19.2, 14}, {33.4, 36.4, 13}}},
        {"a tick run 3 ms late is followed by a shorter wait, on the same beat",
         {{0, 3, 13}, {19.7, 22.7, 10}, {33.4, 36.4, 13}}},
        {"synchronised swaps take the period themselves: no wait",
         {{0, 16.67, 0}, {16.67, 33.34, 0}, {33.34, 49.9, 0}}},
        {"a swap that returned a little before the beat waits under a millisecond",
         {{0, 16.67, 0}, {16.7, 33.2, 0}, {33.2, 50.0, 0}}},
        {"repaints that send nothing end at once and wait out the period, on the beat",
         {{0, 0.05, 16}, {16.1, 16.15, 17}, {33.4, 33.45, 16}}},
        {"after synchronised swaps, a repaint that sends nothing waits out its period",
         {{0, 16.67, 0}, {16.7, 16.75, 16}, {33.4, 33.45, 16}, {50.0, 66.7, 0}}},
        {"a slow frame goes straight on and starts a new beat",
         {{0, 40, 0}, {40, 43, 13}, {56.5, 59.5, 13}}},
        {"after a stall the beat starts again from the late tick",
         {{0, 3, 13}, {500, 503, 13}}},
        {"a clock that went backwards starts a new beat", {{100, 103, 13}, {10, 13, 13}}},
    };
    for (const PacingCase &c : cases) {
        GFramePacer pacer;
        int n = 0;
        for (const Frame &f : c.frames) {
            ++n;
            EXPECT_EQ(pacer.waitAfterFrame(f.start, f.end), f.wait) << c.what << ", frame " << n;
        }
    }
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
    EXPECT_EQ(pacer.waitAfterFrame(0, 1), 5);
    pacer.reset();
    pacer.setRefreshRate(0.0);
    EXPECT_EQ(pacer.waitAfterFrame(0, 1), 15);
}

} // namespace
