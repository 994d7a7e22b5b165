// Sounds keep what the sound system relies on: exact loop lengths, seamless loops, sane levels;
// and every effect of a game is heard over the music at the gain the game plays it with.
#include "tests/resources/assets/soundlevels.h"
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
        {"loose.ogg", 2.0, 0.7f}, {"stonehit.ogg", 0.16, 0.6f}, {"move.ogg", 0.11, 0.7f}, {"pamm.ogg", 1.0, 0.8f},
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

// The level the music is heard at: the median of its 100 ms levels, in its loudest theme, so
// an effect that stands over it stands over every theme.
double musicTypicalDb()
{
    static const double level = [] {
        double loudest = -240;
        for (int t = 0; t < 4; ++t)
            loudest = std::max(loudest, soundlevels::typicalDb(treeaccess::decodeOgg(QString("theme%1.ogg").arg(t))));
        return loudest;
    }();
    return level;
}

// The game gives every effect a factor of the sound volume (the board's playSound and playLoop
// calls, the button sounds in game.cpp) and the music its own volume; both start at 0.5.
constexpr double kDefaultSoundVolume = 0.5, kDefaultMusicVolume = 0.5;

double inGameOverMusicDb(const treeaccess::Decoded &d, double factor, bool loop)
{
    const double level = loop ? soundlevels::typicalDb(d) : soundlevels::loudestDb(d);
    return level + soundlevels::gainDb(factor * kDefaultSoundVolume / kDefaultMusicVolume) - musicTypicalDb();
}

TEST(Sounds, EffectsAreHeardOverTheMusicAtTheGainTheGamePlaysThem)
{
    // A one-shot is heard by its loudest 100 ms, a loop by its typical ones. The band is where
    // a laptop's speakers play it: a blast whose weight all lies in its boom is a thin puff there.
    struct Heard {
        const char *name;
        double factor;           // of the sound volume
        bool loop;
        double atLeastDb;        // over the music's typical level
        double lo, hi, share;    // at least this share of its energy between lo and hi Hz
    };
    const Heard effects[] = {
        {"explosion.ogg", 1.0, false, 0, 150, 4000, 0.4},    // a line: the game's main event
        {"explosion2.ogg", 1.5, false, 0, 150, 4000, 0.4},
        {"combo.ogg", 1.0, false, -3, 150, 6000, 0.8},
        {"chpok.ogg", 1.0, false, -9, 150, 6000, 0.8},
        {"stonehit.ogg", 1.0, false, -14, 150, 6000, 0.8},
        {"hlop0.ogg", 1.0, false, -11, 150, 6000, 0.8},
        {"hlop1.ogg", 1.0, false, -11, 150, 6000, 0.8},
        {"hlop2.ogg", 1.0, false, -11, 150, 6000, 0.8},
        {"pamm.ogg", 1.0, false, -3, 150, 6000, 0.8},
        {"loose.ogg", 1.0, false, -3, 150, 6000, 0.8},
        {"move.ogg", 0.3, false, -10, 150, 6000, 0.8},       // the turn
        {"slowdown.ogg", 0.3, false, -12, 150, 6000, 0.8},
        {"timewarning.ogg", 0.5, false, -7, 150, 6000, 0.8}, // beeps: heard by their loudest
        // a race at its own pace asks twice the sound volume times the pace, 1 - 0.8; and
        // it must lie above the music's bass, or it is lost in it
        {"rolling.ogg", 0.4, true, -8, 300, 22050, 0.25},
    };
    ASSERT_GT(musicTypicalDb(), -30);
    for (const Heard &e : effects) {
        SCOPED_TRACE(e.name);
        const treeaccess::Decoded d = treeaccess::decodeOgg(e.name);
        ASSERT_TRUE(d.ok);
        const double over = inGameOverMusicDb(d, e.factor, e.loop);
        EXPECT_GE(over, e.atLeastDb);
        // and none drowns the music out
        EXPECT_LE(over, 6.0);
        EXPECT_GE(soundlevels::bandShare(d, e.lo, e.hi), e.share);
    }
}

TEST(Sounds, TheSpikedBlastIsABiggerBangWithoutStatic)
{
    const treeaccess::Decoded line = treeaccess::decodeOgg("explosion.ogg");
    const treeaccess::Decoded spiked = treeaccess::decodeOgg("explosion2.ogg");
    ASSERT_TRUE(line.ok && spiked.ok);
    const double over = inGameOverMusicDb(spiked, 1.5, false) - inGameOverMusicDb(line, 1.0, false);
    EXPECT_GE(over, 0.0);
    EXPECT_LE(over, 4.0);
    // Its tail rattles with debris: bursts band-limited and enveloped, not full-band noise that
    // jumps in at once, which is heard as static.
    const size_t tail = soundlevels::kRate / 5;
    EXPECT_LE(soundlevels::bandShare(spiked, 6000, 22050, tail), 0.05);
    EXPECT_LE(soundlevels::largestStep(spiked, tail), 0.12f);
}

TEST(Sounds, TheTurnKnocksAtOnce)
{
    // the turn answers the key: heard at its loudest as the serpent turns, not a swell after it
    const treeaccess::Decoded d = treeaccess::decodeOgg("move.ogg");
    ASSERT_TRUE(d.ok);
    EXPECT_LE(soundlevels::peakSeconds(d), 0.015);
}

TEST(Sounds, RingingEffectsRingOutInsideTheirFile)
{
    // The last 30 ms may be a fade; what sounds just before it is the ring itself, and a ring
    // still sounding there is cut off, not rung out.
    for (const char *name : {"combo.ogg", "explosion.ogg", "explosion2.ogg"}) {
        SCOPED_TRACE(name);
        const treeaccess::Decoded d = treeaccess::decodeOgg(name);
        ASSERT_TRUE(d.ok);
        const size_t ms = soundlevels::kRate / 1000;
        ASSERT_GT(d.left.size(), 40 * ms);
        const double beforeFade = soundlevels::levelDb(d, d.left.size() - 40 * ms, 10 * ms);
        EXPECT_LE(beforeFade, soundlevels::loudestDb(d, 10 * ms) - 30);
    }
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
