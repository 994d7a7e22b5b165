#ifndef BRIMVALE_MAP_H
#define BRIMVALE_MAP_H

// The board and its rules: the 12 x 12 cells, the pool of balls with the serpent's
// links, and the per-step update. Everything that changes a game draws from the one
// seeded generator (Map::random) in a fixed order, and all float arithmetic is single
// precision in a fixed order, so a seed and the input codes replay a game bit for bit.

#include "game/board/gamestate.h"
#include "game/board/mapeffects.h"

#include <QCoreApplication>
#include <QList>
#include <QVector>

class BoardHost;
enum class BoardSound;

// Direction bits: 1 left (x - 1), 2 right (x + 1), 4 down (y - 1), 8 up (y + 1).
// Input codes can come from a replay file and be any byte, so every helper answers
// every value: the cell itself, 0 or angle 0 for anything that is not one bit.
void neighbourCell(int x, int y, int direction, int &nx, int &ny);
int oppositeDirection(int direction);
float directionAngle(int direction);
// Turns `current` toward `target` along the shorter arc by at most `step` radians.
float approachAngle(float current, float target, float step);

struct MapCell
{
    quint8 exits = 15;      // open exits, direction bits
    quint8 unreachable = 1; // cannot be reached from the start cell
    qint32 object = 0;      // pool index of the object on the cell, 0 for none
    quint8 free = 1;        // no object and not claimed by a growing ball
};

// A ball on the board or a segment of the serpent, living in the pool by index.
struct MapObject
{
    qint32 index = 0;
    qint32 prevOnBoard = 0;
    qint32 nextOnBoard = 0;
    qint32 prevFree = 0;
    qint32 nextFree = 0;
    bool isSegment = false;
    qint32 towardTail = 0;
    qint32 towardHead = 0;
    QList<qint32> turnQueue; // directions to take before following the segment ahead
    qint32 colour = 0;
    bool spiked = false;
    qint32 x = 0;
    qint32 y = 0;
    float rollAngle = 0.0f;
    float heading = 0.0f;
    qint32 direction = 0;
    bool moving = false;

    void occupy();       // free list -> end of the board list
    void release();      // board list -> end of the free list
    void becomeHead();   // the serpent grows by this ball, in front of its head
    void leaveSerpent(); // out of the serpent; the chain closes around it
};

class Map
{
    Q_DECLARE_TR_FUNCTIONS(Map)

public:
    Map();

    int mapWidth = 12;
    int mapHeight = 12;
    int cellCount = 144;
    int startX = 0;
    int startY = 0;
    int startDirection = 8;
    int reachableCells = 0;
    int freeCells = 0;
    int spawnDelay = 1000;
    int spawnJitter = 1000;
    QList<AppearingBall> appearingBalls; // newest first, so the last is the oldest
    int colourCount = 5;
    QList<int> nextColours; // a new ball takes the last one
    QVector<MapCell> cells; // empty while no game is set up
    int result = 0;         // 0 running, 1 puzzle won, -1 game lost
    QList<quint8> inputQueue;

    QVector<MapObject> boardObjects; // entry 0 is never used
    int poolSize = 0;
    int freeListHead = 0;
    int freeListTail = 0;
    int freeCount = 0;
    int boardListHead = 0;
    int boardListTail = 0;
    int boardCount = 0;

    bool hasBoard() const { return !cells.isEmpty(); }
    bool onBoard(int x, int y) const { return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight; }
    MapCell &cell(int x, int y) { return cells[x + y * mapWidth]; }
    const MapCell &cell(int x, int y) const { return cells[x + y * mapWidth]; }
    MapObject &object(int index) { return boardObjects[index]; }
    const MapObject &object(int index) const { return boardObjects[index]; }

    // The board's generator: 0 .. n - 1, n > 0.
    unsigned random(unsigned n);
    bool randomFreeCell(int &x, int &y);
    int placeBall(int x, int y, int colour, bool spiked, float rollAngle, float heading);
    void addShockRing(int delay);

    void start();
    void stop();

    bool update();
    void turn(quint8 code);
    bool step();
    void markMovers();
    void refillColours();

    void checkLines();
    QList<int> collectRun(int x, int y, int direction) const;
    bool addBlastNeighbour(int x, int y, QList<int> &balls) const;
    void explode(const QList<int> &balls, int stagger, bool small);
    void addScore(int count, int points);
    void setLevel(int level);
    bool crash();
    void ageEffects();

    // The game's sounds and HUD loads; a silent host until the game sets its own.
    // The map does not own the host.
    void setHost(BoardHost *host);
    BoardHost &host() const { return *boardHost; }

private:
    void updateAppearingBalls();
    void smashGrowingBall(const AppearingBall &ball);
    // Plays a board sound at `factor` times the game's sound volume.
    void playSound(BoardSound sound, float factor) const;

    BoardHost *boardHost;
};

extern Map gameMap;

// Exploded-ball count that ends Arcade level `level` - 1: g(1) = 0, g(k + 1) = g(k) x 1.5 + 10,
// at most the largest int.
int levelGoalFor(int level);

#endif
