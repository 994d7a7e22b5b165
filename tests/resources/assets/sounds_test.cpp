// Sounds keep what the sound system relies on: exact loop lengths, seamless loops, sane levels.
#include "tests/resources/assets/treeaccess.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {

float seamJumpOverMedianStep(const std::vector<float> &x)
{
    std::vector<float> steps;
    for (size_t i = 0; i + 1 < x.size(); ++i)
        steps.push_back(std::fabs(x[i + 1] - x[i]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    float median = std::max(steps[steps.size() / 2], 1e-3f);
    return std::fabs(x.back() - x.front()) / median;
}

float peak(const treeaccess::Decoded &d)
{
    float m = 0;
    for (size_t i = 0; i < d.left.size(); ++i)
        m = std::max({m, std::fabs(d.left[i]), std::fabs(d.right[i])});
    return m;
}

struct Loop { const char *name; long long frames; };

// Each loop is a whole number of beats whose length is a whole number of frames.
const Loop kLoops[] = {
    {"timewarning.ogg", 44100},          // one second
    {"rolling.ogg", 88200},              // two seconds
    {"theme0.ogg", 31500LL * 4 * 16},    // 84 bpm, 16 bars
    {"theme1.ogg", 22050LL * 4 * 24},    // 120 bpm, 24 bars
    {"theme2.ogg", 26460LL * 4 * 20},    // 100 bpm, 20 bars
    {"theme3.ogg", 21000LL * 4 * 32},    // 126 bpm, 32 bars
};

TEST(Sounds, LoopsHaveTheirExactLengthAndNoSeam)
{
    for (const Loop &loop : kLoops) {
        SCOPED_TRACE(loop.name);
        treeaccess::Decoded d = treeaccess::decodeOgg(loop.name);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.pcmTotal, loop.frames);
        ASSERT_EQ((long long)d.left.size(), loop.frames);
        EXPECT_LE(seamJumpOverMedianStep(d.left), 3.0f);
        EXPECT_LE(seamJumpOverMedianStep(d.right), 3.0f);
    }
}

TEST(Sounds, LoopsCarryNoDcOffset)
{
    // an offset wastes headroom and thumps when the stream starts and stops
    for (const Loop &loop : kLoops) {
        SCOPED_TRACE(loop.name);
        treeaccess::Decoded d = treeaccess::decodeOgg(loop.name);
        ASSERT_TRUE(d.ok);
        double l = 0, r = 0;
        for (size_t i = 0; i < d.left.size(); ++i) {
            l += d.left[i];
            r += d.right[i];
        }
        EXPECT_LT(std::fabs(l / double(d.left.size())), 0.001);
        EXPECT_LT(std::fabs(r / double(d.right.size())), 0.001);
    }
}

TEST(Sounds, MusicFillsTheLoopWithoutSilentEnds)
{
    for (int t = 0; t < 4; ++t) {
        treeaccess::Decoded d = treeaccess::decodeOgg(QString("theme%1.ogg").arg(t));
        ASSERT_TRUE(d.ok);
        auto rms = [&](size_t from, size_t n) {
            double s = 0;
            for (size_t i = from; i < from + n; ++i)
                s += d.left[i] * d.left[i] + d.right[i] * d.right[i];
            return std::sqrt(s / (2 * n));
        };
        EXPECT_GT(rms(0, 4410), 0.01) << t;
        EXPECT_GT(rms(d.left.size() - 4410, 4410), 0.01) << t;
        float p = peak(d);
        EXPECT_GT(p, 0.7f) << t;
        EXPECT_LE(p, 1.0f) << t;
    }
}

TEST(Sounds, EffectsAreShortAndBelowFullScale)
{
    struct Effect { const char *name; double maxSeconds; float maxPeak; };
    const Effect effects[] = {
        {"buttonclick.ogg", 0.08, 0.6f}, {"buttonfocus.ogg", 0.08, 0.35f}, {"chpok.ogg", 0.2, 0.6f},
        {"combo.ogg", 0.5, 0.75f}, {"explosion.ogg", 0.85, 0.9f}, {"explosion2.ogg", 1.35, 0.66f},
        {"loose.ogg", 2.0, 0.7f}, {"stonehit.ogg", 0.16, 0.6f}, {"move.ogg", 0.11, 0.4f}, {"pamm.ogg", 1.0, 0.8f},
        {"slowdown.ogg", 0.4, 0.5f}, {"hlop0.ogg", 0.2, 0.6f}, {"hlop1.ogg", 0.2, 0.6f}, {"hlop2.ogg", 0.2, 0.6f},
    };
    for (const Effect &e : effects) {
        SCOPED_TRACE(e.name);
        treeaccess::Decoded d = treeaccess::decodeOgg(e.name);
        ASSERT_TRUE(d.ok);
        EXPECT_LE(d.left.size(), size_t(e.maxSeconds * 44100));
        float p = peak(d);
        EXPECT_GT(p, 0.05f);
        EXPECT_LE(p, e.maxPeak);
    }
    // the explosion starts at once, in step with its flash
    treeaccess::Decoded blast = treeaccess::decodeOgg("explosion.ogg");
    float early = 0;
    for (size_t i = 0; i < 2205; ++i)
        early = std::max(early, std::fabs(blast.left[i]));
    EXPECT_GT(early, 0.2f);
}

TEST(Sounds, TheSpikedBlastIsTheLouderFile)
{
    // The game asks 1.5 times the gain for it, but a source's gain stops at 1, so from mid volume
    // up only the file itself can make it the bigger bang.
    auto energy = [](const char *name) {
        treeaccess::Decoded d = treeaccess::decodeOgg(name);
        double s = 0;
        size_t n = std::min(d.left.size(), size_t(0.6 * 44100));
        for (size_t i = 0; i < n; ++i)
            s += d.left[i] * d.left[i] + d.right[i] * d.right[i];
        return std::sqrt(s / double(2 * std::max<size_t>(n, 1)));
    };
    EXPECT_GT(energy("explosion2.ogg"), 1.25 * energy("explosion.ogg"));
}

TEST(Sounds, TheThreePlopsDiffer)
{
    treeaccess::Decoded a = treeaccess::decodeOgg("hlop0.ogg"), b = treeaccess::decodeOgg("hlop1.ogg"),
                        c = treeaccess::decodeOgg("hlop2.ogg");
    EXPECT_NE(a.left.size(), b.left.size());
    EXPECT_NE(b.left.size(), c.left.size());
    EXPECT_NE(a.left.size(), c.left.size());
}

} // namespace
