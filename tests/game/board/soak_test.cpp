// Thousands of seeded games with careless input, on a build of the rules with the
// address and undefined-behaviour sanitizers, the invariants checked every update.

#include "tests/game/board/boardscenario.h"
#include "game/board/puzzles.h"
#include "tests/game/board/soakplayer.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

struct SoakTotals { int games = 0; long updates = 0; int lines = 0; int crashes = 0; int levels = 0; };

// Plays one game to its end or to `limit` updates; false (with a failure) when an
// invariant broke.
bool soakGame(int mode, quint32 seed, bool anyByte, int limit, SoakTotals &totals)
{
    startGame(mode, seed);
    SoakPlayer player(seed, anyByte);
    ++totals.games;
    int lives = livesLeft;
    for (int i = 0; i < limit; ++i) {
        player.queueInput();
        const int combos = comboCount;
        const bool goesOn = gameMap.update();
        ++totals.updates;
        if (comboCount > combos)
            ++totals.lines;
        if (livesLeft < lives)
            ++totals.crashes;
        lives = livesLeft;
        const std::string error = boardInvariantError();
        if (!error.empty()) {
            ADD_FAILURE() << "mode " << mode << " seed " << seed << " update " << i << ": " << error;
            return false;
        }
        if (!goesOn)
            break;
    }
    totals.levels += gameLevel - 1;
    // The ended board keeps ageing its effects without breaking anything.
    for (int i = 0; i < 200; ++i)
        gameMap.update();
    return boardInvariantError().empty();
}

SoakTotals soak(int mode, bool anyByte, int games, int limit)
{
    SoakTotals totals;
    for (int g = 0; g < games; ++g) {
        if (!soakGame(mode, quint32(100000 * mode + limit + g), anyByte && g % 2 == 0, limit, totals))
            break;
    }
    ::testing::Test::RecordProperty("updates", int(totals.updates));
    std::printf("%d games, %ld updates, %d lines, %d crashes, %d levels\n", totals.games, totals.updates,
                totals.lines, totals.crashes, totals.levels);
    std::fflush(stdout);
    return totals;
}

// Many short games, half of them fed any byte as input codes.
TEST(Soak, ShortArcadeGames) { soak(ArcadeMode, true, 1000, 1000); }

TEST(Soak, ShortRaceGames) { soak(RaceMode, true, 1000, 1000); }

// Fewer long ones, where the serpent grows, lines explode, gaps close and levels rise.
TEST(Soak, LongArcadeGames)
{
    const SoakTotals totals = soak(ArcadeMode, false, 50, 30000);
    EXPECT_GT(totals.lines, 50);
    EXPECT_GT(totals.crashes, 25);
    EXPECT_GT(totals.levels, 5);
}

TEST(Soak, LongRaceGames)
{
    const SoakTotals totals = soak(RaceMode, false, 50, 30000);
    EXPECT_GT(totals.lines, 50);
    EXPECT_GT(totals.crashes, 25);
}

// Every byte value in turn as the step's input code, in both timed modes.
TEST(Soak, EveryByteInTurn)
{
    for (const int mode : {int(ArcadeMode), int(RaceMode)}) {
        for (quint32 seed = 1; seed <= 40; ++seed) {
            startGame(mode, seed);
            for (int i = 0; i < 3000; ++i) {
                gameMap.inputQueue.append(quint8((i * 7 + seed) & 0xffu));
                const bool goesOn = gameMap.update();
                ASSERT_EQ(boardInvariantError(), "") << "mode " << mode << " seed " << seed << " update " << i;
                if (!goesOn)
                    break;
            }
        }
    }
}

// Far beyond any player's reach, a Race's goals, pool and score stay defined.
TEST(Soak, RaceLevelsWithoutEnd)
{
    climbRaceLevels(200);
    EXPECT_EQ(boardInvariantError(), "");
}

TEST(Soak, EveryPuzzleWithCarelessInput)
{
    SoakTotals totals;
    for (int p = 0; p < puzzleCount; ++p) {
        for (quint32 seed = 1; seed <= 20; ++seed) {
            gameMap.stop();
            gameMode = PuzzleMode;
            puzzleIndex = p;
            randomSeed = seed;
            gameMap.start();
            SoakPlayer player(seed, seed % 2 == 0);
            for (int i = 0; i < 4000; ++i) {
                player.queueInput();
                const bool goesOn = gameMap.update();
                ASSERT_EQ(boardInvariantError(), "") << "puzzle " << p << " seed " << seed << " update " << i;
                if (!goesOn)
                    break;
            }
        }
    }
}

} // namespace
