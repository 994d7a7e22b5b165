// The board's generator, the direction helpers and the pool operations.

#include "tests/game/board/boardscenario.h"

#include <gtest/gtest.h>

// Pins down the exact numbers the generator, the direction helpers and the object pool give. The
// generator keeps its state in the global randomSeed, so a test sets the seed first and then
// compares both the values drawn and the seed left behind. The pool tests lay a bare board, place
// balls or grow a serpent, and then check the links and counts that release() and leaveSerpent()
// must keep in step.
TEST(Generator, WorkedExampleFromSeedOne)
{
    randomSeed = 1;
    const unsigned ranges[] = {5, 5, 5, 1000, 100};
    const unsigned expected[] = {1, 4, 2, 945, 23};
    // The draws form a chain: each one starts from the seed the previous one left, so the order of
    // the ranges matters as much as their values.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(gameMap.random(ranges[i]), expected[i]) << "draw " << i;
    EXPECT_EQ(randomSeed, 0xa140bb3cu);
}

TEST(Generator, RangeOneStillAdvancesAndSeedZeroIsDefined)
{
    randomSeed = 12345;
    EXPECT_EQ(gameMap.random(1), 0u);
    EXPECT_NE(randomSeed, 12345u);

    // From seed 0 the result is 0 for these ranges, yet the seed must still move on. For the
    // largest range n + 383 wraps round to 382, which is why the sum is taken in 32 bits.
    for (const unsigned n : {1u, 7u, 1000u, 0xffffffffu}) {
        randomSeed = 0;
        EXPECT_EQ(gameMap.random(n), 0u);
        const quint32 t = 0x7a0fc373u * quint32(n + 383u);
        // Swaps the two 16-bit halves of the product.
        EXPECT_EQ(randomSeed, (t << 16) | (t >> 16)) << n;
    }
}

TEST(Directions, EveryByteIsAnsweredSafely)
{
    for (int code = 0; code < 256; ++code) {
        // Values no cell can have: a code that left the outputs unwritten would show up, since an
        // unknown code must still answer with the starting cell.
        int nx = -99;
        int ny = -99;
        neighbourCell(4, 7, code, nx, ny);
        const int opposite = oppositeDirection(code);
        const float angle = directionAngle(code);
        switch (code) {
        case 1: EXPECT_EQ(nx, 3); EXPECT_EQ(ny, 7); EXPECT_EQ(opposite, 2); EXPECT_EQ(angle, 3.1415927f); break;
        case 2: EXPECT_EQ(nx, 5); EXPECT_EQ(ny, 7); EXPECT_EQ(opposite, 1); EXPECT_EQ(angle, 0.0f); break;
        case 4: EXPECT_EQ(nx, 4); EXPECT_EQ(ny, 6); EXPECT_EQ(opposite, 8); EXPECT_EQ(angle, -1.5707964f); break;
        case 8: EXPECT_EQ(nx, 4); EXPECT_EQ(ny, 8); EXPECT_EQ(opposite, 4); EXPECT_EQ(angle, 1.5707964f); break;
        // Covers 0, sums of several directions such as 3, and the higher bits. The helpers must
        // cope with them because turn() can store such a byte as the steering direction.
        default:
            EXPECT_EQ(nx, 4) << code;
            EXPECT_EQ(ny, 7) << code;
            EXPECT_EQ(opposite, 0) << code;
            EXPECT_EQ(angle, 0.0f) << code;
        }
    }
}

TEST(Directions, ApproachAngleTakesTheShortArc)
{
    struct Case { float current, target, step, expected; };
    // A difference above pi is shorter the other way round: from 0 to 3.5 the angle falls to -0.5,
    // and from 6.0 to 0.1 it climbs to 6.2. The result is not brought back into one full circle,
    // but a target within reach of the step is returned exactly, as in 6.0 to 0.1 with step 0.5.
    const Case cases[] = {
        {0.0f, 3.0f, 0.5f, 0.5f}, {0.0f, 3.5f, 0.5f, -0.5f}, {0.0f, 0.3f, 0.5f, 0.3f},
        {6.0f, 0.1f, 0.2f, 6.2f}, {6.0f, 0.1f, 0.5f, 0.1f},  {0.1f, 6.0f, 0.2f, -0.1f},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(approachAngle(c.current, c.target, c.step), c.expected) << c.current << " -> " << c.target;
}

class FreeCells : public ::testing::Test
{
protected:
    void SetUp() override { startBare(ArcadeMode, 5, 0, 8); }
    // Passing -1, -1 keeps no cell, as no cell matches it, and so fills the board.
    void fillAllBut(int keepX, int keepY)
    {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                if (gameMap.cell(x, y).free && !(x == keepX && y == keepY))
                    gameMap.placeBall(x, y, 2, false, 0, 0);
    }
};

TEST_F(FreeCells, NoFreeCellDrawsNothing)
{
    fillAllBut(-1, -1);
    ASSERT_EQ(gameMap.freeCells, 0);
    // A failed search must not use up a draw, or the draws after it would shift.
    const quint32 seed = randomSeed;
    int x = -1;
    int y = -1;
    EXPECT_FALSE(gameMap.randomFreeCell(x, y));
    EXPECT_EQ(randomSeed, seed);
}

TEST_F(FreeCells, SingleFreeCellIsAlwaysChosen)
{
    fillAllBut(9, 10);
    ASSERT_EQ(gameMap.freeCells, 1);
    for (quint32 seed : {1u, 77u, 0xdeadbeefu}) {
        randomSeed = seed;
        int x = -1;
        int y = -1;
        ASSERT_TRUE(gameMap.randomFreeCell(x, y));
        EXPECT_EQ(x, 9);
        EXPECT_EQ(y, 10);
    }
}

TEST_F(FreeCells, OverstatedCountFindsNoCellInsteadOfWalkingOff)
{
    fillAllBut(-1, -1);
    // No cell is free, so a choice based on this count has nothing to land on; the search has to
    // stop at the end of the board and report failure.
    gameMap.freeCells = 40; // wrong on purpose
    for (quint32 seed = 1; seed < 50; ++seed) {
        randomSeed = seed;
        int x = -1;
        int y = -1;
        EXPECT_FALSE(gameMap.randomFreeCell(x, y));
    }
}

TEST(Pool, ReleasedObjectsAreReusedInTheOrderGivenBack)
{
    startBare(ArcadeMode, 5, 0, 8);
    const int a = gameMap.placeBall(1, 1, 2, false, 0, 0);
    const int b = gameMap.placeBall(2, 1, 3, false, 0, 0);
    EXPECT_EQ(gameMap.boardCount, 3);
    // Released in the order b, a: each goes to the tail of the free list, so a ends up last with b
    // before it.
    gameMap.object(b).release();
    gameMap.object(a).release();
    EXPECT_EQ(gameMap.freeListTail, a);
    EXPECT_EQ(gameMap.object(a).prevFree, b);
    EXPECT_EQ(gameMap.boardCount, 1); // only the tail ball
    // An object is either on the board or in the free list, so the two counts keep the same sum:
    // here 1 and 286.
    EXPECT_EQ(gameMap.freeCount + gameMap.boardCount, 287);
}

TEST(Pool, HeadLeavingHandsItsFollowersQueueToTheSteering)
{
    startBare(ArcadeMode, 5, 0, 8);
    growSerpent({{8, 2}, {8, 3}});
    const int head = serpentHead;
    const int behind = gameMap.object(head).towardTail;
    gameMap.object(behind).turnQueue = {2, 4};
    gameMap.object(head).leaveSerpent();
    EXPECT_EQ(serpentHead, behind);
    // The new head takes the first waiting turn, 2, as the steering direction and drops the rest,
    // since a head no longer follows anybody's path.
    EXPECT_EQ(steerDirection, 2);
    EXPECT_TRUE(gameMap.object(behind).turnQueue.isEmpty());
    EXPECT_EQ(gameMap.object(behind).towardHead, 0);
    EXPECT_EQ(serpentLength, 1);
}

TEST(Pool, MiddleSegmentLeavingExtendsTheFollowersQueue)
{
    startBare(ArcadeMode, 5, 0, 8);
    growSerpent({{8, 2}, {8, 3}, {8, 4}});
    const int middle = gameMap.object(serpentHead).towardTail;
    const int behind = gameMap.object(middle).towardTail;
    gameMap.object(middle).direction = 2;
    gameMap.object(middle).turnQueue = {4, 8};
    gameMap.object(behind).turnQueue = {1};
    gameMap.object(middle).leaveSerpent();
    // The follower first finishes its own turn 1, which brings it to the gap, then takes the
    // direction 2 in which the lost segment was leaving, then that segment's turns 4 and 8. In any
    // other order it would stray from the path.
    EXPECT_EQ(gameMap.object(behind).turnQueue, (QList<qint32>{1, 2, 4, 8}));
    EXPECT_EQ(gameMap.object(serpentHead).towardTail, behind);
    EXPECT_EQ(gameMap.object(behind).towardHead, serpentHead);
    EXPECT_TRUE(gameMap.object(middle).turnQueue.isEmpty());
}
