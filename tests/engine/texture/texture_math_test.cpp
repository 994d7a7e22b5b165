#include <gtest/gtest.h>

#include <climits>

#include "gtextformat.h"
#include "gtexture.h"

namespace {

// Built during static initialisation, possibly before the engine's own
// statics: they must still find the shared empty records.
const GTexture earlyTexture;
const GTextFormat earlyFormat;

TEST(SharedEmptyValues, ExistBeforeMainRuns)
{
    EXPECT_TRUE(earlyTexture.isNull());
    EXPECT_EQ(nullTexture(), earlyTexture);
    EXPECT_EQ(0u, earlyTexture.glName());
    EXPECT_TRUE(earlyFormat.isDefault());
    EXPECT_EQ(defaultTextFormat(), earlyFormat);
}

TEST(ApproachAngle, TurnsTheShortWayByAtMostOneStep)
{
    struct Case
    {
        float current, target, step, expected;
    };
    const Case cases[] = {
        {0.0f, 3.0f, 0.5f, 0.5f},
        {0.0f, 3.5f, 0.5f, -0.5f},
        {0.0f, 0.3f, 0.5f, 0.3f},
        {6.0f, 0.1f, 0.2f, 6.2f},    // toward 2 pi, not brought back into range
        {6.0f, 0.1f, 0.5f, 0.1f},
        {0.1f, 6.0f, 0.2f, -0.1f},
        {1.0f, 1.0f, 0.1f, 1.0f},    // already there
        {0.0f, 3.1415927f, 0.5f, 0.5f},   // half a turn goes the positive way
        {0.0f, 15.0f, 0.5f, 0.5f},   // targets several turns away
        {0.0f, -15.0f, 0.5f, -0.5f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.expected, approachAngle(c.current, c.target, c.step), 1e-5f)
            << c.current << " -> " << c.target << " by " << c.step;
}

TEST(IsPowerOfTwo, IsTheBitTest)
{
    // The bit test alone: 0 and the most negative int, a single bit, pass.
    for (int n : {0, 1, 2, 4, 64, 1024, 1 << 30, INT_MIN})
        EXPECT_TRUE(isPowerOfTwo(n)) << n;
    for (int n : {3, 6, 100, 1023, 1025})
        EXPECT_FALSE(isPowerOfTwo(n)) << n;
}

TEST(Hypotenuse, OfRightTriangles)
{
    EXPECT_FLOAT_EQ(5.0f, hypotenuse(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(13.0f, hypotenuse(-5.0f, 12.0f));
    EXPECT_FLOAT_EQ(0.0f, hypotenuse(0.0f, 0.0f));
}

}
