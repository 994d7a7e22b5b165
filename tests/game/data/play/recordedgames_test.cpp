/*
 * Replays a set of recorded games under several frame lengths and playback speeds and compares the
 * final global game state with the one stored for each recording. Each run prepares the playback,
 * sets the loop's speed, feeds it frames until a step reports an end, and stops the map before the
 * next run reuses the same globals.
 */
#include "tests/support/playtestsupport.h"
#include "tests/support/recordedgames.h"

#include "game/board/gamestate.h"
#include "game/board/map.h"
#include "game/data/replay.h"
#include "screens/startgame.h"
#include "game/data/steploop.h"

#include <QFile>

namespace {

class RecordedGames : public InTempDir
{
};

struct Pace
{
    const char *name;
    qint64 frameMs;
    int faster; // presses of '+', negative for '-'
};

} // namespace

// Whatever the frame rate and the playback speed, every kept replay runs the same steps to
// the same end as when it was recorded.
TEST_F(RecordedGames, PlayToTheEndTheyHadWhenRecorded)
{
    const Pace paces[] = {
        {"16 ms frames at speed 1", 16, 0},
        {"1 ms frames at speed 1", 1, 0},
        {"10 ms frames at speed 1.5", 10, 1},
        {"1 ms frames at speed 2/3", 1, -1},
        {"7 ms frames at speed 1.5 x 1.5", 7, 2},
        {"16 ms frames at the slowest speed", 16, -20},
    };
    ASSERT_FALSE(recordedGames().isEmpty());
    for (const RecordedGame &g : recordedGames()) {
        const QString fileName = g.name + QStringLiteral(".rep");
        // Written once per game; each pace below opens the same file again from its start.
        writeRaw(fileName, g.replayFile());
        for (const Pace &pace : paces) {
            SCOPED_TRACE(testing::Message() << g.name.toStdString() << ", " << pace.name);
            // The puzzle number comes from the recorded game's entry and is set before the
            // playback is prepared.
            puzzleIndex = g.puzzle;
            ASSERT_TRUE(preparePlayback(fileName));
            StepLoop loop;
            loop.begin();
            for (int i = 0; i < pace.faster; ++i)
                loop.faster();
            // The sign of the count picks the loop: 2 runs only the first, -20 only this one, and
            // 0 neither.
            for (int i = 0; i > pace.faster; --i)
                loop.slower();
            // Time enough for every step at this speed, and some over.
            const qint64 frames = qint64(g.end.steps * stepMs / loop.speed()) / pace.frameMs + 100;
            StepLoop::Outcome last = StepLoop::Running;
            for (qint64 f = 0; f < frames && last == StepLoop::Running; ++f) {
                // The callback keeps the latest outcome, which also ends the frame loop, and
                // returns false as soon as a step reports anything but Running.
                loop.advance(pace.frameMs, [&last] {
                    last = StepLoop::runStep();
                    return last == StepLoop::Running;
                });
            }
            EXPECT_EQ(last, g.last);
            EXPECT_EQ(gameScore, g.end.score);
            EXPECT_EQ(gameLevel, g.end.level);
            EXPECT_EQ(ballsExploded, g.end.balls);
            EXPECT_EQ(gameMap.result, g.end.result);
            EXPECT_EQ(stepCount, g.end.steps);
            EXPECT_EQ(randomSeed, g.end.seed);
            EXPECT_EQ(livesLeft, g.end.lives);
            EXPECT_EQ(gameTime, g.end.time);
            // The test has not closed the file itself, so the playback must have done so on
            // reaching its end.
            EXPECT_EQ(replayFile, nullptr);
            gameMap.stop();
        }
    }
}
