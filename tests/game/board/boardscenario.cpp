/*
 * Builds small boards on the global gameMap, steps them, and checks that the map's linked lists,
 * cells and counters agree. A scenario starts a game, strips it to the tail ball, then adds
 * segments, walls or growing balls before running updates. The helpers edit cells and counters
 * directly, so each one that takes or frees a cell must also adjust freeCells, or the invariant
 * check reports a mismatch. Game state such as the mode, the serpent's ends and the race clock
 * lives in globals, which is why starting a game resets them first.
 */
#include "tests/game/board/boardscenario.h"

#include <sstream>

int RecordingHost::count(BoardSound sound) const
{
    int n = 0;
    for (const auto &entry : sounds)
        n += entry.first == sound ? 1 : 0;
    return n;
}

char RecordingHost::lastLoopEvent(BoardLoop loop) const
{
    for (auto it = loopEvents.rbegin(); it != loopEvents.rend(); ++it) {
        if (it->first == loop)
            return it->second;
    }
    return 0;
}

void startGame(int mode, quint32 seed)
{
    // The old game is stopped before the globals change, and the mode and seed are in place before
    // start() runs.
    gameMap.stop();
    gameMode = mode;
    puzzleIndex = 0;
    currentTheme = 0;
    randomSeed = seed;
    gameMap.start();
}

void startBare(int mode, int x, int y, int direction)
{
    // A Puzzle board is started as Arcade and only then switched over, so start() never runs in
    // Puzzle mode. The counters below are therefore set by hand.
    startGame(mode == PuzzleMode ? ArcadeMode : mode);
    gameMode = mode;
    if (mode == PuzzleMode) {
        livesLeft = 1;
        bonusPool = 0;
        levelGoal = 0;
        raceGoal = raceClock = shownRaceClock = 0;
    }
    gameMap.appearingBalls.clear();
    MapObject &tail = gameMap.object(serpentTail);
    MapCell &from = gameMap.cell(tail.x, tail.y);
    // The old cell is emptied before the new one is filled, so the result also holds when both are
    // the same cell. One freed and one taken leave freeCells unchanged, provided the target was
    // free.
    from.object = 0;
    from.free = 1;
    ++gameMap.freeCells;
    tail.x = x;
    tail.y = y;
    tail.direction = direction;
    MapCell &to = gameMap.cell(x, y);
    to.object = tail.index;
    to.free = 0;
    --gameMap.freeCells;
    // Both directions follow the tail's own, so the first step goes straight on instead of
    // turning.
    steerDirection = direction;
    gameMap.startDirection = direction;
    stepDelay = 0;
}

void growSerpent(const QList<QPair<int, int>> &segments)
{
    for (const auto &segment : segments) {
        // Looked up anew in each round, because the ball laid in the previous round is now the
        // head. The last pair in the list thus ends up as the head.
        const MapObject &head = gameMap.object(serpentHead);
        int nx = 0;
        int ny = 0;
        neighbourCell(head.x, head.y, segment.first, nx, ny);
        steerDirection = segment.first;
        const int index = gameMap.placeBall(nx, ny, segment.second, false, 0.0f, 0.0f);
        gameMap.object(index).becomeHead();
    }
}

void addWall(int x, int y, int direction)
{
    int nx = 0;
    int ny = 0;
    neighbourCell(x, y, direction, nx, ny);
    // Exits are a bit mask with one bit per direction; clearing bit 4 of 15 leaves 11. Both cells
    // are changed, since clearing one side alone would block the way in one direction only.
    gameMap.cell(x, y).exits &= quint8(~direction);
    gameMap.cell(nx, ny).exits &= quint8(~oppositeDirection(direction));
}

void addGrowingBall(int x, int y, int colour, int timer)
{
    AppearingBall ball;
    ball.x = x;
    ball.y = y;
    ball.colour = colour;
    ball.timer = timer;
    // Not free yet holding no object is how a claimed cell looks. The cell must be free
    // beforehand, or freeCells drops one too low.
    gameMap.cell(x, y).free = 0;
    --gameMap.freeCells;
    gameMap.appearingBalls.append(ball);
}

int runUntilMove(int limit)
{
    for (int n = 1; n <= limit; ++n) {
        if (!gameMap.update())
            return -1;
        // A nonzero result also ends the game here, even when update() itself returned true.
        if (gameMap.result != 0)
            return -1;
        // An offset of exactly 1 marks a new step, but not while only the movers move.
        if (serpentOffset == 1.0f && !onlyMoversMove)
            return n;
    }
    return -1;
}

bool runUpdates(int count)
{
    for (int i = 0; i < count; ++i) {
        if (!gameMap.update())
            return false;
    }
    return true;
}

void climbRaceLevels(int level, const std::function<void()> &atLevel)
{
    startGame(RaceMode);
    while (gameLevel < level) {
        // Rounds up to whole balls of 3000 each: 7000 left gives 9999 / 3000 = 3, and 6000 left
        // gives 8999 / 3000 = 2. Goal and clock are read again for every level.
        const int balls = (raceGoal - raceClock + 2999) / 3000;
        gameMap.addScore(balls, 30);
        if (atLevel)
            atLevel();
    }
}

std::vector<std::pair<int, int>> serpentCells()
{
    std::vector<std::pair<int, int>> cells;
    // Index 0 is no object and ends the chain.
    for (int i = serpentHead; i != 0; i = gameMap.object(i).towardTail)
        cells.push_back({gameMap.object(i).x, gameMap.object(i).y});
    return cells;
}

// Collects findings in one string instead of stopping at the first. Only a list index outside the
// pool returns early, as it cannot be followed.
std::string boardInvariantError()
{
    const Map &m = gameMap;
    std::ostringstream out;
    if (!m.hasBoard())
        return std::string();
    if (m.freeCount + m.boardCount != 287)
        out << "pool counts " << m.freeCount << " + " << m.boardCount << " != 287; ";

    // Marks by pool index: bit 1 for the board list, bit 2 for the free list. The storage is kept
    // between calls and wiped here each time.
    static std::vector<int> seen;
    seen.assign(m.boardObjects.size(), 0);
    int n = 0;
    int prev = 0;
    // The cap ends a list that loops back on itself; it then shows up as length 301, more than the
    // 287 entries expected in both lists together.
    for (int i = m.boardListHead; i != 0 && n <= 300; i = m.object(i).nextOnBoard, ++n) {
        if (i < 1 || i >= m.poolSize) {
            out << "board list index " << i << " out of the pool; ";
            return out.str();
        }
        if (m.object(i).prevOnBoard != prev)
            out << "board list back link of " << i << "; ";
        seen[i] |= 1;
        prev = i;
        const MapObject &o = m.object(i);
        if (!m.onBoard(o.x, o.y))
            out << "object " << i << " off the board; ";
        else if (m.cell(o.x, o.y).object != i)
            out << "object " << i << " not on its cell " << o.x << "," << o.y << "; ";
        else if (m.cell(o.x, o.y).free)
            out << "occupied cell " << o.x << "," << o.y << " marked free; ";
    }
    if (n != m.boardCount || prev != m.boardListTail)
        out << "board list length " << n << " vs " << m.boardCount << "; ";
    n = 0;
    prev = 0;
    for (int i = m.freeListHead; i != 0 && n <= 300; i = m.object(i).nextFree, ++n) {
        if (i < 1 || i >= m.poolSize) {
            out << "free list index " << i << " out of the pool; ";
            return out.str();
        }
        if (m.object(i).prevFree != prev)
            out << "free list back link of " << i << "; ";
        seen[i] |= 2;
        prev = i;
    }
    if (n != m.freeCount || prev != m.freeListTail)
        out << "free list length " << n << " vs " << m.freeCount << "; ";
    // Every entry must be in exactly one list. The number printed is the mask: 0 means neither
    // list and 3 means both.
    for (int i = 1; i < m.poolSize; ++i) {
        if (seen[i] != 1 && seen[i] != 2)
            out << "pool entry " << i << " in " << seen[i] << " lists; ";
    }

    int freeReachable = 0;
    int claimed = 0;
    for (int y = 0; y < m.mapHeight; ++y) {
        for (int x = 0; x < m.mapWidth; ++x) {
            const MapCell &c = m.cell(x, y);
            if (c.object != 0 && (seen[c.object] & 1) == 0)
                out << "cell " << x << "," << y << " holds a free object; ";
            if (c.object != 0 && (m.object(c.object).x != x || m.object(c.object).y != y))
                out << "cell " << x << "," << y << " and its object disagree; ";
            if (!c.unreachable && c.free)
                ++freeReachable;
            // Unreachable cells are counted here too, so there may be more claimed cells than
            // growing balls. Only too few is reported below.
            if (c.object == 0 && !c.free)
                ++claimed;
        }
    }
    if (gameMode != PuzzleMode && freeReachable != m.freeCells)
        out << "freeCells " << m.freeCells << " but " << freeReachable << " free cells; ";
    int growing = 0;
    for (const AppearingBall &ball : m.appearingBalls) {
        // A negative timer means the ball is not counted as growing, so it needs no claimed cell.
        if (ball.timer < 0)
            continue;
        ++growing;
        const MapCell &c = m.cell(ball.x, ball.y);
        if (c.object != 0 || c.free)
            out << "growing ball on an unclaimed cell " << ball.x << "," << ball.y << "; ";
    }
    if (claimed < growing)
        out << claimed << " claimed cells for " << growing << " growing balls; ";

    n = 0;
    int last = 0;
    for (int i = serpentHead; i != 0 && n <= 300; i = m.object(i).towardTail, ++n) {
        const MapObject &s = m.object(i);
        if (!s.isSegment || (seen[i] & 1) == 0)
            out << "chain member " << i << " is not a segment on the board; ";
        if (s.towardHead != last)
            out << "chain back link of " << i << "; ";
        last = i;
    }
    // The tail ball is in the chain but not in the length: a bare tail is a chain of 1 for length
    // 0.
    if (n != serpentLength + 1)
        out << "chain of " << n << " for length " << serpentLength << "; ";
    if (last != serpentTail)
        out << "chain does not end at the tail; ";
    const MapObject &tail = m.object(serpentTail);
    if (tail.colour != 1 || tail.towardTail != 0)
        out << "the tail is not the black end ball; ";
    // Counted over the whole board rather than the chain, so a stray black ball or a segment cut
    // off from the chain is noticed.
    int black = 0;
    int segments = 0;
    for (int i = m.boardListHead; i != 0; i = m.object(i).nextOnBoard) {
        black += m.object(i).colour == 1 ? 1 : 0;
        segments += m.object(i).isSegment ? 1 : 0;
        if (m.object(i).colour < 1 || m.object(i).colour > 6)
            out << "colour " << m.object(i).colour << "; ";
    }
    if (black != 1)
        out << black << " black balls; ";
    if (segments != serpentLength + 1)
        out << segments << " segments for length " << serpentLength << "; ";
    return out.str();
}
