// The puzzle catalogue: every rule a puzzle must keep, and a stored way to clear each.

#include "tests/game/board/boardscenario.h"
#include "game/board/puzzles.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

// The expected facts about one puzzle, checked first against its stored records and then against
// the started board.
struct CatalogueRow
{
    const char *name;
    int startX, startY, startDirection;
    // Spiked balls are counted in balls too, so Mines has 18 balls, 6 of them spiked. A wall
    // counts once here but is stored as two facing segments, so its 20 walls mean 40 entries in
    // Puzzle::walls.
    int balls, spiked, walls;
    QList<int> colours;
    // Cells the started board counts as reachable, out of 12 * 12 = 144; The Big Bang leaves out 1
    // and Pick-a-Lock 2.
    int reachable;
};

// Matched by position, as solutions is: one index picks the puzzle, its row and its solution, so a
// puzzle that moves must take both entries along.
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
    // 0
    "0D 202R 101D 201L 101D 101R 100U 101R 202D 215R 100D 202L 518L 101D 101L 403U 403L 619R 101U "
    "101L 100U 101L 202U 202L 201R 619D 101R 404L",
    // 1
    "0U 505L 315R 101U 202L 100R 720U 101L 100D 316L 302D 316L 618L",
    // 2
    "0U 101L 101U 101L 101U 202L 201U 303L 302U 303L 202R 215U 201R 101D 101R 101D 101R 101D 302L "
    "101D 101L 303D 101L 202R 215D 201L 101U 202L 202U 302R 404U 101R 101U 101L 202L",
    // 3
    "101R 100U 100L 101D 302R 100U 200L 101L",
    // 4
    "0R 202D 101R 201D 417R 302D 346L 315R 820U 202L 618L 100L",
    // 5
    "606U 101L 202U 202L 303U 606R 202U 101R 101U 101R 302L",
    // 6
    "0D 404L 302U 866R 504L",
    // 7
    "0R 605U 316L 100D 215R 202U 101R 505D 101L 100U 215L 201U 215L 1122U 316R 201L 934U 101R 1021U "
    "316L 201R 1035U 101L 404U 101L 100L 215U 101L 921U 101R 504L",
    // 8
    "101U 101L 100L 215U 101L 100L 417U 101L 325L 101U 403L 315R 201U 417R 202U 230L 100U 202L 101D "
    "202L 627D 404R 566D 201L 416L 201U 831R 202D 808R 101D 202R 202D 101R 303U 505L 325L 101U 403L "
    "416R 201L",
    // 9
    "0D 101L 100L 335U 225L 100R 335L 326D 202L 100D 101L 100U 101L 101U 417R 101U 202L 100U 201R "
    "202R 518D 101R 101U 100R 101U 100L 202D 518L 101D 101R 100D 201L 202L",
    // 10
    "0U 303L 202D 101L 100L 215U 101L 100R 417U 101L 100R 316U 101L 100R 215D 101L 100U 215R 201D "
    "720L 618L 101D 101L 101U 100L 303D 101L 101U 215L 100L",
    // 11
    "0R 404U 202L 100R 215D 101R 201D 220L 101D 303L 101D 101L 491D 303L 315R 302L",
    // 12
    "0R 202D 100R 202U 101L 101L",
    // 13
    "404L 403U 202L 101U 101L 101L",
    // 14
    "0R 404D 101R 201L 215D 706L 100L 596D 101L 100U 417L 100L",
    // 15
    "1337U 101L 100D 215L 100L 315D 422L 486L 100U 725L 481L",
    // 16
    "0L 101U 101L 100R 518U 101L 100R 316U 101L 100R 316D 101L 202D 101L 100L 720D 101L 100L 417D "
    "202R 202D 101L 100R 518D 101L 100R 619D 101L 416L 202D 101L 100L 417D 101L 100L 720D 101R 201D "
    "215R 605L 518U 101R 101U 101R 1010U 101L 303U 101L 808U 101R 303U 101R 202D 101L 100R 720U 101L "
    "1111U 202R 303U 101L 100R 518U 101L 100R 316U 101L 100L",
    // 17
    "202L 101U 202L 100D 417R 404D 101L 100R 215U 202R 201U 215L 101U 101L 302U 215L 101U 101L 100R "
    "316U 202L 100R 417D 101R 202U 101L 100D 215L 100L 215D 202L 202D 101L 101D 202R 505U 505L 100L",
    // 18
    "101R 101U 200L 201D 201R 201R 230U 101R 302U 518R 101U 101L 100L 518D 101L 100L 518U 101L 201D "
    "819R 202L",
    // 19
    "0R 302L 447D 101L 100U 518L 201U 245L 101U 101L 101U 101R 719D 202R 950L 316D 202L 101D 707L "
    "100L 427U 101L 303U 101L",
};

void startPuzzle(int index)
{
    gameMap.stop();
    gameMode = PuzzleMode;
    puzzleIndex = index;
    // Set before start(), which draws from it while laying the balls. A fixed seed for each index,
    // 20260104 for puzzle 3, lets the stored update counts meet the same game on every run.
    randomSeed = 20260101u + quint32(index);
    gameMap.start();
}

// Plays a solution from the start; the game's result (0 if it never ended).
int play(int index, const QStringList &tokens)
{
    startPuzzle(index);
    for (const QString &token : tokens) {
        // Everything before the last character is the count: 202R runs 202 updates and then queues
        // 2. A first token with count 0, such as 0D, queues its key before the first update.
        const int updates = token.left(token.size() - 1).toInt();
        if (!runUpdates(updates))
            return gameMap.result;
        const QChar key = token.back();
        // The codes are the direction bits also used for exits and wall sides. Whatever is not L,
        // R or D becomes 8, so a mistyped key in a solution is not reported here.
        gameMap.inputQueue.append(quint8(key == 'L' ? 1 : key == 'R' ? 2 : key == 'D' ? 4 : 8));
    }
    // With the keys used up, the serpent runs on until update() returns false. The cap of 20000
    // keeps a game that never ends from hanging the test.
    for (int i = 0; i < 20000; ++i) {
        if (!gameMap.update())
            break;
    }
    return gameMap.result;
}

QStringList tokensOf(int index)
{
    // The compiler joins the literals of one solution, so each continued line must end in a space.
    // Without it 101U and 101L would fuse into 101U101L, whose count 101U101 is no number and
    // reads as 0.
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
        // x + 12 * y numbers the cells of the board from 0 to 143 without clashes; (5, 10) is 125.
        EXPECT_FALSE(cells.contains(b.x + 12 * b.y)) << "two balls on " << b.x << "," << b.y;
        cells.insert(b.x + 12 * b.y);
        EXPECT_GE(b.colour, 2);
        EXPECT_LE(b.colour, 6);
        colours.insert(b.colour);
        spiked += b.spiked ? 1 : 0;
    }
    EXPECT_EQ(spiked, row.spiked);
    // QSet has no defined order, so the values are sorted before they are compared with the
    // ascending list in the row.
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
        // Testing the neighbour as well rejects the outer border: side 1 of a cell with x = 0
        // leads to x = -1.
        EXPECT_TRUE(w.x >= 0 && w.x < 12 && w.y >= 0 && w.y < 12 && nx >= 0 && nx < 12 && ny >= 0 && ny < 12)
            << "wall on the outer border at " << w.x << "," << w.y;
        // A side is at most 8, so 16 codes per cell keep the keys apart: side 2 of (4, 10) is 124
        // * 16 + 2 = 1986.
        EXPECT_FALSE(segments.contains((w.x + 12 * w.y) * 16 + w.side)) << "wall listed twice";
        segments.insert((w.x + 12 * w.y) * 16 + w.side);
    }
    // A second pass, because a segment's partner may stand later in the list. For side 2 of (4,
    // 10) it looks for side 1 of (5, 10), key 2001.
    for (const WallSegment &w : p.walls) {
        int nx = 0;
        int ny = 0;
        neighbourCell(w.x, w.y, w.side, nx, ny);
        EXPECT_TRUE(segments.contains((nx + 12 * ny) * 16 + oppositeDirection(w.side)))
            << "unpaired wall at " << w.x << "," << w.y << " side " << w.side;
    }

    startPuzzle(index);
    EXPECT_EQ(gameMap.reachableCells, row.reachable);
    // exits holds one bit per open side, so a wall across the start direction would clear this
    // bit.
    EXPECT_NE(gameMap.cell(p.startX, p.startY).exits & p.startDirection, 0) << "the start exit is closed";
    for (const BallSpec &b : p.balls)
        EXPECT_EQ(gameMap.cell(b.x, b.y).unreachable, 0) << "ball out of reach at " << b.x << "," << b.y;
    // The extra one is the serpent's own tail ball.
    EXPECT_EQ(gameMap.boardCount, row.balls + 1);
}

TEST_P(Catalogue, StoredSolutionClearsTheBoard)
{
    const int index = GetParam();
    EXPECT_EQ(play(index, tokensOf(index)), 1);
    EXPECT_EQ(gameMap.boardCount, 1); // only the black tail ball is left
    EXPECT_EQ(ballsExploded, puzzles.at(index).balls.size());
    EXPECT_EQ(boardInvariantError(), "");
}

// With no tokens play() goes straight to its closing loop, so the serpent gets no turns. Losing
// and never ending both pass.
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
        QStringList tokens = tokensOf(index);
        if (tokens.size() < 2)
            continue;
        // Takes out the middle token together with its updates, so the later keys also come
        // earlier. Puzzle 12 has 6 tokens and loses the fourth, 202U, which brings the next L
        // forward by 202 updates.
        tokens.removeAt(tokens.size() / 2);
        ++tried;
        failed += play(index, tokens) != 1 ? 1 : 0;
    }
    // Fails if a solution was skipped above for having fewer than two tokens.
    EXPECT_EQ(tried, puzzleCount);
    // At least three quarters must fail, reckoned in whole numbers: with 20 tried, 15 failures
    // give 60 >= 60.
    EXPECT_GE(failed * 4, tried * 3) << failed << " of " << tried;
}

// The two boards the game was first designed with, record for record.
TEST(GivenPuzzles, ColorBeadsAndObstaclesAsGiven)
{
    buildPuzzles();
    struct Ball { int x, y, colour; };
    // Keeps the order of the list, so the comparison below also fixes which ball comes first, and
    // with it which random draws each ball gets.
    auto ballsOf = [](const Puzzle &p) {
        std::vector<std::tuple<int, int, int, bool>> balls;
        for (const BallSpec &b : p.balls)
            balls.emplace_back(b.x, b.y, b.colour, b.spiked);
        return balls;
    };
    auto plain = [](const std::vector<Ball> &list) {
        std::vector<std::tuple<int, int, int, bool>> balls;
        for (const Ball &b : list)
            balls.emplace_back(b.x, b.y, b.colour, false);
        return balls;
    };

    const Puzzle &beads = puzzles.at(0);
    EXPECT_EQ(ballsOf(beads), plain({{1, 11, 2}, {0, 10, 2}, {10, 10, 6}, {0, 9, 2}, {4, 8, 6}, {7, 8, 3}, {9, 7, 3},
                                     {6, 6, 3}, {7, 5, 5}, {2, 4, 4}, {4, 4, 4}, {7, 3, 5}, {9, 3, 5}, {3, 1, 4},
                                     {7, 0, 6}}));
    EXPECT_TRUE(beads.walls.isEmpty());

    const Puzzle &obstacles = puzzles.at(2);
    EXPECT_EQ(ballsOf(obstacles), plain({{2, 10, 3}, {5, 10, 5}, {8, 10, 2}, {2, 7, 2}, {5, 7, 3}, {8, 7, 5},
                                         {2, 4, 5}, {5, 4, 2}, {8, 4, 3}}));
    std::set<std::tuple<int, int, int>> walls;
    for (const WallSegment &w : obstacles.walls)
        walls.emplace(w.x, w.y, w.side);
    std::set<std::tuple<int, int, int>> given;
    // Each pair is the left cell of an upright wall: (4, 10) gives side 2 of (4, 10) and side 1 of
    // (5, 10).
    for (const auto &c : std::vector<std::pair<int, int>>{{4, 10}, {5, 10}, {1, 7}, {2, 7}, {7, 7}, {8, 7}, {4, 4}, {5, 4}}) {
        given.emplace(c.first, c.second, 2);
        given.emplace(c.first + 1, c.second, 1);
    }
    // Each pair is the cell above a level wall: (2, 11) gives side 4 of itself and side 8 of (2,
    // 10). With the 8 upright walls these 10 make the 18 that catalogueTable expects.
    for (const auto &c : std::vector<std::pair<int, int>>{{2, 11}, {2, 10}, {8, 11}, {8, 10}, {5, 8}, {5, 7}, {2, 5},
                                                          {2, 4}, {8, 5}, {8, 4}}) {
        given.emplace(c.first, c.second, 4);
        given.emplace(c.first, c.second - 1, 8);
    }
    EXPECT_EQ(walls, given);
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
    // The first character is the left cell of the top row, which is why the start comes out as (0,
    // 11).
    good.replace(0, 1, QStringLiteral("^"));
    EXPECT_TRUE(parsePuzzlePicture(good.toLatin1().constData(), p, &error)) << error.toStdString();
    EXPECT_EQ(p.startX, 0);
    EXPECT_EQ(p.startY, 11);
    QString bad = good;
    // Cells stand at every second character, so index 2 is the second cell of the top row. The
    // rest is the picture accepted above, which leaves the Q as the one reason to reject it.
    bad.replace(2, 1, QStringLiteral("Q"));
    EXPECT_FALSE(parsePuzzlePicture(bad.toLatin1().constData(), p, &error));
}

} // namespace
