#include "puzzles.h"

#include <QStringList>

QVector<Puzzle> puzzles;

void Puzzle::addWall(int x, int y, int side)
{
    WallSegment wall;
    wall.x = x;
    wall.y = y;
    wall.side = side;
    walls.append(wall);
}

void Puzzle::addBall(int x, int y, int colour, bool spiked)
{
    BallSpec ball;
    ball.x = x;
    ball.y = y;
    ball.colour = colour;
    ball.spiked = spiked;
    balls.append(ball);
}

namespace {

constexpr int side = 12;
constexpr int pictureWidth = 2 * side - 1;
constexpr int pictureLines = 2 * side - 1;

int ballColour(char c, bool *spiked)
{
    static const char plain[] = "RGBWY";
    static const char spikedNames[] = "rgbwy";
    for (int i = 0; i < 5; ++i) {
        if (c == plain[i]) {
            *spiked = false;
            return i + 2;
        }
        if (c == spikedNames[i]) {
            *spiked = true;
            return i + 2;
        }
    }
    return 0;
}

int arrowDirection(char c)
{
    switch (c) {
    case '<': return 1;
    case '>': return 2;
    case 'v': return 4;
    case '^': return 8;
    default: return 0;
    }
}

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool parsePuzzlePicture(const char *picture, Puzzle &puzzle, QString *error)
{
    QStringList lines = QString::fromLatin1(picture).split(QLatin1Char('\n'));
    // A raw string literal starts and ends with a line break of its own.
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() != pictureLines)
        return fail(error, QStringLiteral("%1 lines instead of %2").arg(lines.size()).arg(pictureLines));

    puzzle.walls.clear();
    puzzle.balls.clear();
    bool haveStart = false;
    for (int i = 0; i < pictureLines; ++i) {
        QString line = lines.at(i);
        if (line.size() > pictureWidth)
            return fail(error, QStringLiteral("line %1 is too long").arg(i + 1));
        line = line.leftJustified(pictureWidth, QLatin1Char(' '));
        const int y = side - 1 - i / 2;
        for (int x = 0; x < side; ++x) {
            const char c = line.at(2 * x).toLatin1();
            if (i % 2 == 1) {
                // The line between row y (above) and row y - 1.
                if (c == '-') {
                    puzzle.addWall(x, y, 4);
                    puzzle.addWall(x, y - 1, 8);
                } else if (c != ' ') {
                    return fail(error, QStringLiteral("line %1: '%2' in a wall line").arg(i + 1).arg(QLatin1Char(c)));
                }
                continue;
            }
            bool spiked = false;
            if (const int colour = ballColour(c, &spiked)) {
                puzzle.addBall(x, y, colour, spiked);
            } else if (const int direction = arrowDirection(c)) {
                if (haveStart)
                    return fail(error, QStringLiteral("two start cells"));
                haveStart = true;
                puzzle.startX = x;
                puzzle.startY = y;
                puzzle.startDirection = direction;
            } else if (c != '.') {
                return fail(error, QStringLiteral("line %1: unknown cell '%2'").arg(i + 1).arg(QLatin1Char(c)));
            }
            if (x + 1 < side) {
                const char between = line.at(2 * x + 1).toLatin1();
                if (between == '|') {
                    puzzle.addWall(x, y, 2);
                    puzzle.addWall(x + 1, y, 1);
                } else if (between != ' ') {
                    return fail(error, QStringLiteral("line %1: '%2' between cells").arg(i + 1).arg(QLatin1Char(between)));
                }
            }
        }
    }
    if (!haveStart)
        return fail(error, QStringLiteral("no start cell"));
    return true;
}

namespace {

struct PuzzleEntry
{
    const char *name;
    const char *picture;
};

// Balls are laid out row by row from the top, each row from the left, so the order
// of the random draws at a puzzle's start follows the picture.
const PuzzleEntry catalogue[puzzleCount] = {
    {"Color Beads", R"(
. R . . . . < . . . . .

R . . . . . . . . . Y .

R . . . . . . . . . . .

. . . . Y . . G . . . .

. . . . . . . . . G . .

. . . . . . G . . . . .

. . . . . . . W . . . .

. . B . B . . . . . . .

. . . . . . . W . W . .

. . . . . . . . . . . .

. . . B . . . . . . . .

. . . . . . . Y . . . .
)"},
    {"Mines", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. v . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Obstacles", R"(
. . . . . . . . . . . .
    -           -
. . G . .|W|. . R . . .
    -           -
. . . . . . . . . . . .

. . . . . . . . . . . .
          -
. .|R|. . G . .|W|. . .
          -
. . . . . . . . . . . .

. . . . . . . . . . . .
    -           -
. . W . .|R|. . G . . .
    -           -
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . <
)"},
    {"UFO", R"(
. . . . . . . . . . . .

. . . . . v . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Ouroboros", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

v . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"The Big Bang", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . <
)"},
    {"Minefields", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . < . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Twist and Shout", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

^ . . . . . . . . . . .
)"},
    {"Crawler", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . <
)"},
    {"Star", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . ^ . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Columns", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . > . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Aztex", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . v . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"The Minesweeper", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. ^ . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Valentine", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . ^ . . . . . .
)"},
    {"The Stalker", R"(
. v . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Spaceship", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . <

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Delivery", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . > . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Pick-a-Lock", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. ^ . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Trapped?", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . ^ . . . . . .
)"},
    {"Fireworks", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . < . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
};

} // namespace

void buildPuzzles()
{
    if (!puzzles.isEmpty())
        return;
    puzzles.resize(puzzleCount);
    for (int i = 0; i < puzzleCount; ++i) {
        const PuzzleEntry &entry = catalogue[i];
        Puzzle &puzzle = puzzles[i];
        puzzle.name = QString::fromLatin1(entry.name ? entry.name : "");
        if (entry.picture)
            parsePuzzlePicture(entry.picture, puzzle);
    }
}
