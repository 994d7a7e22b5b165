#include <gtest/gtest.h>

#include <climits>

#include "engine/graphics/gtextformat.h"
#include "engine/graphics/gtexture.h"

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
