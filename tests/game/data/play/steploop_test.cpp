/*
 * Checks how elapsed milliseconds become 10 ms game steps, and the small rules for input codes and
 * theme choice. A test calls begin(), feeds frame lengths to advance(), then compares the steps
 * run and the time left in pending(). Replay speed counts only while the global replayPlaying is
 * true, so the speed tests start a replay first. The queue test works on the global
 * gameMap.inputQueue and empties it before and after.
 */
#include "tests/support/playtestsupport.h"

#include "game/board/map.h"
#include "game/data/replay.h"
#include "screens/startgame.h"
#include "game/data/steploop.h"


#include <vector>

namespace {

class StepLoopTest : public InTempDir
{
protected:
    void TearDown() override
    {
        // gameMap and replayPlaying are globals that outlive the fixture; a replay left on here
        // would still be on in the next test.
        gameMap.stop();
        replayPlaying = false;
        InTempDir::TearDown();
    }

    // A replay that plays, from a file with records to spare.
    void playReplay()
    {
        writeGzip("speed.rep", replayHeadBytes(ArcadeMode, 0, 1) + QByteArray(100000, '\0'));
        ASSERT_TRUE(preparePlayback("speed.rep"));
        ASSERT_TRUE(replayPlaying);
    }

    // Runs frames of the given lengths; returns the steps run per frame.
    std::vector<int> frames(std::initializer_list<qint64> lengths)
    {
        std::vector<int> ran;
        for (qint64 dt : lengths)
            ran.push_back(loop.advance(dt, [] { return true; }));
        return ran;
    }

    StepLoop loop;
};

} // namespace

TEST_F(StepLoopTest, ElapsedTimeBecomesWholeStepsAndKeepsTheRest)
{
    loop.begin();
    EXPECT_EQ(frames({35}), std::vector<int>{3});
    EXPECT_EQ(loop.pending(), 5);
    EXPECT_EQ(frames({7}), std::vector<int>{1});
    EXPECT_EQ(loop.pending(), 2);
    // Unspent time carries over: the 2 ms left grow to 2, 5 and 10, and only the last makes a
    // step.
    EXPECT_EQ(frames({0, 3, 5}), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(loop.pending(), 0);
}

TEST_F(StepLoopTest, AStallOrABackwardClockCountsAsOneStep)
{
    // A length above 500 or below zero is replaced by one 10 ms step, so nothing stays pending;
    // 500 itself still runs in full. The value 2^40 would become 0 if it were cut to 32 bits.
    for (qint64 dt : {qint64(600), qint64(501), qint64(-40), qint64(1) << 40}) {
        SCOPED_TRACE(dt);
        loop.begin();
        EXPECT_EQ(frames({dt}), std::vector<int>{1});
        EXPECT_EQ(loop.pending(), 0);
    }
    loop.begin();
    EXPECT_EQ(frames({500}), std::vector<int>{50});
}

TEST_F(StepLoopTest, AStepThatEndsTheGameStopsTheFrameAndKeepsAtMostOneStepPending)
{
    loop.begin();
    int calls = 0;
    // The second call refuses, so one step counts. The 35 ms not spent are cut to 10, and the next
    // frame's 4 ms make 14, enough to try the refused step again.
    EXPECT_EQ(loop.advance(45, [&] { return ++calls < 2; }), 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(loop.pending(), 10);
    EXPECT_EQ(loop.advance(4, [] { return true; }), 1) << "the next frame runs the step again";

    // An ended replay refuses every step: however long its end dialog stays open and however
    // fast it was played, the time it has not used does not pile up.
    replayPlaying = true;
    for (int i = 0; i < 1000; ++i)
        loop.faster();
    for (int i = 0; i < 10000; ++i)
        EXPECT_EQ(loop.advance(500, [] { return false; }), 0);
    EXPECT_LE(loop.pending(), 10.0);
}

TEST_F(StepLoopTest, ReplaySpeedScalesTheFrameTime)
{
    playReplay();
    loop.begin();
    loop.faster();
    EXPECT_FLOAT_EQ(loop.speed(), 1.5f);
    // At speed 1.5 a 10 ms frame counts as 15: one step and 5 left. The next three frames then
    // reach 20, 15 and 20, hence 2, 1 and 2 steps.
    EXPECT_EQ(frames({10}), std::vector<int>{1});
    EXPECT_EQ(loop.pending(), 5);
    EXPECT_EQ(frames({10, 10, 10}), (std::vector<int>{2, 1, 2}));

    loop.begin();
    loop.slower();
    frames({10});
    EXPECT_NEAR(loop.pending(), 6.666667, 1e-5);

    // A live game runs at its own pace whatever the speed says.
    replayPlaying = false;
    loop.begin();
    loop.faster();
    EXPECT_EQ(frames({10}), std::vector<int>{1});
    EXPECT_EQ(loop.pending(), 0);
}

TEST_F(StepLoopTest, SpeedStaysBoundedHoweverOftenItIsChanged)
{
    playReplay();
    loop.begin();
    for (int i = 0; i < 1000; ++i)
        loop.faster();
    EXPECT_LE(loop.speed(), maxReplaySpeed);
    EXPECT_GT(loop.speed(), 40.0f);
    int steps = 0;
    // The limit in the callback ends the loop if the speed has no bound. 500 ms at speed 64 are
    // 32000 ms, or 3200 steps, so the 500 ms stall limit must apply to the frame time before
    // scaling.
    loop.advance(500, [&] { return ++steps < 100000; });
    EXPECT_EQ(steps, 3200);
    for (int i = 0; i < 1000; ++i)
        loop.slower();
    EXPECT_GE(loop.speed(), minReplaySpeed);
    EXPECT_GT(loop.speed(), 0.0f);
    loop.begin();
    EXPECT_FLOAT_EQ(loop.speed(), 1.0f);
}

TEST(InputCodes, ArrowKeysGivePressAndReleaseCodes)
{
    struct Case
    {
        int key;
        int press;
        int release;
    };
    // A release code is the press code shifted left by four bits, as 8 becomes 128.
    for (const Case c : {Case{Qt::Key_Left, 1, 16}, Case{Qt::Key_Right, 2, 32}, Case{Qt::Key_Down, 4, 64},
                         Case{Qt::Key_Up, 8, 128}, Case{Qt::Key_Space, 0, 0}, Case{Qt::Key_A, 0, 0}}) {
        EXPECT_EQ(arrowKeyCode(c.key, true), c.press);
        EXPECT_EQ(arrowKeyCode(c.key, false), c.release);
    }
}

TEST(InputCodes, TheQueueHoldsAtMost255Codes)
{
    gameMap.inputQueue.clear();
    for (int i = 0; i < 300; ++i)
        queueInputCode(quint8(i % 2 ? 1 : 16));
    EXPECT_EQ(gameMap.inputQueue.size(), 255);
    EXPECT_FALSE(queueInputCode(2));
    // Code 255 comes from i = 254, which is even, hence 16; a queue that dropped its oldest codes
    // would end with the 1 of i = 299.
    EXPECT_EQ(gameMap.inputQueue.last(), 16) << "the first 255 codes are kept";
    gameMap.inputQueue.clear();
}

TEST(InputCodes, RunsOfEqualCodesLeaveOneCode)
{
    struct Case
    {
        QList<quint8> in;
        QList<quint8> out;
    };
    // Only neighbours are compared, so the second 4 stays: the 64s stand between.
    for (const Case &c : {Case{{1, 1, 1}, {1}}, Case{{1, 16, 1}, {1, 16, 1}}, Case{{}, {}},
                          Case{{4, 4, 64, 64, 4, 8, 8}, {4, 64, 4, 8}}, Case{{200}, {200}}}) {
        QList<quint8> codes = c.in;
        dropRepeatedCodes(codes);
        EXPECT_EQ(codes, c.out);
    }
}

TEST(Themes, ARandomThemeNeverRepeatsThePreviousOne)
{
    struct Case
    {
        int setting, previous, draw, theme;
    };
    // Setting -1 means random: the draw is taken modulo the theme count, and a hit on the previous
    // theme moves on by one, wrapping round. Draw 7 with four themes is 3, and with 3 as the
    // previous theme it becomes 0. A fixed setting is returned even if it repeats.
    for (const Case c : {Case{-1, 2, 2, 3}, Case{-1, 3, 3, 0}, Case{-1, 3, 7, 0}, Case{-1, 2, 1, 1},
                         Case{-1, -1, 0, 0}, Case{-1, 0, 4, 1}, Case{2, 2, 2, 2}, Case{0, 1, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.previous << " " << c.draw);
        EXPECT_EQ(chooseTheme(c.setting, c.previous, c.draw), c.theme);
    }
    for (int previous = 0; previous < themeCount; ++previous)
        for (int draw = 0; draw < 40; ++draw)
            EXPECT_NE(chooseTheme(-1, previous, draw), previous);
}
