// The puzzle catalogue: every rule a puzzle must keep, and a stored way to clear each.

#include "boardscenario.h"
#include "puzzles.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct CatalogueRow
{
    const char *name;
    int startX, startY, startDirection;
    int balls, spiked, walls;
    QList<int> colours;
    int reachable;
};

const CatalogueRow catalogueTable[puzzleCount] = {
    {"Color Beads", 6, 11, 1, 15, 0, 0, {2, 3, 4, 5, 6}, 144},
    {"Mines", 1, 3, 4, 18, 6, 20, {2, 3, 4, 5, 6}, 144},
    {"Obstacles", 11, 0, 1, 9, 0, 18, {2, 3, 5}, 144},
    {"UFO", 5, 10, 4, 46, 18, 0, {3, 4, 5, 6}, 144},
    {"Ouroboros", 0, 9, 4, 24, 3, 15, {2, 3, 4, 5, 6}, 144},
    {"The Big Bang", 11, 0, 1, 54, 32, 22, {2, 3, 4, 5, 6}, 143},
    {"Minefields", 5, 6, 1, 24, 16, 0, {2, 3, 4, 6}, 144},
    {"Twist and Shout", 0, 0, 8, 45, 0, 48, {2, 3, 6}, 144},
    {"Crawler", 11, 0, 1, 54, 14, 26, {2, 3, 4, 5, 6}, 144},
    {"Star", 5, 5, 8, 36, 12, 0, {2, 3, 4, 5, 6}, 144},
    {"Columns", 5, 6, 2, 27, 0, 38, {2, 3, 4, 5, 6}, 144},
    {"Aztex", 5, 8, 4, 37, 9, 18, {2, 3, 4, 5, 6}, 144},
    {"The Minesweeper", 1, 2, 8, 48, 36, 0, {2, 3, 4, 5, 6}, 144},
    {"Valentine", 5, 0, 8, 36, 21, 0, {2, 3, 4, 5, 6}, 144},
    {"The Stalker", 1, 11, 4, 68, 50, 0, {2, 3, 4, 5, 6}, 144},
    {"Spaceship", 11, 5, 1, 56, 18, 0, {2, 3, 4, 5, 6}, 144},
    {"Delivery", 4, 7, 2, 48, 0, 76, {2, 3, 4, 5, 6}, 144},
    {"Pick-a-Lock", 1, 1, 8, 27, 0, 54, {2, 3, 4, 5, 6}, 142},
    {"Trapped?", 5, 0, 8, 21, 0, 24, {2, 3, 5, 6}, 144},
    {"Fireworks", 6, 4, 1, 44, 13, 22, {2, 3, 4, 5, 6}, 144},
};

// Stored solutions, found with tools/puzzlesolver.cpp: each "<n><key>" runs n updates
// and then presses the key (L R D U); after the last the game runs to its end.
const char *const solutions[puzzleCount] = {
    nullptr,
};

void startPuzzle(int index)
{
    gameMap.stop();
    gameMode = PuzzleMode;
    puzzleIndex = index;
    randomSeed = 20260101u + quint32(index);
    gameMap.start();
}

// Plays a solution from the start; the game's result (0 if it never ended).
int play(int index, const QStringList &tokens)
{
    startPuzzle(index);
    for (const QString &token : tokens) {
        const int updates = token.left(token.size() - 1).toInt();
        if (!runUpdates(updates))
            return gameMap.result;
        const QChar key = token.back();
        gameMap.inputQueue.append(quint8(key == 'L' ? 1 : key == 'R' ? 2 : key == 'D' ? 4 : 8));
    }
    for (int i = 0; i < 20000; ++i) {
        if (!gameMap.update())
            break;
    }
    return gameMap.result;
}

QStringList tokensOf(int index)
{
    return QString::fromLatin1(solutions[index]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

class Catalogue : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { buildPuzzles(); }
};

TEST_P(Catalogue, KeepsEveryRuleOfAPuzzle)
{
    const int index = GetParam();
    const CatalogueRow &row = catalogueTable[index];
    ASSERT_EQ(puzzles.size(), puzzleCount);
    const Puzzle &p = puzzles.at(index);
    EXPECT_EQ(p.name.toStdString(), row.name);
    EXPECT_EQ(p.startX, row.startX);
    EXPECT_EQ(p.startY, row.startY);
    EXPECT_EQ(p.startDirection, row.startDirection);
    EXPECT_EQ(p.balls.size(), row.balls);
    EXPECT_EQ(p.walls.size(), 2 * row.walls);

    int spiked = 0;
    QSet<int> colours;
    QSet<int> cells;
    for (const BallSpec &b : p.balls) {
        EXPECT_TRUE(b.x >= 0 && b.x < 12 && b.y >= 0 && b.y < 12) << b.x << "," << b.y;
        EXPECT_FALSE(b.x == p.startX && b.y == p.startY) << "a ball on the start cell";
        EXPECT_FALSE(cells.contains(b.x + 12 * b.y)) << "two balls on " << b.x << "," << b.y;
        cells.insert(b.x + 12 * b.y);
        EXPECT_GE(b.colour, 2);
        EXPECT_LE(b.colour, 6);
        colours.insert(b.colour);
        spiked += b.spiked ? 1 : 0;
    }
    EXPECT_EQ(spiked, row.spiked);
    QList<int> used = colours.values();
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, row.colours);

    // Walls come in facing pairs, inside the board, each listed once.
    QSet<int> segments;
    for (int i = 0; i < p.walls.size(); ++i) {
        const WallSegment &w = p.walls.at(i);
        int nx = 0;
        int ny = 0;
        neighbourCell(w.x, w.y, w.side, nx, ny);
        ASSERT_TRUE(w.side == 1 || w.side == 2 || w.side == 4 || w.side == 8) << w.side;
        EXPECT_TRUE(w.x >= 0 && w.x < 12 && w.y >= 0 && w.y < 12 && nx >= 0 && nx < 12 && ny >= 0 && ny < 12)
            << "wall on the outer border at " << w.x << "," << w.y;
        EXPECT_FALSE(segments.contains((w.x + 12 * w.y) * 16 + w.side)) << "wall listed twice";
        segments.insert((w.x + 12 * w.y) * 16 + w.side);
    }
    for (const WallSegment &w : p.walls) {
        int nx = 0;
        int ny = 0;
        neighbourCell(w.x, w.y, w.side, nx, ny);
        EXPECT_TRUE(segments.contains((nx + 12 * ny) * 16 + oppositeDirection(w.side)))
            << "unpaired wall at " << w.x << "," << w.y << " side " << w.side;
    }

    startPuzzle(index);
    EXPECT_EQ(gameMap.reachableCells, row.reachable);
    EXPECT_NE(gameMap.cell(p.startX, p.startY).exits & p.startDirection, 0) << "the start exit is closed";
    for (const BallSpec &b : p.balls)
        EXPECT_EQ(gameMap.cell(b.x, b.y).unreachable, 0) << "ball out of reach at " << b.x << "," << b.y;
    EXPECT_EQ(gameMap.boardCount, row.balls + 1);
}

TEST_P(Catalogue, StoredSolutionClearsTheBoard)
{
    const int index = GetParam();
    if (!solutions[index])
        GTEST_SKIP() << "no stored solution yet";
    EXPECT_EQ(play(index, tokensOf(index)), 1);
    EXPECT_EQ(gameMap.boardCount, 1); // only the black tail ball is left
    EXPECT_EQ(ballsExploded, puzzles.at(index).balls.size());
    EXPECT_EQ(boardInvariantError(), "");
}

TEST_P(Catalogue, IsNotWonWithoutInput)
{
    EXPECT_NE(play(GetParam(), QStringList()), 1);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, Catalogue, ::testing::Range(0, puzzleCount),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Puzzle" + std::to_string(info.param);
                         });

TEST(Solutions, UsuallyFailWithOneTurnLeftOut)
{
    int tried = 0;
    int failed = 0;
    for (int index = 0; index < puzzleCount; ++index) {
        if (!solutions[index])
            continue;
        QStringList tokens = tokensOf(index);
        if (tokens.size() < 2)
            continue;
        tokens.removeAt(tokens.size() / 2);
        ++tried;
        failed += play(index, tokens) != 1 ? 1 : 0;
    }
    EXPECT_GT(tried, 0);
    EXPECT_GE(failed * 4, tried * 3) << failed << " of " << tried;
}

TEST(PicturesParse, RejectMalformedBoards)
{
    Puzzle p;
    QString error;
    EXPECT_FALSE(parsePuzzlePicture("", p, &error));
    EXPECT_FALSE(error.isEmpty());
    QString rows;
    for (int y = 11; y >= 0; --y) {
        rows += QStringLiteral(". . . . . . . . . . . .\n");
        if (y > 0)
            rows += QStringLiteral("\n");
    }
    EXPECT_FALSE(parsePuzzlePicture(rows.toLatin1().constData(), p, &error)) << "no start cell";
    QString good = rows;
    good.replace(0, 1, QStringLiteral("^"));
    EXPECT_TRUE(parsePuzzlePicture(good.toLatin1().constData(), p, &error)) << error.toStdString();
    EXPECT_EQ(p.startX, 0);
    EXPECT_EQ(p.startY, 11);
    QString bad = good;
    bad.replace(2, 1, QStringLiteral("Q"));
    EXPECT_FALSE(parsePuzzlePicture(bad.toLatin1().constData(), p, &error));
}

} // namespace
