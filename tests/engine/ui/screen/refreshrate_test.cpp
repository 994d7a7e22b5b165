#include "engine/ui/gframepacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Which rates the pacer believes: what displays offer, 20 to 1000 Hz, both ends included.
// Anything else (0 and negative rates from drivers that do not know, absurd ones, a rate
// computed from a zero-length mode line) paces at 60 Hz, and a rate believed once is not kept
// when an unbelievable one follows.
TEST(FramePacer, TakesRatesFromTwentyToAThousandHertzAsTheDisplays)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double given;
        double taken;
    } cases[] = {
        {20.0, 20.0},     {59.94, 59.94}, {75.0, 75.0},  {144.0, 144.0}, {1000.0, 1000.0},
        {19.99, 60.0},    {1000.01, 60.0}, {0.0, 60.0},  {-0.0, 60.0},   {-75.0, 60.0},
        {std::nan(""), 60.0}, {inf, 60.0},  {-inf, 60.0}, {1e9, 60.0},
    };
    for (const auto &c : cases) {
        GFramePacer pacer;
        pacer.setRefreshRate(144.0);
        pacer.setRefreshRate(c.given);
        EXPECT_DOUBLE_EQ(pacer.refreshRate(), c.taken) << c.given;
        EXPECT_DOUBLE_EQ(pacer.periodMs(), 1000.0 / c.taken) << c.given;
        // A frame of a millisecond waits out the rest of the period taken.
        EXPECT_EQ(pacer.waitAfterFrame(0, 1), int(std::floor(1000.0 / c.taken - 1))) << c.given;
    }
}

} // namespace
