// Setting up a new game, or a replay's playback, for the mode in gameMode.

#include "game/board/map.h"

#include "game/board/boardhost.h"
#include "game/board/puzzles.h"

namespace {
constexpr float angleUnit = 0.0062831854f;
}

// The cells and the pool must stand before a ball is placed, and the walls before the reachability
// search. Puzzle balls draw from the board's generator, so their order is part of a replay.
void Map::start()
{
    stop();
    boardHost->loadHudBackground(currentTheme);
    buildPuzzles();

    mapWidth = mapHeight = 12;
    cellCount = mapWidth * mapHeight;
    cells = QVector<MapCell>(cellCount);
    // With the rim's outward exits closed, code that tests an exit before moving, such as step()
    // and collectRun(), cannot leave the board.
    for (int x = 0; x < mapWidth; ++x) {
        cell(x, 0).exits &= ~4;
        cell(x, mapHeight - 1).exits &= ~8;
    }
    for (int y = 0; y < mapHeight; ++y) {
        cell(0, y).exits &= ~1;
        cell(mapWidth - 1, y).exits &= ~2;
    }

    boardListHead = boardListTail = boardCount = 0;
    serpentLength = serpentHead = serpentTail = 0;
    // 288 entries, of which entry 0 stays unused so that index 0 can mean none; 287 go on the free
    // list.
    poolSize = 2 * cellCount;
    boardObjects = QVector<MapObject>(poolSize);
    for (int i = 1; i < poolSize; ++i) {
        MapObject &o = boardObjects[i];
        o.index = i;
        o.prevFree = i - 1;
        o.nextFree = i + 1 < poolSize ? i + 1 : 0;
    }
    freeListHead = 1;
    freeListTail = poolSize - 1;
    freeCount = poolSize - 1;

    if (gameMode == PuzzleMode) {
        const Puzzle &p = puzzles.at(puzzleIndex);
        startX = p.startX;
        startY = p.startY;
        startDirection = p.startDirection;
        // A wall clears bits on its own cell alone; it blocks both ways only if the neighbour has
        // an entry too.
        for (const WallSegment &wall : p.walls) {
            if (onBoard(wall.x, wall.y))
                cell(wall.x, wall.y).exits &= quint8(~wall.side);
        }
        for (const BallSpec &ball : p.balls) {
            // Drawn in separate statements because C++ leaves the evaluation order of arguments
            // open; inside the call the two draws could swap.
            const unsigned a = random(1000);
            const unsigned b = random(1000);
            placeBall(ball.x, ball.y, ball.colour, ball.spiked, float(b) * angleUnit, float(a) * angleUnit);
        }
    } else {
        startX = 5;
        startY = 0;
        startDirection = 8;
    }

    // Breadth first from the start cell through open exits; balls do not stop it.
    reachableCells = 1;
    cell(startX, startY).unreachable = 0;
    QVector<int> work;
    work.reserve(cellCount);
    work.append(startX + startY * mapWidth);
    // The list is queue and visited record in one: each cell enters once, as x + y * 12, so 17 is
    // x 5, y 1.
    for (int next = 0; next < work.size(); ++next) {
        const int x = work.at(next) % mapWidth;
        const int y = work.at(next) / mapWidth;
        for (int bit = 1; bit <= 8; bit <<= 1) {
            if ((cell(x, y).exits & bit) == 0)
                continue;
            int nx = 0;
            int ny = 0;
            neighbourCell(x, y, bit, nx, ny);
            MapCell &c = cell(nx, ny);
            if (c.unreachable) {
                c.unreachable = 0;
                work.append(nx + ny * mapWidth);
                ++reachableCells;
            }
        }
    }
    freeCells = reachableCells;

    stepCount = gameTime = afterEndTime = 0;
    result = 0;
    shownScore = gameScore = 0;
    levelGoal = previousGoal = 0;
    progressValue = 0.0f;
    ballsExploded = 0;
    shownRaceClock = raceGoal = raceClock = 0;
    combosTotal = comboCount = comboTimer = 0;
    bonusPool = bonusTotal = 0;
    turnKeyHeld = false;
    spawnDelay = spawnJitter = 1000;

    steerDirection = startDirection;
    headAngle = directionAngle(startDirection);
    onlyMoversMove = false;
    serpentOffset = 0.0f;

    // The serpent starts as one ball, head and tail at once. refillColours() hands out colours
    // from 2 up, so its colour 1 cannot join a line with the balls that appear.
    const int tail = placeBall(startX, startY, 1, false, 0.0f, directionAngle(startDirection));
    MapObject &t = object(tail);
    t.isSegment = true;
    t.direction = steerDirection;
    t.moving = false;
    serpentHead = serpentTail = tail;

    stepInterval = 1000;
    stepDelay = 1000;
    serpentSpeed = 0.001f;
    speedTarget = 0.0f;
    colourCount = 5;
    crashPause = 0;

    if (gameMode == PuzzleMode) {
        previousGoal = 0;
        progressValue = 0.0f;
        levelGoal = puzzles.at(puzzleIndex).balls.size();
        livesLeft = 1;
        gameLevel = 1;
        HudMessage title;
        title.text = puzzles.at(puzzleIndex).name;
        hudMessages.push_back(title);
    } else {
        // Waits 1000 before it grows. Its colour is taken from nextColours then, so the list must
        // be filled by that time.
        AppearingBall first;
        first.timer = -1000;
        appearingBalls.prepend(first);
        refillColours();
        livesLeft = 3;
        setLevel(1);
        // Must follow setLevel(), which sets it to the goal: from 0 the shown clock climbs to the
        // real one.
        shownRaceClock = 0;
    }

    if (gameMode == RaceMode)
        boardHost->playLoop(BoardLoop::Rolling, -1.0f);
}
