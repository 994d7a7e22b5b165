/*
 * Turns text drawings of the boards into lists of walls, balls and a start cell. buildPuzzles
 * walks the catalogue once, copies each name into the shared `puzzles` vector and hands the
 * picture to parsePuzzlePicture. The parser sorts characters with ballColour and arrowDirection
 * and stores what it finds through addWall and addBall. Rows are counted from the bottom, so the
 * first line of a picture is y 11. Code that indexes `puzzles` has to run after buildPuzzles,
 * because the vector is empty until then.
 */
#include "game/board/puzzles.h"

#include <QStringList>

// Being non-empty doubles as the mark that the boards have been built, so nothing else should
// append to it before buildPuzzles has run.
QVector<Puzzle> puzzles;

// Stores one side of a wall and checks neither range nor duplicates. The caller makes the second
// call for the neighbouring cell.
void Puzzle::addWall(int x, int y, int side)
{
    WallSegment wall;
    wall.x = x;
    wall.y = y;
    wall.side = side;
    walls.append(wall);
}

// Appends without sorting or looking for a ball already on the cell, so the list keeps the order
// of the calls, which for a parsed picture is the reading order.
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

// Cells along one edge of the square board; both picture dimensions follow from it.
constexpr int side = 12;
// Twelve cells with eleven separators between them make 23 characters.
constexpr int pictureWidth = 2 * side - 1;
// Twelve cell lines with eleven wall lines between them make 23 lines.
constexpr int pictureLines = 2 * side - 1;

// The colour is the letter's position plus 2, so 'B' at position 2 gives 4, and 'b' gives 4 with
// `*spiked` set. Both strings must list the colours in the same order. A result of 0 means the
// character is no ball, and `*spiked` is then left as it was.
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

// Gives the direction as the same single bits that wall sides use: left 1, right 2, down 4, up 8.
// No direction is 0, so the caller can use the result directly as a condition.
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

// Returns false in every case, so the parser can store the reason and leave in one statement.
// `error` may be null when the caller does not want the reason.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

// Works in one pass from the top left. A false result after the line count has been accepted
// leaves the walls, balls and start read up to that point in `puzzle`, so the return value decides
// whether the contents are a whole board.
bool parsePuzzlePicture(const char *picture, Puzzle &puzzle, QString *error)
{
    QStringList lines = QString::fromLatin1(picture).split(QLatin1Char('\n'));
    // A raw string literal starts and ends with a line break of its own.
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    // Stripping stops at the first line with a visible character. Blank wall lines inside the
    // picture therefore survive, and they must, because the position of a line decides its
    // meaning.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // Checked before `puzzle` is touched, so a picture with the wrong number of lines leaves the
    // earlier board intact.
    if (lines.size() != pictureLines)
        return fail(error, QStringLiteral("%1 lines instead of %2").arg(lines.size()).arg(pictureLines));

    // The add methods append, so without this a second parse into the same puzzle would pile up on
    // the first.
    puzzle.walls.clear();
    puzzle.balls.clear();
    bool haveStart = false;
    for (int i = 0; i < pictureLines; ++i) {
        QString line = lines.at(i);
        if (line.size() > pictureWidth)
            return fail(error, QStringLiteral("line %1 is too long").arg(i + 1));
        // Padding lets wall lines drop their trailing blanks and keeps the highest index read, 22,
        // inside the line. A cell line that is too short still fails, since a blank is not a valid
        // cell.
        line = line.leftJustified(pictureWidth, QLatin1Char(' '));
        const int y = side - 1 - i / 2;
        for (int x = 0; x < side; ++x) {
            const char c = line.at(2 * x).toLatin1();
            // In wall lines just the characters at even positions are looked at; those between two
            // columns are skipped.
            if (i % 2 == 1) {
                // The line between row y (above) and row y - 1.
                if (c == '-') {
                    // The upper cell is closed downwards and the lower one upwards. The last wall
                    // line has i = 21 and y = 1, so y - 1 never drops below row 0.
                    puzzle.addWall(x, y, 4);
                    puzzle.addWall(x, y - 1, 8);
                } else if (c != ' ') {
                    return fail(error, QStringLiteral("line %1: '%2' in a wall line").arg(i + 1).arg(QLatin1Char(c)));
                }
                continue;
            }
            bool spiked = false;
            // Colour 0 falls through to the arrow test. The two sets of characters share none, so
            // the order of the tests does not change the result.
            if (const int colour = ballColour(c, &spiked)) {
                puzzle.addBall(x, y, colour, spiked);
            } else if (const int direction = arrowDirection(c)) {
                // The flag is needed because the start fields default to 0, which is also a valid
                // coordinate.
                if (haveStart)
                    return fail(error, QStringLiteral("two start cells"));
                haveStart = true;
                puzzle.startX = x;
                puzzle.startY = y;
                puzzle.startDirection = direction;
            } else if (c != '.') {
                return fail(error, QStringLiteral("line %1: unknown cell '%2'").arg(i + 1).arg(QLatin1Char(c)));
            }
            // The last column has no separator after it: x = 11 would read index 23, one past the
            // padded line.
            if (x + 1 < side) {
                const char between = line.at(2 * x + 1).toLatin1();
                if (between == '|') {
                    // In "Obstacles" the third line has '|' at character 9, so x = 4 and y = 10:
                    // cell (4, 10) is closed on its right and cell (5, 10) on its left.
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

// Holds bare pointers to string literals, so the table needs no QString until it is parsed. An
// entry left out of the initialiser would have two null pointers, which buildPuzzles accepts.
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
  -                 -
.|y Y Y . . . . B B b|.
  -                 -
. . . . . . . . . . . .
-
r R R . . . . . . . . .
-       -
. . . .|w W W . . . . .
        -
. . . . . . . . . . . .
                  -
. . . .|. . . R R r|. .
                  -
. . . .|. . . . . . . .

. v . .|. . . . . . . .
        -
. . . .|g G G . . . . .
        -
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

. . . . W Y G B . . . .

. . . Y g B W y G . . .

. Y g B w Y G b W y G .

G b W y G b w Y g B w Y

. Y g B w Y G b W y G .

. . w . . B W . . b . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Ouroboros", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

v . . . . . . . . . . .

. . . R R R G G G . . .
        - - - -
. . . .|W . R .|W . . .

. . . .|. y . .|W . . .

. . . . Y y y G|W . . .

. . . .|B . . R|. . . .
        - - - -
. . . B B B Y Y Y . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"The Big Bang", R"(
.|. . . . R|. . . . .|.

. .|. . R R R . . .|. .
- -                 - -
. . . R r r r R . . . .

. . W Y r r r Y G . . .

. W w w y r y g g G . .
          -
. W w w w|.|g g g G .|.
          -           -
. . w w y b y g g . . .

. . W Y b b b Y G . . .

. . . . b b b B . . . .
- -                 - -
. . . . B B B . . . . .

. .|. . . . . . . .|. .

.|. . . . . . . . . . <
)"},
    {"Minefields", R"(
. . . . . . . . . . . .

. . . . . . . . y . r G

. . . . . . . . B b B r

. . . . . . . . r . y .

. . . . . . . . Y g . g

. . . . . < . . . . . .

. . . . . . . . . . . .

b . b G . . . . . . . .

. g . r . . . . . . . .

g R r R . . . . . . . .

Y y . y . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Twist and Shout", R"(
. . . . G G G . . . . .
  - - - - - - - - - - -
. . Y Y Y . . R R R . .

. . . . . .|. . . . . .
- - - - - - - - - - -
. . R R R . . . G G G .

. . . . . .|. . . . . .

. G G G . . Y Y Y . . .
  - - - - - - - - - - -
. Y Y Y . . G G G . . .

. . . . . .|. . . . . .

. . R R R . . . Y Y Y .
- - - - - - - - - - -
. . G G G . . . R R R .

. . . . . .|. . . . . .

^ . . . . Y Y Y . R R R
)"},
    {"Crawler", R"(
. b r . . w g .|. Y b .

. B R .|. W G .|. Y B .

. B R .|. W G .|. Y B .
      -               -
. . . .|. . . .|. . . .

. g y .|. B r .|. w g .

. G Y .|. B R .|. W G .

. G Y .|. B R .|. W G .
-               -
. . . .|. . . .|. . . .

. r W .|. g y .|. b R .

. R W .|. G Y .|. B R .

. R W .|. G Y .|. B R .

. . . .|. . . . . . . <
)"},
    {"Star", R"(
. . . . . . . . . . . .

. . . . . r . . . . . .

. Y . . . r . . . Y . .

. . Y . . r . . Y . . .

. . . Y . R . Y . . . .

. . . . R R R . . . . .

w w w W W ^ G G g g g .

. . . . B B B . . . . .

. . . W . B . G . . . .

. . W . . b . . G . . .

. W . . . b . . . G . .

. . . . . b . . . . . .
)"},
    {"Columns", R"(
. . . . . . . . . . . .

Y Y Y R R R|G G G B B B

. . . . . . . . . . . .
    -   -     -   -
. . .|G|. . . .|W|. . .

. . .|G|. . . .|W|. . .

. . .|G|. > . .|W|. . .

. . .|.|. . . .|.|. . .

. . .|R|. . . .|B|. . .

. . .|R|. . . .|B|. . .

. . .|R|. . . .|B|. . .
    -   -     -   -
. . . . . . . . . . . .

. . . . W W|W . . . . .
)"},
    {"Aztex", R"(
. . . . . . . . . . . G
                - - -
. . . . . . . .|Y Y Y|G

. . . . . . . . . . . G

. . . . . v . . . . . G

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .
        -     -
. . . .|w w w W . . . .
      -         -
. . .|g g g g g g|. . .
    -             -
. .|Y Y R G G B B Y|. .
-                     -
R R R G G G B B B W W W
)"},
    {"The Minesweeper", R"(
. . . . . . . . . . . .

. . G R r . r . r . r .

. . . y . y . y . y Y .

. . Y W w . w . w . w .

. . . b . b . b . b B .

. . . G g . g . g . g .

. . . r . r . r . r R .

. . R Y y . y . y . y .

. . . w . w . w . w W .

. ^ . B b . b . b . b .

. . . . . . . . . . . .

. . . . . . . . . . . .
)"},
    {"Valentine", R"(
. . . . . . . . . . . .

. . . . . . . . . . . .

. . G B . . . . B G . .

. W w r Y . . Y w r W .

. R r w r w r w r w Y .

. . B r w r w r w G . .

. . . . G w r W . . . .

. . . . . R w . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . . . . . . . .

. . . . . ^ . . . . . .
)"},
    {"The Stalker", R"(
. v . . . . . . . . . .

. . . . . . G G G . . .

. . . . . . . . . . . .

R R R . . . . . . . . .

. . . . . Y W Y W Y W y

. . . . W g g g g g g g

. . . . . r r r r r r r

. . B . . y y y y y y y

. . B . W w w w w w w w

. . B . . b b b b b b b

. . . . . g g g g g g g

. . . . G r r r r r r r
)"},
    {"Spaceship", R"(
. . . y . . . . . . . .

. . . Y . . . . . . . .

. . . Y . . . . . . . .

. . . . G G g g g g . .

. . . . . . g g g g . .

. . B B B W W W Y Y Y .

r R R R G G G B B B . <

. . W W W Y Y Y R R R .

. . . . . . w w w w . .

. . . . W W w w w w . .

. R R R R R . . . . . .

. . . . . . . . . . . .
)"},
    {"Delivery", R"(
. . . . . . . . . . . .
- - - - - - - - - - -
. B B B|. W W W|. Y Y Y

. . . . . . . . . . . .
  - - - - - - - - - - -
. Y Y Y|. R R R|. G G G

. . . . > . . . . . . .
- - - - - - - - - - -
. . . . . . . . . . . .

. G G G|. B B B|. W W W
  - - - - - - - - - - -
. . . . . . . . . . . .

. W W W|. Y Y Y|. R R R
- - - - - - - - - - -
. . . . . . . . . . . .

. R R R|. G G G|. B B B
  - - - - - - - - - - -
. . . . . R R R . . . .
)"},
    {"Pick-a-Lock", R"(
. . . . . . . . . . . .
      - - - - -
. . .|. . . . . .|. . .
    - - - - - - - -
. .|B .|. . . .|. W|. .

. .|B .|R R R .|. W|Y .

G .|B .|. . . .|. W|Y .
          - -
G .|. . .|. .|. . .|Y .
          - -
G .|R . . . . . . G|. .

. .|R . . . . . . G|. .

. .|R . .|. Y Y Y G|.|.

. .|. . .|.|. . . .|. .
    - - -   - - - -
. ^ . . . . . . . . . .

. . . . W W W . . . . .
)"},
    {"Trapped?", R"(
W . . . . . . . . . . .

W . . . . . . . . . . .
                - -
W . . . . . . . .|R R R

.|. . . . . . . . . . .

. . . Y Y Y .|. . . . .
    - - - -
. . . . . . . . . Y . .

. . . . . . . . .|Y .|.

. W . . . . . . . Y . .
-     - - - -
. W .|. . . G .|. . . .

W . .|. G R G .|. . . .

. . .|. R . R .|. . . .

. . .|. . ^ . .|. . . .
)"},
    {"Fireworks", R"(
. . . W W W . . . . . .
      - - -
. . . . . .|. y B y . R

. y R y . .|. B b B . R

. R r R . .|. y B y . R

. y R y . .|. . . . . .
  - - -
. . . . . .|. . . . .|.
                - - -
B . . . . .|. . Y W y|.

B . . . . . < . W w W|.

B . . . Y . . . y W Y|.

. . . . Y . . . . . .|.

. . . . Y . . . . . .|.

. . . . . G G G G G .|.
)"},
};

} // namespace

void buildPuzzles()
{
    if (!puzzles.isEmpty())
        return;
    // Sized up front so that each board keeps its catalogue index, whatever its picture yields.
    puzzles.resize(puzzleCount);
    for (int i = 0; i < puzzleCount; ++i) {
        const PuzzleEntry &entry = catalogue[i];
        Puzzle &puzzle = puzzles[i];
        // A null name becomes an empty string, and a null picture leaves the board without walls
        // or balls and with its start fields at 0.
        puzzle.name = QString::fromLatin1(entry.name ? entry.name : "");
        if (entry.picture)
            parsePuzzlePicture(entry.picture, puzzle);
    }
}
