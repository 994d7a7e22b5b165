// Setting up new games.

#include "tests/game/board/boardscenario.h"
#include "game/board/puzzles.h"

#include <gtest/gtest.h>

namespace {

void startPuzzle(int index, quint32 seed)
{
    gameMap.stop();
    gameMode = PuzzleMode;
    puzzleIndex = index;
    randomSeed = seed;
    gameMap.start();
}

// Repeats the draws by hand and compares the generator's final state. Puzzle 2 has 9 balls and 18
// walls, so its start must advance the seed by 18 draws; further draws for the walls would leave
// another state.
TEST(PuzzleStart, DrawsTwoValuesPerBallAndNoneForWalls)
{
    buildPuzzles();
    for (const int index : {0, 2}) {
        const int balls = puzzles.at(index).balls.size();
        randomSeed = 4242;
        for (int i = 0; i < 2 * balls; ++i)
            gameMap.random(1000);
        const quint32 expected = randomSeed;
        // Goes back to 4242, so start() begins from the same state as the loop above.
        startPuzzle(index, 4242);
        EXPECT_EQ(randomSeed, expected) << puzzles.at(index).name.toStdString();
    }
    EXPECT_EQ(puzzles.at(0).balls.size(), 15); // 30 draws for "Color Beads"
}

TEST(PuzzleStart, LaysTheBallsWithTheirDrawnAngles)
{
    startPuzzle(0, 99);
    // Rewinds the generator after the start, so the next two values are those the first ball got:
    // heading first, then roll.
    randomSeed = 99;
    const unsigned heading = gameMap.random(1000);
    const unsigned roll = gameMap.random(1000);
    // (1, 11) is the cell of the first ball in the list of puzzle 0.
    const MapObject &first = gameMap.object(gameMap.cell(1, 11).object);
    EXPECT_EQ(first.colour, 2);
    // The factor is 2 pi / 1000, so a draw of 250 is a quarter turn. The comparison is exact and
    // leaves no room for a differently rounded angle.
    EXPECT_EQ(first.heading, float(heading) * 0.0062831854f);
    EXPECT_EQ(first.rollAngle, float(roll) * 0.0062831854f);
    EXPECT_EQ(gameMap.boardCount, 16);
}

TEST(PuzzleStart, ShowsTheNameWithOneLifeAtLevelOne)
{
    HostGuard guard;
    // Must be set before the start, which asks the host for the HUD of the current theme; hudLoads
    // is expected to hold this 2.
    currentTheme = 2;
    startPuzzle(2, 5);
    ASSERT_EQ(hudMessages.size(), 1u);
    EXPECT_EQ(hudMessages.front().text, QStringLiteral("Obstacles"));
    EXPECT_EQ(livesLeft, 1);
    EXPECT_EQ(gameLevel, 1);
    EXPECT_EQ(levelGoal, 9);
    EXPECT_EQ(bonusPool, 0);
    EXPECT_EQ(raceClock, 0);
    EXPECT_TRUE(gameMap.appearingBalls.isEmpty());
    EXPECT_EQ(guard.host.hudLoads, std::vector<int>{2});
    EXPECT_NE(guard.host.lastLoopEvent(BoardLoop::Rolling), 'p');
    // Walls close both facing exits.
    EXPECT_EQ(gameMap.cell(4, 10).exits & 2, 0);
    EXPECT_EQ(gameMap.cell(5, 10).exits & 1, 0);
    EXPECT_EQ(gameMap.cell(2, 11).exits & 4, 0);
    EXPECT_EQ(gameMap.cell(2, 10).exits & 8, 0);
    EXPECT_EQ(gameMap.reachableCells, 144);
}

TEST(ArcadeStart, SameSeedGivesTheSameColoursAhead)
{
    startGame(ArcadeMode, 31337);
    // A copy of the list, so the second start cannot change it.
    const QList<int> first = gameMap.nextColours;
    startGame(ArcadeMode, 31337);
    EXPECT_EQ(gameMap.nextColours, first);
    ASSERT_EQ(first.size(), 3);
    for (const int colour : first) {
        EXPECT_GE(colour, 2);
        EXPECT_LE(colour, 6);
    }
}

class ArcadeAndRaceStart : public ::testing::TestWithParam<int> {};

TEST_P(ArcadeAndRaceStart, LeavesOnlyTheTailBallHeadingUp)
{
    // Made before the game starts, so that its host also records the events of the start itself.
    HostGuard guard;
    startGame(GetParam(), 8);
    EXPECT_EQ(gameMap.boardCount, 1);
    const MapObject &tail = gameMap.object(serpentTail);
    EXPECT_EQ(serpentHead, serpentTail);
    EXPECT_EQ(serpentLength, 0);
    EXPECT_EQ(tail.x, 5);
    EXPECT_EQ(tail.y, 0);
    EXPECT_EQ(tail.colour, 1);
    EXPECT_EQ(tail.direction, 8);
    EXPECT_EQ(steerDirection, 8);
    // A quarter turn, pi / 2, which matches direction 8.
    EXPECT_EQ(headAngle, 1.5707964f);
    // The tail ball takes one of the 144 cells; reachableCells still counts that cell.
    EXPECT_EQ(gameMap.freeCells, 143);
    EXPECT_EQ(gameMap.reachableCells, 144);
    ASSERT_EQ(gameMap.appearingBalls.size(), 1);
    EXPECT_EQ(gameMap.appearingBalls.first().timer, -1000);
    EXPECT_EQ(stepDelay, 1000);
    EXPECT_EQ(stepInterval, 1000);
    EXPECT_EQ(serpentSpeed, 0.001f);
    EXPECT_EQ(livesLeft, 3);
    EXPECT_EQ(gameLevel, 1);
    EXPECT_EQ(levelGoal, 10);
    EXPECT_EQ(bonusPool, 30000);
    EXPECT_EQ(gameMap.result, 0);
    EXPECT_EQ(boardInvariantError(), "");
    if (GetParam() == RaceMode) {
        EXPECT_EQ(raceGoal, 80000);
        EXPECT_EQ(raceClock, 40000);
        EXPECT_EQ(shownRaceClock, 0); // the meter fills from empty
        EXPECT_EQ(guard.host.lastLoopEvent(BoardLoop::Rolling), 'p');
    } else {
        EXPECT_EQ(raceGoal, 0);
        EXPECT_EQ(raceClock, 0);
        EXPECT_NE(guard.host.lastLoopEvent(BoardLoop::Rolling), 'p');
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ArcadeAndRaceStart, ::testing::Values(int(ArcadeMode), int(RaceMode)));

TEST(Start, ReplacesEveryCounterOfTheGameBefore)
{
    startGame(ArcadeMode, 3);
    // Gives the counters values a fresh game does not have, so that one the second start left
    // alone would show.
    gameScore = 5000;
    comboCount = 4;
    bonusTotal = 77;
    stepCount = 900;
    gameTime = 9000;
    gameMap.result = -1;
    startGame(ArcadeMode, 3);
    EXPECT_EQ(gameScore, 0);
    EXPECT_EQ(comboCount, 0);
    EXPECT_EQ(bonusTotal, 0);
    EXPECT_EQ(stepCount, 0);
    EXPECT_EQ(gameTime, 0);
    EXPECT_EQ(gameMap.result, 0);
}

} // namespace
