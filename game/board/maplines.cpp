// Lines, blasts, explosions, scoring, levels, lives and the crash.

#include "game/board/map.h"

#include "game/board/boardhost.h"

#include <algorithm>
#include <limits>

namespace {
constexpr float twoPi = 6.2831855f;

// Blast order around a spiked ball: the row below, the row itself, the row above.
const int blastOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// A Race can go on for as many levels as the player lasts, and each level's goal is half as
// big again as the one before: the pool, the score and the bonus total stop at the largest
// int instead of overflowing, which would let two builds replay the same game differently.
int saturated(qint64 v)
{
    return int(std::min<qint64>(v, std::numeric_limits<int>::max()));
}

// Keeps the first place an index was given. Place matters: explode() turns it into the delay of
// the burst, and a duplicate would release the same ball twice.
void appendMissing(QList<int> &to, const QList<int> &from)
{
    for (const int index : from) {
        if (!to.contains(index))
            to.append(index);
    }
}
} // namespace

// Walks from the cell and gathers balls of its colour until a wall, an empty cell or another
// colour stops it. The starting ball is not in the result. start() closes the exits along the rim,
// so testing the exit before each move also keeps the walk on the board.
QList<int> Map::collectRun(int x, int y, int direction) const
{
    QList<int> run;
    if ((cell(x, y).exits & direction) == 0)
        return run;
    const int colour = object(cell(x, y).object).colour;
    int cx = x;
    int cy = y;
    for (;;) {
        neighbourCell(cx, cy, direction, cx, cy);
        const MapCell &c = cell(cx, cy);
        if (c.object == 0 || object(c.object).colour != colour)
            break;
        run.append(c.object);
        if ((c.exits & direction) == 0)
            break;
    }
    return run;
}

bool Map::addBlastNeighbour(int x, int y, QList<int> &balls) const
{
    // A blast reaches across walls, but never past the board's edge.
    if (!onBoard(x, y))
        return false;
    const int index = cell(x, y).object;
    // Colour 1, which start() gives the serpent's first ball, is never blasted. A ball already
    // listed gives false, which lets the loop in checkLines() come to an end.
    if (index == 0 || object(index).colour == 1 || balls.contains(index))
        return false;
    balls.append(index);
    return true;
}

// Runs when update() finds the serpent squarely on its cells. It looks only along rows and columns
// through a segment, so a line of loose balls alone does not burst.
void Map::checkLines()
{
    QList<int> balls;
    for (int i = serpentHead; i != 0; i = object(i).towardTail) {
        if (balls.contains(i))
            continue;
        const MapObject &s = object(i);
        const QList<int> left = collectRun(s.x, s.y, 1);
        const QList<int> right = collectRun(s.x, s.y, 2);
        const QList<int> down = collectRun(s.x, s.y, 4);
        const QList<int> up = collectRun(s.x, s.y, 8);
        // The segment itself is not in the runs, so two others make three: one left and one right
        // will do, one left and one above will not.
        const bool row = left.size() + right.size() >= 2;
        const bool column = down.size() + up.size() >= 2;
        if (row || column)
            balls.append(i);
        if (row) {
            appendMissing(balls, left);
            appendMissing(balls, right);
        }
        if (column) {
            appendMissing(balls, down);
            appendMissing(balls, up);
        }
    }
    if (balls.isEmpty())
        return;

    // Each pass adds one neighbour of the first spiked ball that still has one, so the
    // list keeps the order in which the blasts reach the balls.
    for (bool added = true; added;) {
        added = false;
        for (int k = 0; k < balls.size() && !added; ++k) {
            const MapObject &o = object(balls.at(k));
            if (!o.spiked)
                continue;
            for (const auto &offset : blastOffsets) {
                if (addBlastNeighbour(o.x + offset[0], o.y + offset[1], balls)) {
                    added = true;
                    break;
                }
            }
        }
    }

    const int n = balls.size();
    bool spiked = false;
    for (const int index : qAsConst(balls))
        spiked = spiked || object(index).spiked;
    // n is at least 3 here: 3 balls give 30, 4 give 50 and 5 give 80, before the combo factor.
    const int base = 30 + 5 * n * (n - 3);

    const int level0 = gameLevel;
    addScore(n, (comboCount + 1) * base);
    // addScore() posts its own message when the level rises, so the points or combo text is shown
    // only if it did not.
    if (gameLevel == level0) {
        HudMessage message;
        message.text = comboTimer != 0 ? tr("Combo x %1").arg(comboCount + 1) : tr("+ %1").arg(base);
        hudMessages.push_back(message);
    }
    if (comboTimer != 0) {
        playSound(BoardSound::Combo, 1.0f);
        ++combosTotal;
    }
    // Added to what is left, so quick lines stretch the combo. update() counts this down and
    // clears comboCount at 0; a second line before then scores double.
    comboTimer += 2000;
    ++comboCount;

    explode(balls, 50, true);
    // Holds the next step back while the balls burst: with n = 3 and stepInterval 1000 the wait is
    // 2 x (75 + 1000) = 2150. Segments closing a gap move regardless.
    stepDelay = 2 * (25 * n + stepInterval);
    if (spiked)
        playSound(BoardSound::Explosion2, 1.5f);
    else
        playSound(BoardSound::Explosion, 1.0f);
    addShockRing(50 * n);
}

// Turns balls into burst records and splinters, then frees their cells and pool entries. Each ball
// takes one draw from the board's generator in list order, so reordering the list changes a
// replay.
void Map::explode(const QList<int> &balls, int stagger, bool small)
{
    for (int k = 0; k < balls.size(); ++k) {
        MapObject &o = object(balls.at(k));
        // The third ball at stagger 50 waits 100 to 199; ageEffects() counts the negated delay up
        // to 0.
        const int delay = k * stagger + int(random(100));

        ExplodingBall burst;
        burst.x = o.x;
        burst.y = o.y;
        burst.timer = -delay;
        burst.hidden = false;
        burst.colour = o.colour;
        burst.rollAngle = o.rollAngle;
        burst.heading = o.heading;
        burst.spiked = o.spiked;
        explodingBalls.push_back(burst);

        const int sx = int((float(o.x) + 0.5f) * cellSize);
        const int sy = int((float(o.y) + 0.5f) * cellSize);
        for (int i = 0; i < 15; ++i)
            splinters.push_back(Splinter(sx, sy, -delay, o.colour, small));

        if (o.isSegment)
            o.leaveSerpent();
        MapCell &c = cell(o.x, o.y);
        c.object = 0;
        // A cell is counted into freeCells only when it was taken, so none is counted twice.
        if (!c.free) {
            c.free = 1;
            ++freeCells;
        }
        o.release();
    }
}

void Map::addScore(int count, int points)
{
    // Kept to count the ten thousands crossed: going from 9900 to 10200 earns one life.
    const int old = gameScore;
    gameScore = saturated(qint64(gameScore) + points);
    // A puzzle has its one life only: a life won here would let a cleared board crash
    // on into "the game goes on".
    if (gameMode != PuzzleMode)
        livesLeft += gameScore / 10000 - old / 10000;
    if (gameMode == RaceMode)
        raceClock += 3000 * count;
    else
        ballsExploded += count;
    if (gameMode == PuzzleMode) {
        gameLevel = 1;
        return;
    }

    const int level0 = gameLevel;
    int bonus = 0;
    auto takeBonus = [&bonus]() {
        if (bonusPool != 0) {
            bonusTotal = saturated(qint64(bonusTotal) + bonusPool);
            bonus += bonusPool / 100;
            gameScore = saturated(qint64(gameScore) + bonusPool / 100);
        }
    };
    if (gameMode == ArcadeMode) {
        // A big blast can pass more than one goal. setLevel() raises levelGoal each round, which
        // ends the loop, and refills the pool, so each level passed pays its own bonus.
        while (ballsExploded >= levelGoal) {
            takeBonus();
            setLevel(gameLevel + 1);
        }
    } else if (raceClock >= raceGoal) {
        takeBonus();
        setLevel(gameLevel + 1);
    }

    if (gameLevel != level0) {
        HudMessage message;
        message.text = bonus != 0 ? tr("Level %1 - Time bonus + %2").arg(gameLevel).arg(bonus)
                                  : tr("Level %1").arg(gameLevel);
        hudMessages.push_back(message);
        playSound(BoardSound::Pamm, 1.0f);
    }
}

void Map::setLevel(int level)
{
    gameLevel = level;
    previousGoal = levelGoalFor(level);
    levelGoal = levelGoalFor(level + 1);
    if (gameMode == ArcadeMode) {
        progressValue = float(previousGoal);
    } else {
        // Level 2 asks for 120000 and starts the clock at 60000; update() slides the shown clock
        // from the goal down to the real value.
        raceGoal = shownRaceClock = (level + 1) * 40000;
        raceClock = raceGoal / 2;
    }
    bonusPool = saturated((qint64(levelGoal) + 5) * 2000);
}

// Takes a life and bursts the balls not of colour 1. Returns true when the game goes on and false
// when it is over; result stays 1 if step() found the puzzle solved.
bool Map::crash()
{
    if (livesLeft > 0)
        --livesLeft;
    crashPause = 500;
    serpentOffset = 0.0f;

    // Ring by ring from the centre, each square's new balls column by column.
    QList<int> balls;
    // On 12 x 12 the squares run from 5..6 out to 0..11. One pair of bounds serves both axes, so
    // the board must be square; contains() skips balls from the inner squares.
    for (int lo = mapWidth / 2 - 1, hi = mapWidth / 2; hi - mapWidth / 2 < mapWidth / 2; --lo, ++hi) {
        for (int x = lo; x <= hi; ++x) {
            for (int y = lo; y <= hi; ++y) {
                const int index = cell(x, y).object;
                if (index != 0 && object(index).colour != 1 && !balls.contains(index))
                    balls.append(index);
            }
        }
    }

    // Growing balls burst; their cells stay claimed until the serpent passes over them.
    for (auto it = appearingBalls.begin(); it != appearingBalls.end();) {
        if (it->timer >= 0) {
            smashGrowingBall(*it);
            it = appearingBalls.erase(it);
        } else {
            ++it;
        }
    }

    explode(balls, 30, false);
    const int n = balls.size();

    // A cleared puzzle ends here even if a life were somehow left.
    if (livesLeft > 0 && result != 1) {
        const MapObject &tail = object(serpentHead);
        // Turns the serpent back from the rim it faces, or the next step would run into the same
        // edge. Only the rim is checked, not inner walls.
        if (tail.x == 0 && steerDirection == 1)
            steerDirection = 2;
        if (tail.x == mapWidth - 1 && steerDirection == 2)
            steerDirection = 1;
        if (tail.y == 0 && steerDirection == 4)
            steerDirection = 8;
        if (tail.y == mapHeight - 1 && steerDirection == 8)
            steerDirection = 4;
        stepDelay = 2 * (15 * n + stepInterval);
        if (gameMode == RaceMode)
            raceClock = raceGoal / 2;
        addShockRing(30 * n);
        return true;
    }

    if (result != 1)
        result = -1;
    playSound(result == 1 ? BoardSound::Pamm : BoardSound::Loose, 1.0f);
    return false;
}

// Moves every effect on by stepMs. Negative timers are delays still running, so a splinter flies
// only from 0 on.
void Map::ageEffects()
{
    for (auto it = explodingBalls.begin(); it != explodingBalls.end();) {
        it->timer += stepMs;
        if (it->timer >= (it->hidden ? 1500 : 750))
            it = explodingBalls.erase(it);
        else
            ++it;
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < splinters.size(); ++i) {
        Splinter s = splinters[i];
        const bool waited = s.timer < 0;
        s.timer += stepMs;
        if (s.timer >= 0) {
            // Limits the sound to the update in which the fragment starts to fly, and then to one
            // in ten of kind 3, a kind only large bursts make.
            if (waited && s.kind == 3 && cosmeticRandom() % 10 == 0) {
                static const BoardSound hlops[3] = {BoardSound::Hlop0, BoardSound::Hlop1, BoardSound::Hlop2};
                playSound(hlops[cosmeticRandom() % 3], 1.0f);
            }
            s.x = s.x + float(stepMs) * s.vx;
            s.y = s.y + float(stepMs) * s.vy;
            s.vy = s.vy - 0.04f;
            s.angle = s.angle + float(stepMs) * s.spin;
            if (s.angle >= twoPi)
                s.angle = s.angle - twoPi;
            else if (s.angle < 0.0f)
                s.angle = s.angle + twoPi;
            if (s.y < -100.0f)
                continue;
        }
        splinters[kept++] = s;
    }
    splinters.resize(kept);

    for (auto it = hudMessages.begin(); it != hudMessages.end();) {
        it->age += stepMs;
        if (it->age >= 2000)
            it = hudMessages.erase(it);
        else
            ++it;
    }
    for (auto it = shockRings.begin(); it != shockRings.end();) {
        it->timer += stepMs;
        if (it->timer >= 600)
            it = shockRings.erase(it);
        else
            ++it;
    }
}
