#ifndef BRIMVALE_PUZZLES_H
#define BRIMVALE_PUZZLES_H

// The twenty puzzle boards. Pure data on QtCore alone, so that the asset generator
// can compile this pair too and draw the selection thumbnails from the very layouts
// the game plays.

#include <QString>
#include <QVector>

// One side of a wall: the exit bit (1 left, 2 right, 4 down, 8 up) that it closes on
// cell (x, y). Every wall is stored twice, once from each of the two cells it separates.
struct WallSegment
{
    qint32 x = 0;
    qint32 y = 0;
    qint32 side = 0;
};

// A ball laid on the board when the puzzle starts; colour 2 to 6.
struct BallSpec
{
    qint32 x = 0;
    qint32 y = 0;
    qint32 colour = 0;
    bool spiked = false;
};

struct Puzzle
{
    QVector<WallSegment> walls;
    QVector<BallSpec> balls; // in the order they are laid out
    qint32 startX = 0;
    qint32 startY = 0;
    qint32 startDirection = 0;
    QString name;

    void addWall(int x, int y, int side);
    void addBall(int x, int y, int colour, bool spiked);
};

constexpr int puzzleCount = 20;

// The catalogue, indexed by puzzle number 0 to 19. Empty until buildPuzzles runs.
extern QVector<Puzzle> puzzles;

// Fills `puzzles` on the first call; later calls do nothing. Draws no random numbers.
void buildPuzzles();

// Reads one board picture into `puzzle` (walls, balls and start; the name is left alone).
// The picture has 23 lines, the top row (y 11) first: cell lines alternate with wall
// lines. In a cell line the cell of column x is character 2x and the character after
// it is '|' for a wall to its right; in a wall line character 2x is '-' for a wall
// between the cells above and below. A cell is '.', a plain ball R G B W Y (colours
// 2 to 6), a spiked ball r g b w y, or the start cell as the arrow of the start
// direction: '<' '>' 'v' '^'. Returns false, with a reason, on any malformed picture.
bool parsePuzzlePicture(const char *picture, Puzzle &puzzle, QString *error = nullptr);

#endif
