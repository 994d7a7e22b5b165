#include "engine/video/gdisplaymode.h"

#include <gtest/gtest.h>

namespace {

ListedMode listed(int w, int h, int bits, int hz, unsigned long id)
{
    ListedMode m;
    m.width = w;
    m.height = h;
    m.bitsPerPixel = bits;
    m.frequency = hz;
    m.platform.mode = id;
    return m;
}

TEST(DisplayModeTable, KeyHoldsTheWidthAboveTheHeight)
{
    EXPECT_EQ(displayModeKey(800, 600), (800 << 16) | 600);
    EXPECT_EQ(displayModeKey(0x12345, 0x10002), (0x2345 << 16) | 2);
}

TEST(DisplayModeTable, SortsByDepthAndKeepsTheFirstOfEqualModes)
{
    const DisplayModeTable table = buildDisplayModeTable({
        listed(800, 600, 32, 60, 1),
        listed(800, 600, 32, 60, 2),   // differs only in its platform record: ignored
        listed(800, 600, 16, 60, 3),
        listed(800, 600, 32, 75, 4),
        listed(640, 480, 24, 60, 5),   // neither 16 nor 32 bits: skipped, the size stays
    });
    ASSERT_EQ(table.size(), 2);
    const DisplayModeSet &set = table.value(displayModeKey(800, 600));
    EXPECT_EQ(set.depths[1].size(), 2);
    EXPECT_EQ(set.depths[1].value(60).platform.mode, 1u);
    EXPECT_EQ(set.depths[1].value(75).platform.mode, 4u);
    EXPECT_EQ(set.depths[0].value(60).platform.mode, 3u);
    EXPECT_EQ(set.depths[0].value(60).depthIndex, 0);
    const DisplayMode &m = set.depths[1].value(75);
    EXPECT_EQ(m.width, 800);
    EXPECT_EQ(m.height, 600);
    EXPECT_EQ(m.depthIndex, 1);
    EXPECT_EQ(m.frequency, 75);

    const DisplayModeSet &skipped = table.value(displayModeKey(640, 480));
    EXPECT_TRUE(skipped.depths[0].isEmpty());
    EXPECT_TRUE(skipped.depths[1].isEmpty());
}

TEST(DisplayModeTable, FindsTheRequestedModeOrNone)
{
    const DisplayModeTable table = buildDisplayModeTable({
        listed(800, 600, 32, 60, 1),
        listed(800, 600, 32, 85, 2),
        listed(800, 600, 32, 72, 3),
        listed(1024, 768, 32, 0, 4),
        listed(640, 480, 8, 60, 5),
    });
    struct Case { int w, h, depth, hz; unsigned long expected; };
    const Case cases[] = {
        {800, 600, 1, -1, 2},     // -1: the highest listed
        {800, 600, 1, 72, 3},     // an exact frequency
        {800, 600, 1, 75, 0},     // not listed
        {800, 600, 0, -1, 0},     // no 16-bit mode of that size
        {1024, 768, 1, -1, 4},    // a display that reports 0 Hz still has its mode
        {640, 480, 1, -1, 0},     // the size is known, but with no usable depth
        {1280, 1024, 1, -1, 0},   // size not listed
        {800, 600, 2, -1, 0},     // no such depth index
        {800, 600, -1, -1, 0},
    };
    for (const Case &c : cases) {
        const DisplayMode *m = findDisplayMode(table, c.w, c.h, c.depth, c.hz);
        EXPECT_EQ(m ? m->platform.mode : 0u, c.expected)
            << c.w << "x" << c.h << " depth " << c.depth << " at " << c.hz;
    }
}

TEST(DisplayModeTable, WithoutAWindowSystemNothingIsListed)
{
    // A core application has no X11 session: the default layer lists nothing and switches
    // nothing, so every full-screen request falls back to a window.
    EXPECT_TRUE(readDisplayModes().isEmpty());
    displayLayer()->restoreDesktop();
    displayLayer()->switchTo(PlatformMode());
    EXPECT_TRUE(displayLayer()->desktopGeometry().isNull());
}

} // namespace
