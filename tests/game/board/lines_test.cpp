// Lines, blasts, points, lives, levels, the Race clock and the crash.

#include "tests/game/board/boardscenario.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Cells that held a ball before `action` and are empty after it.
std::vector<std::pair<int, int>> emptiedBy(const std::function<void()> &action)
{
    // Holds object numbers, not colours, with 0 for an empty cell. A cell whose ball was replaced
    // by another is therefore not reported as emptied.
    std::vector<int> before;
    for (const MapCell &c : gameMap.cells)
        before.push_back(c.object);
    action();
    std::vector<std::pair<int, int>> emptied;
    for (int i = 0; i < gameMap.cellCount; ++i) {
        // Cells are stored row by row, twelve to a row: index 17 is (5, 1).
        if (before[i] != 0 && gameMap.cells[i].object == 0)
            emptied.push_back({i % 12, i / 12});
    }
    return emptied;
}

struct LineCase
{
    const char *what;
    std::function<void()> lay; // the serpent's head is red at (5, 5), the tail below it
    // Counts the head too; 0 means that no line forms, and then no points, explosions or splinters
    // are expected either.
    int exploded;
};

// GoogleTest finds this by overload and shows the text for the parameter; otherwise it would dump
// the struct's bytes.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.what; }

class LineFinding : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineFinding, CountsRowsAndColumnsUnbrokenByWalls)
{
    const LineCase c = GetParam();
    startBare(ArcadeMode, 5, 4, 8);
    growSerpent({{8, 2}});
    c.lay();
    const auto emptied = emptiedBy([] { gameMap.checkLines(); });
    EXPECT_EQ(int(emptied.size()), c.exploded) << c.what;
    // Three balls give 30, five give 30 + 5 x 5 x 2 = 80 and six give 120. A row and a column that
    // cross count as one group of five, not as two lines of 30.
    EXPECT_EQ(gameScore, c.exploded ? 30 + 5 * c.exploded * (c.exploded - 3) : 0) << c.what;
    EXPECT_EQ(explodingBalls.size(), std::size_t(c.exploded)) << c.what;
    EXPECT_EQ(splinters.size(), std::size_t(15 * c.exploded)) << c.what;
    EXPECT_EQ(boardInvariantError(), "") << c.what;
}

void ball(int x, int y, int colour = 2, bool spiked = false)
{
    gameMap.placeBall(x, y, colour, spiked, 0, 0);
}

// A wall is given by a cell and the direction code of the side it stands on: (6, 5) with 2 parts
// it from (7, 5), leaving runs of two and one. In the crossing case the head belongs to both lines
// but explodes once, so five balls go, not six. In the last case the tail at (5, 4) sits between
// two reds and breaks the column.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LineFinding,
    ::testing::Values(
        LineCase{"three in a row", [] { ball(6, 5); ball(7, 5); }, 3},
        LineCase{"head in the middle", [] { ball(4, 5); ball(6, 5); }, 3},
        LineCase{"a wall between two of them", [] { ball(6, 5); ball(7, 5); addWall(6, 5, 2); }, 0},
        LineCase{"a wall next to the head", [] { ball(4, 5); ball(6, 5); addWall(5, 5, 1); }, 0},
        LineCase{"another colour breaks the run", [] { ball(6, 5); ball(7, 5, 3); ball(8, 5); }, 0},
        LineCase{"two alone make no line", [] { ball(6, 5); }, 0},
        LineCase{"a row and a column through the head", [] { ball(4, 5); ball(6, 5); ball(5, 6); ball(5, 7); }, 5},
        LineCase{"a long column", [] { for (int y = 6; y < 11; ++y) ball(5, y); }, 6},
        LineCase{"the black tail never matches", [] { ball(5, 3, 2); }, 0}));

// The segments lie at (3, 5) and (4, 5) and the loose ball at (5, 5). Once both segments are gone
// the tail is the head again, and the length, which leaves the tail out, is 0.
TEST(Lines, SegmentsOfOneColourLineUpWithABall)
{
    startBare(ArcadeMode, 2, 5, 2);
    growSerpent({{2, 4}, {2, 4}});
    ball(5, 5, 4);
    const auto emptied = emptiedBy([] { gameMap.checkLines(); });
    EXPECT_EQ(emptied.size(), 3u);
    EXPECT_EQ(serpentLength, 0);
    EXPECT_EQ(serpentHead, serpentTail);
    EXPECT_EQ(hudMessages.size(), 1u); // one explosion, one text
}

TEST(Blasts, SpikedBallsChainAcrossWallsAndSpareTheTail)
{
    HostGuard guard;
    startBare(ArcadeMode, 3, 1, 8);
    growSerpent({{8, 2}}); // head red at (3, 2), the tail at (3, 1) beside the spiked ball
    ball(4, 2, 2, true);
    ball(5, 2, 2);
    ball(4, 3, 5, true); // a spiked neighbour, behind a wall
    addWall(4, 2, 8);
    ball(4, 4, 6);  // reached only through the second blast
    ball(7, 3, 3);  // out of reach
    const auto emptied = emptiedBy([] { gameMap.checkLines(); });
    // The line takes (3, 2), (4, 2) and (5, 2). The blast at (4, 2) sets off (4, 3) through the
    // wall, and that one reaches (4, 4), two rows from the first blast.
    EXPECT_EQ(emptied.size(), 5u);
    EXPECT_NE(gameMap.cell(7, 3).object, 0);
    EXPECT_EQ(gameMap.cell(3, 1).object, serpentTail);
    EXPECT_EQ(serpentLength, 0);
    EXPECT_EQ(guard.host.count(BoardSound::Explosion2), 1);
    EXPECT_EQ(guard.host.sounds.back().second, 1.5f);
    EXPECT_EQ(boardInvariantError(), "");
}

TEST(Blasts, StopAtTheBoardsEdge)
{
    startBare(ArcadeMode, 0, 4, 8);
    growSerpent({{8, 3}});
    ball(0, 6, 3, true);
    ball(0, 7, 3);
    ball(1, 7, 4, true);
    ball(0, 8, 5, true); // chains on along the edge
    ball(0, 9, 6);
    ball(1, 11, 6);
    ball(11, 6, 2); // where the blasts at (0, 6) and (0, 8) would land if they wrapped round the left edge
    const auto emptied = emptiedBy([] { gameMap.checkLines(); });
    // The line takes (0, 5) to (0, 7); the blast at (0, 6) reaches (1, 7) diagonally, which sets
    // off (0, 8), which takes (0, 9). A column of -1 in row 7 would be index 83, the cell (11, 6),
    // so blasts must check columns before working out an index.
    EXPECT_EQ(emptied.size(), 6u);
    EXPECT_NE(gameMap.cell(1, 11).object, 0);
    EXPECT_NE(gameMap.cell(11, 6).object, 0);
    EXPECT_EQ(boardInvariantError(), "");
}

// Each exploding ball draws its own delay, in the order of the list: the k-th bursts
// k x stagger + random(100) ms later, and its splinters wait as long.
TEST(Explosions, DrawOneDelayPerBallInListOrder)
{
    for (const int stagger : {50, 30}) {
        startBare(ArcadeMode, 5, 0, 8);
        QList<int> balls;
        // Column and colour both follow the place in the list, so the checks below can tell from
        // either one which ball an entry belongs to.
        for (int x = 0; x < 5; ++x)
            balls.append(gameMap.placeBall(x, 7, 2 + x, false, 0, 0));
        randomSeed = 4711;
        std::vector<int> delays;
        // With a stagger of 50 the third ball, k = 2, waits between 100 and 199 ms.
        for (int k = 0; k < balls.size(); ++k)
            delays.push_back(k * stagger + int(gameMap.random(100)));
        const quint32 after = randomSeed;
        randomSeed = 4711;
        gameMap.explode(balls, stagger, stagger == 50);
        // The same end seed shows that explode() makes one draw per ball and no others; an extra
        // draw, say for splinters, would alter every later one.
        EXPECT_EQ(randomSeed, after);
        ASSERT_EQ(explodingBalls.size(), delays.size());
        ASSERT_EQ(splinters.size(), 15 * delays.size());
        for (std::size_t k = 0; k < delays.size(); ++k) {
            EXPECT_EQ(explodingBalls[k].x, int(k));
            EXPECT_EQ(explodingBalls[k].colour, 2 + int(k));
            // A negative timer is a wait that still has to run up to zero.
            EXPECT_EQ(explodingBalls[k].timer, -delays[k]) << k;
            // Splinters are stored in blocks of 15 per ball, so this is the last one of block k;
            // for k = 1 it is index 29.
            EXPECT_EQ(splinters[15 * k + 14].timer, -delays[k]) << k;
        }
    }
}

struct PointsCase { int length; int comboCount; int comboTimer; int points; const char *text; };

void PrintTo(const PointsCase &c, std::ostream *os) { *os << c.length << " balls, combo " << c.comboCount; }

class Points : public ::testing::TestWithParam<PointsCase> {};

// The head is the red ball at (0, 5) and the loop lays the others to its right. The line's points
// are multiplied by the combo count plus one: four balls are worth 50, and with a count of 2 they
// give 150.
TEST_P(Points, PerLineLengthTimesTheCombo)
{
    const PointsCase c = GetParam();
    HostGuard guard;
    startBare(ArcadeMode, 0, 4, 8);
    growSerpent({{8, 2}});
    for (int x = 1; x < c.length; ++x)
        ball(x, 5);
    comboCount = c.comboCount;
    comboTimer = c.comboTimer;
    gameMap.checkLines();
    EXPECT_EQ(gameScore, c.points);
    ASSERT_FALSE(hudMessages.empty());
    EXPECT_EQ(hudMessages.back().text.toStdString(), c.text);
    EXPECT_EQ(comboCount, c.comboCount + 1);
    // The window is extended by 2000, not reset to it: 700 left becomes 2700.
    EXPECT_EQ(comboTimer, c.comboTimer + 2000);
    // The line counts as a combo only if the window was still open when it formed; the count
    // itself goes up either way.
    EXPECT_EQ(combosTotal, c.comboTimer ? 1 : 0);
    EXPECT_EQ(guard.host.count(BoardSound::Combo), c.comboTimer ? 1 : 0);
    // A longer line holds the serpent back longer: three balls give 150 plus two step intervals.
    EXPECT_EQ(stepDelay, 2 * (25 * c.length + stepInterval));
}

INSTANTIATE_TEST_SUITE_P(Lengths, Points,
                         ::testing::Values(PointsCase{3, 0, 0, 30, "+ 30"}, PointsCase{4, 0, 0, 50, "+ 50"},
                                           PointsCase{5, 0, 0, 80, "+ 80"}, PointsCase{6, 0, 0, 120, "+ 120"},
                                           PointsCase{4, 2, 700, 150, "Combo x 3"},
                                           PointsCase{3, 1, 10, 60, "Combo x 2"}));

TEST(Points, ComboRunsOutWithItsWindow)
{
    startBare(ArcadeMode, 5, 0, 8);
    // Keeps the serpent from moving, so that nothing but the clock changes the combo.
    stepDelay = 100000;
    comboCount = 3;
    comboTimer = 30;
    // An update takes 10 ms off the window, so two leave 10 of the 30, and the third closes it and
    // clears the count.
    runUpdates(2);
    EXPECT_EQ(comboCount, 3);
    runUpdates(1);
    EXPECT_EQ(comboTimer, 0);
    EXPECT_EQ(comboCount, 0);
}

struct LifeCase { int mode; int score; int points; int lives; };

void PrintTo(const LifeCase &c, std::ostream *os) { *os << "mode " << c.mode << ", " << c.score << " + " << c.points; }

class ExtraLives : public ::testing::TestWithParam<LifeCase> {};

// Lives follow the number of ten-thousand marks passed, not the points themselves: 0 to 20050
// passes two, while 10000 to 19999 passes none. Puzzle gives none at all.
TEST_P(ExtraLives, OnePerTenThousandPointBoundary)
{
    const LifeCase c = GetParam();
    startBare(c.mode, 5, 0, 8);
    gameScore = c.score;
    const int lives = livesLeft;
    gameMap.addScore(0, c.points);
    EXPECT_EQ(livesLeft - lives, c.lives);
    // Added in 64 bits, because the last case would overflow an int before the limit could be
    // applied.
    EXPECT_EQ(gameScore, std::min<qint64>(qint64(c.score) + c.points, std::numeric_limits<int>::max()));
}

INSTANTIATE_TEST_SUITE_P(Scores, ExtraLives,
                         ::testing::Values(LifeCase{ArcadeMode, 9990, 50, 1}, LifeCase{ArcadeMode, 0, 20050, 2},
                                           LifeCase{ArcadeMode, 10000, 9999, 0}, LifeCase{RaceMode, 9990, 50, 1},
                                           LifeCase{PuzzleMode, 9990, 50, 0}, LifeCase{PuzzleMode, 0, 30000, 0},
                                           // A line exploded just under the largest int: the
                                           // score stops there, and no life comes or goes.
                                           LifeCase{RaceMode, std::numeric_limits<int>::max() - 10, 30, 0}));

// The tenth ball ends the level and the pool pays a hundredth of itself, 2000. The points alone
// reach 9030; only the bonus carries the score past 10000, and that must not earn a life.
TEST(ExtraLives, TimeBonusAloneGivesNone)
{
    startBare(ArcadeMode, 5, 0, 8);
    gameScore = 9000;
    ballsExploded = 9;
    bonusPool = 200000; // 2000 points when the level ends
    gameMap.addScore(1, 30);
    EXPECT_EQ(gameLevel, 2);
    EXPECT_EQ(gameScore, 11030);
    EXPECT_EQ(livesLeft, 3);
}

TEST(Levels, OneExplosionCanPassSeveralGoals)
{
    HostGuard guard;
    startGame(ArcadeMode);
    // The 25 balls meet the goals 10 and 25 in one call, so the level check has to repeat until
    // the goal lies ahead again.
    gameMap.addScore(25, 100);
    EXPECT_EQ(gameLevel, 3);
    EXPECT_EQ(levelGoal, 47);
    EXPECT_EQ(previousGoal, 25);
    EXPECT_EQ(progressValue, 25.0f);
    // A pool is (goal + 5) x 2000: 30000 for goal 10 and 60000 for goal 25. They pay 300 and 600
    // points, which the single message shows as 900.
    EXPECT_EQ(bonusTotal, 30000 + 60000); // the second pass takes the pool the first one set
    EXPECT_EQ(gameScore, 100 + 300 + 600);
    EXPECT_EQ(bonusPool, (47 + 5) * 2000);
    ASSERT_EQ(hudMessages.size(), 1u);
    EXPECT_EQ(hudMessages.back().text.toStdString(), "Level 3 - Time bonus + 900");
    EXPECT_EQ(guard.host.count(BoardSound::Pamm), 1);
}

TEST(Levels, GoalsFollowTheSeries)
{
    // A goal is one and a half times the one before plus 10, rounded down: 25 gives 47 and 47
    // gives 80. Entry k is the ball count at which level k begins, so level 1 starts at 0.
    const int goals[] = {0, 10, 25, 47, 80, 130, 205, 317, 485, 737, 1115, 1682};
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(levelGoalFor(k), goals[k - 1]) << k;
}

TEST(Levels, GoalsBeyondTheLargestIntStayThere)
{
    // The last goal that fits: the next would be 2477443531, above the largest int.
    EXPECT_EQ(levelGoalFor(46), 1651629014);
    for (int k : {47, 48, 100, 10000})
        EXPECT_EQ(levelGoalFor(k), std::numeric_limits<int>::max()) << k;
}

// A long Race passes level 27, where the time-bonus pool outgrows an int, and goes on; the pool,
// the score and the bonus total stop at the largest int rather than wrap.
TEST(Levels, AnEndlessRaceKeepsItsBonusPoolInRange)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    int score = 0;
    int total = 0;
    climbRaceLevels(60, [&] {
        SCOPED_TRACE(testing::Message() << "level " << gameLevel);
        // The expected pool is worked out in 64 bits so that it cannot wrap itself; goal + 5 alone
        // would overflow once the goal has reached the limit.
        EXPECT_EQ(bonusPool, std::min((qint64(levelGoalFor(gameLevel + 1)) + 5) * 2000, largest));
        // Totals that wrapped would turn up as a drop from one level to the next.
        EXPECT_GE(gameScore, score);
        EXPECT_GE(bonusTotal, total);
        score = gameScore;
        total = bonusTotal;
    });
    EXPECT_EQ(gameLevel, 60);
    EXPECT_EQ(bonusPool, largest);
    EXPECT_EQ(bonusTotal, largest);
}

TEST(Levels, LevelWithoutBonusSaysSo)
{
    startGame(ArcadeMode);
    bonusPool = 0;
    gameMap.addScore(10, 30);
    ASSERT_EQ(hudMessages.size(), 1u);
    EXPECT_EQ(hudMessages.back().text.toStdString(), "Level 2");
}

TEST(Levels, PuzzleHasNone)
{
    startBare(PuzzleMode, 5, 0, 8);
    gameMap.addScore(40, 300);
    EXPECT_EQ(gameLevel, 1);
    // The balls are still counted, though 40 would have passed two goals in Arcade.
    EXPECT_EQ(ballsExploded, 40);
}

// In Race the clock takes the place of the ball count: one exploded ball lifts it from 77000 past
// 80000, and ballsExploded stays 0. The new clock starts at half the new goal, while the meter
// starts full and then follows it.
TEST(RaceClock, ReachingTheGoalRaisesTheLevelAndRestartsAtHalf)
{
    startGame(RaceMode);
    EXPECT_EQ(raceGoal, 80000);
    EXPECT_EQ(raceClock, 40000);
    raceClock = 77000;
    gameMap.addScore(1, 30);
    EXPECT_EQ(gameLevel, 2);
    EXPECT_EQ(raceGoal, 120000);
    EXPECT_EQ(raceClock, 60000);
    EXPECT_EQ(shownRaceClock, 120000);
    EXPECT_EQ(ballsExploded, 0);
}

TEST(RaceClock, WarnsInTheLastQuarterAndCostsALifeWhenEmpty)
{
    HostGuard guard;
    startBare(RaceMode, 5, 0, 8);
    stepDelay = 100000;
    // One update takes off 10, which leaves exactly 20000, a quarter of the goal of 80000; the
    // warning already sounds at that value.
    raceClock = 20010;
    runUpdates(1);
    EXPECT_EQ(guard.host.lastLoopEvent(BoardLoop::TimeWarning), 'p');
    raceClock = 30000;
    runUpdates(1);
    EXPECT_EQ(guard.host.lastLoopEvent(BoardLoop::TimeWarning), 's');
    raceClock = 10;
    EXPECT_TRUE(gameMap.update());
    EXPECT_EQ(livesLeft, 2);
    // The lost life sets the clock back to half the goal, as at the start.
    EXPECT_EQ(raceClock, 40000);
}

TEST(RaceClock, MeterFollowsTheClock)
{
    startGame(RaceMode);
    stepDelay = 100000;
    runUpdates(1);
    // The meter moves at most 800 per update. From 39500 the clock is closer than that, so the
    // meter lands on it instead of overshooting.
    EXPECT_EQ(shownRaceClock, 800);
    shownRaceClock = 39500;
    runUpdates(1);
    EXPECT_EQ(shownRaceClock, raceClock);
}

class Crash : public ::testing::Test
{
protected:
    void SetUp() override
    {
        startBare(ArcadeMode, 0, 3, 8);
        growSerpent({{8, 2}, {2, 3}, {2, 4}}); // (0, 4), (1, 4), (2, 4)
        ball(6, 6, 5);
        ball(0, 11, 6, true);
        ball(5, 5, 3);
        addGrowingBall(9, 9, 2, 300);
        AppearingBall queued;
        queued.timer = -500;
        // Waiting balls stand at the front of the list and the oldest growing ball at the back, so
        // the queued one has to go in front.
        gameMap.appearingBalls.prepend(queued);
        // Points the head at (2, 4) back at its own segment in (1, 4).
        steerDirection = 1;
    }
    // As a member it is in place before SetUp() runs, so it also records what the board does
    // there.
    HostGuard guard;
};

TEST_F(Crash, ExplodesEverythingButTheTailFromTheCentreOut)
{
    std::vector<std::pair<int, int>> order;
    ASSERT_TRUE(gameMap.crash());
    for (const ExplodingBall &b : explodingBalls) {
        // The growing ball leaves a hidden entry, which is not one of the balls in the order.
        if (!b.hidden)
            order.push_back({b.x, b.y});
    }
    // From the middle of the board, (5.5, 5.5), the squared distances are 0.5, 0.5, 14.5, 22.5,
    // 32.5 and 60.5. The first two tie, so the list also fixes which of them goes first.
    const std::vector<std::pair<int, int>> expected = {{5, 5}, {6, 6}, {2, 4}, {1, 4}, {0, 4}, {0, 11}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(livesLeft, 2);
    EXPECT_EQ(serpentLength, 0);
    EXPECT_EQ(serpentHead, serpentTail);
    EXPECT_EQ(gameMap.boardCount, 1);
    // Six balls count towards the pause; the growing one does not.
    EXPECT_EQ(stepDelay, 2 * (15 * 6 + stepInterval));
    EXPECT_EQ(crashPause, 500);
    ASSERT_EQ(shockRings.size(), 1u);
    EXPECT_EQ(shockRings.back().timer, -180);
    // The queued ball survives; the growing one burst and its cell stays claimed.
    ASSERT_EQ(gameMap.appearingBalls.size(), 1);
    EXPECT_EQ(gameMap.appearingBalls.first().timer, -500);
    EXPECT_EQ(gameMap.cell(9, 9).free, 0);
    EXPECT_EQ(guard.host.count(BoardSound::Chpok), 1);
    EXPECT_EQ(boardInvariantError(), "");
}

TEST(CrashAtTheEdge, TurnsTheTailBallAround)
{
    struct Case { int x, y, steer, turned; };
    // Only a direction that leads off the board is reversed: (0, 5) facing 8 runs along the edge
    // and keeps its course. Turning right round is possible because nothing but the tail is left.
    const Case cases[] = {{0, 5, 1, 2}, {11, 5, 2, 1}, {5, 0, 4, 8}, {5, 11, 8, 4}, {0, 0, 4, 8}, {0, 5, 8, 8}};
    for (const Case &c : cases) {
        startBare(ArcadeMode, c.x, c.y, c.steer);
        ASSERT_TRUE(gameMap.crash());
        EXPECT_EQ(steerDirection, c.turned) << c.x << "," << c.y << " facing " << c.steer;
    }
}

TEST_F(Crash, WithoutLivesEndsTheGame)
{
    livesLeft = 1;
    EXPECT_FALSE(gameMap.crash());
    EXPECT_EQ(gameMap.result, -1);
    EXPECT_EQ(guard.host.count(BoardSound::Loose), 1);
    // From now on updates only age the effects.
    const auto cells = serpentCells();
    // This update answers true although the result is already set, so a caller has to look at the
    // result to know that the game is over.
    EXPECT_TRUE(gameMap.update());
    EXPECT_EQ(serpentCells(), cells);
    EXPECT_EQ(guard.host.lastLoopEvent(BoardLoop::Rolling), 's');
    EXPECT_EQ(guard.host.lastLoopEvent(BoardLoop::TimeWarning), 's');
}

TEST_F(Crash, ClawsBackAGameThatWentOnAfterTheCrash)
{
    runUpdates(3);
    EXPECT_EQ(boardInvariantError(), "");
    ASSERT_TRUE(gameMap.crash());
    // Run on until the serpent has passed the claimed cell or the test gives up.
    for (int i = 0; i < 3000 && gameMap.update(); ++i)
        ASSERT_EQ(boardInvariantError(), "") << "update " << i;
}

TEST(PuzzleEnd, WonWhenOnlyTheTailIsLeft)
{
    HostGuard guard;
    startBare(PuzzleMode, 0, 0, 2);
    ball(1, 0, 2);
    ball(3, 0, 2);
    ball(4, 0, 2);
    // Eat (1, 0), wait, then step right beside the pair: the line takes the eaten ball.
    int updates = 0;
    // The serpent eats (1, 0), then steps to (2, 0), where the eaten ball lines up with (3, 0) and
    // (4, 0). The limit on updates ends the loop if the line never forms.
    while (gameMap.update() && ++updates < 1000) {
        ASSERT_EQ(gameMap.result, 0);
    }
    EXPECT_EQ(gameMap.result, 1);
    EXPECT_EQ(gameMap.boardCount, 1);
    EXPECT_EQ(ballsExploded, 3);
    EXPECT_EQ(guard.host.count(BoardSound::Pamm), 1);
    EXPECT_EQ(guard.host.count(BoardSound::Loose), 0);
}

TEST(PuzzleEnd, AClearedPuzzleEndsEvenWithALifeToSpare)
{
    startBare(PuzzleMode, 5, 5, 8);
    livesLeft = 2;
    // A puzzle counts as cleared as soon as the tail is alone, even if no line ever exploded.
    EXPECT_FALSE(gameMap.update());
    EXPECT_EQ(gameMap.result, 1);
}

TEST(PuzzleEnd, NotWonWhileAnEatenBallIsPartOfTheSerpent)
{
    startBare(PuzzleMode, 5, 5, 8);
    growSerpent({{8, 3}});
    // Segments count as balls on the board, so eating the last loose ball does not win; it still
    // has to explode.
    EXPECT_EQ(gameMap.boardCount, 2);
    EXPECT_TRUE(gameMap.update());
    EXPECT_EQ(gameMap.result, 0);
}

TEST(Stop, ThrowsTheBoardAwayAndSilencesBothLoops)
{
    HostGuard guard;
    startGame(RaceMode);
    gameMap.inputQueue.append(8);
    gameMap.stop();
    EXPECT_FALSE(gameMap.hasBoard());
    EXPECT_TRUE(gameMap.inputQueue.isEmpty());
    EXPECT_TRUE(gameMap.appearingBalls.isEmpty());
    EXPECT_EQ(guard.host.lastLoopEvent(BoardLoop::Rolling), 's');
    EXPECT_EQ(guard.host.lastLoopEvent(BoardLoop::TimeWarning), 's');
    EXPECT_FALSE(gameMap.update());
    // Emptied so that the second stop() can be seen to send nothing.
    guard.host.loopEvents.clear();
    gameMap.stop(); // no board: nothing
    EXPECT_TRUE(guard.host.loopEvents.empty());
}

} // namespace
