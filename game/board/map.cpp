#include "game/board/map.h"

#include "game/board/boardhost.h"

#include <algorithm>
#include <cmath>
#include <limits>

Map gameMap;

namespace {
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
constexpr float inverseTwoPi = 0.15915494f;

BoardHost &silentHost()
{
    static BoardHost host;
    return host;
}
} // namespace

void neighbourCell(int x, int y, int direction, int &nx, int &ny)
{
    nx = x;
    ny = y;
    switch (direction) {
    case 1: nx = x - 1; break;
    case 2: nx = x + 1; break;
    case 4: ny = y - 1; break;
    case 8: ny = y + 1; break;
    default: break;
    }
}

int oppositeDirection(int direction)
{
    switch (direction) {
    case 1: return 2;
    case 2: return 1;
    case 4: return 8;
    case 8: return 4;
    default: return 0;
    }
}

float directionAngle(int direction)
{
    switch (direction) {
    case 1: return pi;
    case 4: return -1.5707964f;
    case 8: return 1.5707964f;
    default: return 0.0f;
    }
}

float approachAngle(float current, float target, float step)
{
    float d = target - current;
    d -= twoPi * std::trunc(d * inverseTwoPi);
    if (d < 0.0f)
        d += twoPi;
    if (d <= pi)
        return d < step ? target : current + step;
    return twoPi - d < step ? target : current - step;
}

int levelGoalFor(int level)
{
    // From g(47) on the goals no longer fit an int: they stay at the largest, out of reach.
    constexpr int largest = std::numeric_limits<int>::max();
    int goal = 0;
    for (int k = 1; k < level && goal < largest; ++k)
        goal = int(std::min(goal * 1.5 + 10, double(largest)));
    return goal;
}

Map::Map() : boardHost(&silentHost()) {}

void Map::setHost(BoardHost *host)
{
    boardHost = host ? host : &silentHost();
}

void Map::playSound(BoardSound sound, float factor) const
{
    boardHost->playSound(sound, factor * boardHost->soundVolume());
}

unsigned Map::random(unsigned n)
{
    // Exactly 32 bits: the sequence is part of every replay file.
    const quint32 seed = randomSeed;
    const quint32 r = seed % quint32(n);
    const quint32 t = (seed ^ 0x7a0fc373u) * (quint32(n) + 383u);
    randomSeed = (t << 16) | (t >> 16);
    return r;
}

bool Map::randomFreeCell(int &x, int &y)
{
    if (freeCells <= 0)
        return false;
    quint32 k = random(quint32(freeCells));
    for (int cy = 0; cy < mapHeight; ++cy) {
        for (int cx = 0; cx < mapWidth; ++cx) {
            const MapCell &c = cell(cx, cy);
            if (c.unreachable || !c.free)
                continue;
            if (k == 0) {
                x = cx;
                y = cy;
                return true;
            }
            --k;
        }
    }
    // A count that overstates the free cells finds none rather than a cell off the board.
    return false;
}

int Map::placeBall(int x, int y, int colour, bool spiked, float rollAngle, float heading)
{
    const int index = freeListHead;
    MapObject &o = object(index);
    o.occupy();
    o.spiked = spiked;
    o.isSegment = false;
    o.towardTail = 0;
    o.towardHead = 0;
    o.rollAngle = rollAngle;
    o.heading = heading;
    o.colour = colour;
    o.x = x;
    o.y = y;
    MapCell &c = cell(x, y);
    c.object = index;
    if (c.free) {
        c.free = 0;
        --freeCells;
    }
    return index;
}

void Map::addShockRing(int delay)
{
    const MapObject &head = object(serpentHead);
    ShockRing ring;
    ring.x = head.x;
    ring.y = head.y;
    ring.timer = -delay;
    shockRings.push_back(ring);
}

void Map::stop()
{
    if (!hasBoard())
        return;
    // The replay file stays open: the code that starts and leaves games owns it, and
    // the next-puzzle path records on through a stop.
    cells.clear();
    boardObjects.clear();
    poolSize = 0;
    freeListHead = freeListTail = freeCount = 0;
    boardListHead = boardListTail = boardCount = 0;
    appearingBalls.clear();
    nextColours.clear();
    explodingBalls.clear();
    splinters.clear();
    hudMessages.clear();
    shockRings.clear();
    inputQueue.clear();
    boardHost->stopLoop(BoardLoop::Rolling);
    // Leaving a Race from the pause menu must not leave the warning running in the menus.
    boardHost->stopLoop(BoardLoop::TimeWarning);
}

namespace {

// The pool keeps two lists of the same kind, doubly linked by pool index (0 ends a list): the
// objects on the board and the free ones. A list is told by its two links and its three ends.
struct PoolList
{
    qint32 MapObject::*prev;
    qint32 MapObject::*next;
    int Map::*head;
    int Map::*tail;
    int Map::*count;
};

const PoolList boardList{&MapObject::prevOnBoard, &MapObject::nextOnBoard, &Map::boardListHead,
                         &Map::boardListTail, &Map::boardCount};
const PoolList freeList{&MapObject::prevFree, &MapObject::nextFree, &Map::freeListHead,
                        &Map::freeListTail, &Map::freeCount};

void appendTo(const PoolList &list, Map &m, MapObject &o)
{
    if (m.*list.tail != 0) {
        m.object(m.*list.tail).*list.next = o.index;
        o.*list.prev = m.*list.tail;
    } else {
        m.*list.head = o.index;
    }
    o.*list.next = 0;
    m.*list.tail = o.index;
    ++(m.*list.count);
}

void unlinkFrom(const PoolList &list, Map &m, MapObject &o)
{
    if (o.*list.prev != 0)
        m.object(o.*list.prev).*list.next = o.*list.next;
    else
        m.*list.head = o.*list.next;
    if (o.*list.next != 0)
        m.object(o.*list.next).*list.prev = o.*list.prev;
    else
        m.*list.tail = o.*list.prev;
    --(m.*list.count);
    o.*list.prev = o.*list.next = 0;
}

} // namespace

void MapObject::occupy()
{
    appendTo(boardList, gameMap, *this);
    unlinkFrom(freeList, gameMap, *this);
}

void MapObject::release()
{
    unlinkFrom(boardList, gameMap, *this);
    appendTo(freeList, gameMap, *this);
}

void MapObject::becomeHead()
{
    Map &m = gameMap;
    isSegment = true;
    m.object(serpentHead).towardHead = index;
    towardTail = serpentHead;
    towardHead = 0;
    serpentHead = index;
    direction = steerDirection;
    moving = false;
    turnQueue.clear();
    ++serpentLength;
}

void MapObject::leaveSerpent()
{
    Map &m = gameMap;
    isSegment = false;
    if (towardHead == 0) {
        MapObject &next = m.object(towardTail);
        next.towardHead = 0;
        steerDirection = next.turnQueue.isEmpty() ? direction : next.turnQueue.first();
        next.turnQueue.clear();
        serpentHead = next.index;
    } else {
        m.object(towardHead).towardTail = towardTail;
        MapObject &behind = m.object(towardTail);
        behind.towardHead = towardHead;
        behind.turnQueue.append(direction);
        behind.turnQueue.append(turnQueue);
        turnQueue.clear();
    }
    --serpentLength;
}
