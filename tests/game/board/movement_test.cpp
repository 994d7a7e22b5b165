// Timing, turns and what the head meets on its way.

#include "tests/game/board/boardscenario.h"
#include "tests/game/board/soakplayer.h"

#include <gtest/gtest.h>

namespace {

struct CellTiming { int level; int interval; int updates; };

void PrintTo(const CellTiming &c, std::ostream *os) { *os << "level " << c.level; }

class UpdatesPerCell : public ::testing::TestWithParam<CellTiming> {};

TEST_P(UpdatesPerCell, ACellTakesAWholeNumberOfUpdates)
{
    const CellTiming t = GetParam();
    startBare(ArcadeMode, 5, 0, 8);
    gameLevel = t.level;
    ASSERT_EQ(runUntilMove(), 1); // the wait is over, so it moves at once
    EXPECT_EQ(stepInterval, t.interval);
    EXPECT_EQ(runUntilMove(), t.updates);
    EXPECT_EQ(runUntilMove(), t.updates);
}

INSTANTIATE_TEST_SUITE_P(Levels, UpdatesPerCell,
                         ::testing::Values(CellTiming{1, 1000, 101}, CellTiming{4, 700, 70},
                                           CellTiming{10, 485, 49}));

TEST(Start, FirstMoveComesWithTheHundredAndFirstUpdate)
{
    startGame(ArcadeMode, 7);
    EXPECT_EQ(runUntilMove(), 101);
    EXPECT_EQ(serpentCells().front(), std::make_pair(5, 1));
}

TEST(Start, PressingTheStartDirectionEndsTheWaitAtOnce)
{
    startGame(RaceMode, 7);
    gameMap.inputQueue.append(8);
    EXPECT_EQ(runUntilMove(), 1);
}

enum Ahead { Wall, Edge, Body, Spiked, Plain, Growing };
enum Outcome { Waits, Crashes, Eats, Smashes };
struct AheadCase { int mode; Ahead ahead; Outcome outcome; };

void PrintTo(const AheadCase &c, std::ostream *os)
{
    static const char *const modes[] = {"Arcade", "Race", "Puzzle"};
    static const char *const aheads[] = {"wall", "edge", "body", "spiked", "plain", "growing"};
    *os << modes[c.mode] << " " << aheads[c.ahead];
}

class WhatLiesAhead : public ::testing::TestWithParam<AheadCase> {};

TEST_P(WhatLiesAhead, DecidesTheStep)
{
    const AheadCase c = GetParam();
    HostGuard guard;
    startBare(c.mode, 5, c.ahead == Edge ? 11 : 5, 8);
    if (c.mode == PuzzleMode)
        gameMap.placeBall(0, 0, 6, false, 0, 0); // keeps the puzzle from counting as cleared
    switch (c.ahead) {
    case Wall: addWall(5, 5, 8); break;
    case Edge: break;
    case Body:
        growSerpent({{2, 2}, {8, 3}, {1, 4}}); // head at (5, 6), the tail below it
        steerDirection = 4;
        break;
    case Spiked: gameMap.placeBall(5, 6, 2, true, 0, 0); break;
    case Plain: gameMap.placeBall(5, 6, 2, false, 0, 0); break;
    case Growing: addGrowingBall(5, 6, 3, 500); break;
    }
    const int lives = livesLeft;
    const int length = serpentLength;
    const auto before = serpentCells();
    const bool goesOn = gameMap.update();
    EXPECT_EQ(boardInvariantError(), "");

    switch (c.outcome) {
    case Waits:
        EXPECT_TRUE(goesOn);
        EXPECT_EQ(livesLeft, lives);
        EXPECT_EQ(stepDelay, stepInterval - stepMs); // set by the step, then counted down once
        EXPECT_EQ(serpentCells(), before);
        break;
    case Crashes:
        if (c.mode == PuzzleMode) {
            EXPECT_FALSE(goesOn);
            EXPECT_EQ(gameMap.result, -1);
            EXPECT_EQ(guard.host.count(BoardSound::Loose), 1);
        } else {
            EXPECT_TRUE(goesOn);
            EXPECT_EQ(livesLeft, lives - 1);
            EXPECT_EQ(serpentLength, 0);
            EXPECT_EQ(crashPause, 500);
        }
        break;
    case Eats:
        EXPECT_EQ(livesLeft, lives);
        EXPECT_EQ(serpentLength, length + 1);
        EXPECT_EQ(serpentCells().front(), std::make_pair(5, 6));
        EXPECT_EQ(serpentCells().back(), std::make_pair(5, 5)); // eating does not move the serpent
        EXPECT_EQ(guard.host.count(BoardSound::StoneHit), 1);
        EXPECT_EQ(shockRings.size(), 1u);
        break;
    case Smashes:
        EXPECT_EQ(serpentCells().front(), std::make_pair(5, 6));
        EXPECT_TRUE(gameMap.appearingBalls.isEmpty());
        ASSERT_EQ(explodingBalls.size(), 1u);
        EXPECT_TRUE(explodingBalls.front().hidden);
        EXPECT_EQ(splinters.size(), 20u);
        EXPECT_EQ(guard.host.count(BoardSound::Chpok), 1);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WhatLiesAhead,
    ::testing::Values(AheadCase{ArcadeMode, Wall, Waits}, AheadCase{ArcadeMode, Edge, Waits},
                      AheadCase{RaceMode, Wall, Crashes}, AheadCase{RaceMode, Edge, Crashes},
                      AheadCase{PuzzleMode, Wall, Crashes}, AheadCase{PuzzleMode, Edge, Crashes},
                      AheadCase{ArcadeMode, Body, Crashes}, AheadCase{RaceMode, Body, Crashes},
                      AheadCase{PuzzleMode, Body, Crashes}, AheadCase{ArcadeMode, Spiked, Crashes},
                      AheadCase{RaceMode, Spiked, Crashes}, AheadCase{PuzzleMode, Spiked, Crashes},
                      AheadCase{ArcadeMode, Plain, Eats}, AheadCase{RaceMode, Plain, Eats},
                      AheadCase{PuzzleMode, Plain, Eats}, AheadCase{ArcadeMode, Growing, Smashes},
                      AheadCase{RaceMode, Growing, Smashes}));

struct TurnCase { const char *what; int length; QList<int> codes; int steer; bool keyHeld; int moveSounds; };

void PrintTo(const TurnCase &c, std::ostream *os) { *os << c.what; }

class Turns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turns, SteerTheHead)
{
    const TurnCase c = GetParam();
    HostGuard guard;
    startBare(ArcadeMode, 5, 3, 8);
    for (int i = 0; i < c.length; ++i)
        growSerpent({{8, 2 + i}});
    for (const int code : c.codes)
        gameMap.turn(quint8(code));
    EXPECT_EQ(steerDirection, c.steer) << c.what;
    EXPECT_EQ(turnKeyHeld, c.keyHeld) << c.what;
    EXPECT_EQ(guard.host.count(BoardSound::Move), c.moveSounds) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Turns,
    ::testing::Values(TurnCase{"a lone tail ball may reverse", 0, {4}, 4, true, 1},
                      TurnCase{"reversal refused", 2, {4}, 8, true, 0},
                      TurnCase{"two quick turns cannot fold back", 2, {1, 4}, 1, true, 1},
                      TurnCase{"two quick turns to the side", 2, {2, 1}, 1, true, 2},
                      TurnCase{"a release of another arrow lets go", 2, {1, 32}, 1, false, 1},
                      TurnCase{"release codes only", 2, {16, 64, 128}, 8, false, 0},
                      TurnCase{"odd bytes press but point nowhere", 2, {0, 255}, 255, true, 1}));

TEST(RepeatedKey, EndsAWaitThenSpeedsUpToTheCap)
{
    startBare(ArcadeMode, 5, 3, 8);
    stepDelay = 400;
    gameMap.turn(8);
    EXPECT_EQ(stepDelay, 0);
    EXPECT_EQ(speedTarget, 0.0f);
    gameMap.turn(8);
    EXPECT_EQ(speedTarget, 3.0f / 1000.0f);

    gameLevel = 10;
    stepInterval = 485;
    gameMap.turn(8);
    EXPECT_EQ(speedTarget, 0.006f);

    startBare(RaceMode, 5, 3, 8);
    stepInterval = 600; // level 5
    gameMap.turn(8);
    EXPECT_EQ(speedTarget, 0.006f);
}

TEST(RepeatedKey, DoesNothingRightAfterACrash)
{
    startBare(ArcadeMode, 5, 3, 8);
    stepDelay = 400;
    crashPause = 500;
    gameMap.turn(8);
    EXPECT_EQ(stepDelay, 400);
    EXPECT_EQ(speedTarget, 0.0f);
}

TEST(RepeatedKey, HeldKeyAcceleratesAndLettingGoFallsBack)
{
    startBare(ArcadeMode, 5, 0, 8);
    ASSERT_EQ(runUntilMove(), 1);
    gameMap.inputQueue = {8, 8};
    const int fast = runUntilMove();
    EXPECT_LT(fast, 60);
    EXPECT_GT(serpentSpeed, 0.0029f);
    gameMap.inputQueue = {64};
    runUntilMove(); // the step after the release resets the speed
    EXPECT_EQ(serpentSpeed, 1.0f / 1000.0f);
    EXPECT_EQ(runUntilMove(), 101);
}

TEST(AppearingBalls, ABallWithNoRoomWaitsInItsPlace)
{
    startBare(ArcadeMode, 5, 0, 8);
    stepDelay = 100000; // keep the serpent still
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (gameMap.cell(x, y).free)
                gameMap.placeBall(x, y, 2 + (x + 2 * y) % 5, false, 0, 0);
    AppearingBall queued;
    queued.timer = -10;
    gameMap.appearingBalls.append(queued);
    const quint32 seed = randomSeed;
    gameMap.update();
    ASSERT_EQ(gameMap.appearingBalls.size(), 1);
    EXPECT_EQ(gameMap.appearingBalls.first().timer, -1);
    EXPECT_EQ(randomSeed, seed);
    EXPECT_EQ(boardInvariantError(), "");
}

TEST(AppearingBalls, AtMostOneBallIsLaidPerUpdate)
{
    startBare(ArcadeMode, 5, 0, 8);
    stepDelay = 100000;
    for (int i = 0; i < 2; ++i)
        addGrowingBall(2 + i, 8, 4, 1995);
    gameMap.update();
    EXPECT_EQ(gameMap.boardCount, 2);
    EXPECT_EQ(gameMap.cell(3, 8).object, gameMap.boardListTail); // the oldest, last in the list
    gameMap.update();
    EXPECT_EQ(gameMap.boardCount, 3);
    EXPECT_EQ(boardInvariantError(), "");
}

TEST(AppearingBalls, EachStartedBallQueuesTheNext)
{
    startGame(ArcadeMode, 3);
    ASSERT_TRUE(runUpdates(100));
    ASSERT_EQ(gameMap.appearingBalls.size(), 2);
    const AppearingBall &queued = gameMap.appearingBalls.first();
    EXPECT_LE(queued.timer, -1000);
    EXPECT_GT(queued.timer, -2000);
    const AppearingBall &growing = gameMap.appearingBalls.last();
    EXPECT_EQ(growing.timer, 0);
    EXPECT_GE(growing.colour, 2);
    EXPECT_LE(growing.colour, 6);
    EXPECT_EQ(gameMap.freeCells, 142);
    EXPECT_EQ(gameMap.nextColours.size(), 3);
    EXPECT_EQ(boardInvariantError(), "");
}

// Replays depend on the order of the draws: two balls that start in one update take,
// front to back, a free cell (row by row from the bottom left), the spike, the roll
// angle, the heading and the next colour; only then each draws the delay of its
// successor.
TEST(AppearingBalls, StartingBallsDrawInTheirFixedOrder)
{
    int spikeNine = 0;
    int spikeTen = 0;
    for (quint32 seed = 1; seed <= 300; ++seed) {
        startBare(ArcadeMode, 5, 0, 8);
        gameLevel = 3; // spike range 60 / 3 + 40, interval 771
        stepDelay = 100000;
        for (int x = 0; x < 12; x += 3)
            gameMap.placeBall(x, 4 + x / 3, 2 + x / 3, false, 0, 0);
        for (int i = 0; i < 2; ++i) {
            AppearingBall queued;
            queued.timer = -10;
            gameMap.appearingBalls.append(queued);
        }
        std::vector<std::pair<int, int>> freeCells;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                if (gameMap.cell(x, y).free && !gameMap.cell(x, y).unreachable)
                    freeCells.push_back({x, y});
        QList<int> colours = gameMap.nextColours;

        randomSeed = seed;
        struct Start { std::pair<int, int> cell; unsigned spike, roll, heading; int colour; };
        Start expected[2];
        for (Start &e : expected) {
            const unsigned k = gameMap.random(unsigned(freeCells.size()));
            e.cell = freeCells.at(k);
            freeCells.erase(freeCells.begin() + k);
            e.spike = gameMap.random(60);
            e.roll = gameMap.random(1000);
            e.heading = gameMap.random(1000);
            e.colour = colours.takeLast();
            colours.append(int(gameMap.random(5)) + 2);
        }
        const int jitter1 = int(gameMap.random(771));
        const int jitter2 = int(gameMap.random(771));
        const quint32 after = randomSeed;

        randomSeed = seed;
        ASSERT_TRUE(gameMap.update());
        EXPECT_EQ(randomSeed, after) << "seed " << seed;
        ASSERT_EQ(gameMap.appearingBalls.size(), 4);
        EXPECT_EQ(gameMap.appearingBalls.at(0).timer, -(771 + jitter2));
        EXPECT_EQ(gameMap.appearingBalls.at(1).timer, -(771 + jitter1));
        for (int i = 0; i < 2; ++i) {
            const AppearingBall &b = gameMap.appearingBalls.at(2 + i);
            const Start &e = expected[i];
            EXPECT_EQ(std::make_pair(b.x, b.y), e.cell) << "seed " << seed << " ball " << i;
            EXPECT_EQ(b.spiked, e.spike < 10) << "seed " << seed << " spike draw " << e.spike;
            EXPECT_EQ(b.rollAngle, float(e.roll) * 0.0062831854f);
            EXPECT_EQ(b.heading, float(e.heading) * 0.0062831854f);
            EXPECT_EQ(b.colour, e.colour);
            spikeNine += e.spike == 9 ? 1 : 0;
            spikeTen += e.spike == 10 ? 1 : 0;
        }
        EXPECT_EQ(gameMap.nextColours, colours);
        ASSERT_EQ(boardInvariantError(), "");
    }
    // The seeds reach both sides of the spike threshold.
    EXPECT_GT(spikeNine, 0);
    EXPECT_GT(spikeTen, 0);
}

// Runs updates while segments behind a gap are catching up (at most 500).
void runWhileCatchingUp()
{
    for (int updates = 0; onlyMoversMove && updates < 500; ++updates)
        ASSERT_TRUE(gameMap.update());
}

// A gap in the middle of the serpent: the segments behind it catch up along the
// path of the exploded ones, three times as fast, before anything else moves.
TEST(Gaps, SegmentsBehindAGapCatchUpAlongItsPath)
{
    HostGuard guard;
    startBare(ArcadeMode, 2, 2, 2);
    growSerpent({{2, 3}, {2, 4}, {8, 5}, {8, 6}});
    // The bend (4, 2) -> (4, 3): explode the two segments at (3, 2) and (4, 2).
    addWall(4, 4, 8); // the head waits there once the gap is closed
    QList<int> gap = {gameMap.cell(3, 2).object, gameMap.cell(4, 2).object};
    const int head = serpentHead;
    gameMap.explode(gap, 0, true);
    serpentOffset = 0.0f;
    stepDelay = 0;
    ASSERT_TRUE(gameMap.update()); // arrival: marks the movers and moves them
    EXPECT_TRUE(onlyMoversMove);
    ASSERT_NO_FATAL_FAILURE(runWhileCatchingUp());
    ASSERT_FALSE(onlyMoversMove);
    EXPECT_EQ(serpentHead, head);
    const auto cells = serpentCells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], std::make_pair(4, 4)); // the head never moved
    EXPECT_EQ(cells[1], std::make_pair(4, 3));
    EXPECT_EQ(cells[2], std::make_pair(4, 2)); // the tail closed up behind it
    EXPECT_EQ(guard.host.count(BoardSound::StoneHit), 1);
    EXPECT_EQ(boardInvariantError(), "");
}

// Two gaps: the movers behind the first gap push on the ones behind it, the tail
// included, and each gap closes with its own knock. Meanwhile the head ignores what
// lies ahead and the pending wait does not run down.
TEST(Gaps, TwoGapsCloseOneAfterTheOtherAlongThePath)
{
    HostGuard guard;
    startBare(ArcadeMode, 0, 2, 2);
    growSerpent({{2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 3}, {2, 4}, {8, 5}, {8, 6}}); // head at (6, 4)
    gameMap.placeBall(6, 5, 2, true, 0, 0); // a spiked ball right ahead of the head
    gameMap.explode({gameMap.cell(2, 2).object, gameMap.cell(4, 2).object}, 0, true);
    const int lives = livesLeft;
    serpentOffset = 0.0f;
    stepDelay = 0;
    ASSERT_TRUE(gameMap.update()); // arrival: the movers take their first step
    ASSERT_TRUE(onlyMoversMove);
    stepDelay = 500; // as an explosion leaves it
    ASSERT_NO_FATAL_FAILURE(runWhileCatchingUp());
    ASSERT_FALSE(onlyMoversMove);
    EXPECT_EQ(livesLeft, lives);
    EXPECT_EQ(stepDelay, 490); // it starts to run down only once the gaps are closed
    const std::vector<std::pair<int, int>> expected = {{6, 4}, {6, 3}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}};
    EXPECT_EQ(serpentCells(), expected);
    EXPECT_EQ(guard.host.count(BoardSound::StoneHit), 2);
    EXPECT_EQ(boardInvariantError(), "");
}

TEST(Determinism, SameSeedAndCodesGiveTheSameGame)
{
    auto play = []() {
        startGame(ArcadeMode, 0xc0ffee);
        quint32 lcg = 99;
        for (int i = 0; i < 30000 && gameMap.update(); ++i) {
            lcg = lcg * 1664525u + 1013904223u;
            if ((lcg >> 24) < 4)
                gameMap.inputQueue.append(quint8(1u << ((lcg >> 16) & 3u)));
        }
        std::vector<int> state = {int(randomSeed), gameScore, gameLevel, livesLeft, ballsExploded, gameMap.result};
        for (const MapCell &c : gameMap.cells)
            state.push_back(c.object ? gameMap.object(c.object).colour : 0);
        return state;
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first, second);
}

// Replays made by one build must play the same on every later build: two long games
// from fixed seeds and fixed input end exactly as they were recorded. A change here
// means every stored replay would play differently.
TEST(Determinism, KnownGamesEndAsRecorded)
{
    struct Recorded { int mode; quint32 seed; quint32 endSeed; int updates, score, level, exploded, lives, result; };
    const Recorded games[] = {
        {ArcadeMode, 2026, 0xd2d9592au, 17955, 820, 3, 32, 0, -1},
        {RaceMode, 7, 0x052e3333u, 18776, 800, 1, 0, 0, -1},
    };
    for (const Recorded &g : games) {
        startGame(g.mode, g.seed);
        SoakPlayer player(g.seed, false);
        int updates = 0;
        while (updates < 40000) {
            player.queueInput();
            ++updates;
            if (!gameMap.update())
                break;
        }
        EXPECT_EQ(randomSeed, g.endSeed) << "mode " << g.mode;
        EXPECT_EQ(updates, g.updates);
        EXPECT_EQ(gameScore, g.score);
        EXPECT_EQ(gameLevel, g.level);
        EXPECT_EQ(ballsExploded, g.exploded);
        EXPECT_EQ(livesLeft, g.lives);
        EXPECT_EQ(gameMap.result, g.result);
    }
}

} // namespace
