// The per-step update: timing, turns, the movement step and the appearing balls.

#include "game/board/map.h"

#include "game/board/boardhost.h"

#include <algorithm>

namespace {
constexpr float twoPi = 6.2831855f;
constexpr float angleUnit = 0.0062831854f; // 2 pi / 1000: random(1000) as an angle
constexpr float turnStep = 0.2f;           // radians per update for headings and the arrow
} // namespace

// One tick: timers, then queued input, growing balls, movement, and last the shown values and
// effects. Returns false without a board or when crash() ends the game; once result is set it only
// ages effects and returns true.
bool Map::update()
{
    if (!hasBoard())
        return false;

    // Level 1 gives 1000, level 4 gives 700, and no level goes below 200.
    stepInterval = 4000 / (gameLevel + 4) + 200;
    spawnDelay = spawnJitter = stepInterval;
    crashPause = std::max(crashPause - stepMs, 0);

    if (result != 0) {
        boardHost->stopLoop(BoardLoop::Rolling);
        boardHost->stopLoop(BoardLoop::TimeWarning);
        ageEffects();
        return true;
    }

    if (gameMode == RaceMode) {
        if (stepDelay == 0 && serpentSpeed != 0.0f) {
            const float pace = std::min(float(stepInterval) * serpentSpeed - 0.8f, 2.0f);
            boardHost->playLoop(BoardLoop::Rolling, std::min(2.0f * boardHost->soundVolume() * pace, 1.0f));
        } else {
            boardHost->pauseLoop(BoardLoop::Rolling);
        }
    }

    if (comboTimer != 0) {
        comboTimer = std::max(comboTimer - stepMs, 0);
        if (comboTimer == 0)
            comboCount = 0;
    }

    if (gameMode != PuzzleMode && bonusPool != 0)
        bonusPool = std::max(bonusPool - stepMs, 0);

    for (const quint8 code : qAsConst(inputQueue))
        turn(code);
    inputQueue.clear();

    if (gameMode != PuzzleMode && !onlyMoversMove)
        updateAppearingBalls();

    // A delay holds the serpent only when it sits on its cells; between cells it first finishes
    // the move, and segments closing a gap ignore the delay.
    const bool waiting = !onlyMoversMove && stepDelay != 0 && serpentOffset <= 0.0f;
    if (!waiting) {
        if (speedTarget != 0.0f)
            serpentSpeed = std::min(serpentSpeed * 1.1f, speedTarget);
        float advance = float(stepMs) * serpentSpeed;
        if (onlyMoversMove)
            advance = advance * 3.0f;
        // The part of the cell still to go, from 1 after a step down to 0.
        serpentOffset = serpentOffset - advance;
        for (int i = serpentHead; i != 0; i = object(i).towardTail) {
            MapObject &s = object(i);
            if (onlyMoversMove && !s.moving)
                continue;
            s.rollAngle = s.rollAngle + 2.0f * advance;
            if (s.rollAngle >= twoPi)
                s.rollAngle = s.rollAngle - twoPi;
        }
        if (serpentOffset <= 0.0f) {
            // checkLines() goes first because it can take balls out of the serpent and set
            // stepDelay; markMovers() then sees the changed chain, and the test below holds the
            // step back.
            checkLines();
            markMovers();
            if (stepDelay == 0 || onlyMoversMove) {
                if (!step())
                    return crash();
            }
        }
    }

    for (int i = serpentHead; i != 0; i = object(i).towardTail) {
        MapObject &s = object(i);
        s.heading = approachAngle(s.heading, directionAngle(s.direction), turnStep);
    }

    if (!onlyMoversMove && stepDelay != 0)
        stepDelay = std::max(stepDelay - stepMs, 0);

    headAngle = approachAngle(headAngle, directionAngle(steerDirection), turnStep);

    if (shownScore < gameScore)
        shownScore = std::min(shownScore + stepMs / 10, gameScore);

    if (gameMode == RaceMode) {
        raceClock -= stepMs;
        if (float(raceClock) / float(raceGoal) <= 0.25f)
            boardHost->playLoop(BoardLoop::TimeWarning, -1.0f);
        else
            boardHost->stopLoop(BoardLoop::TimeWarning);
        if (raceClock <= 0)
            return crash();
        const int stride = raceGoal * stepMs / 1000;
        if (shownRaceClock < raceClock)
            shownRaceClock = std::min(shownRaceClock + stride, raceClock);
        else if (shownRaceClock > raceClock)
            shownRaceClock = std::max(shownRaceClock - stride, raceClock);
    } else if (progressValue < float(ballsExploded)) {
        progressValue = std::min(progressValue + float(stepMs) * 0.01f, float(ballsExploded));
    }

    ageEffects();
    return true;
}

// Ages all timers, places at most one grown ball, then starts balls whose delay is over. Timers
// are capped at ballGrowMs so that the equality test cannot be jumped over.
void Map::updateAppearingBalls()
{
    for (AppearingBall &ball : appearingBalls)
        ball.timer = std::min(ball.timer + stepMs, ballGrowMs);

    if (!appearingBalls.isEmpty() && appearingBalls.last().timer == ballGrowMs) {
        const AppearingBall ball = appearingBalls.takeLast();
        placeBall(ball.x, ball.y, ball.colour, ball.spiked, ball.rollAngle, ball.heading);
    }

    int started = 0;
    for (AppearingBall &ball : appearingBalls) {
        // The window 0 to 9 means the delay has just ended. By the next update the timer must be
        // past 9, or the ball would claim a second cell.
        if (ball.timer < 0 || ball.timer > 9)
            continue;
        int x = 0;
        int y = 0;
        if (!randomFreeCell(x, y)) {
            ball.timer = -1; // no room: try again at the next update
            continue;
        }
        MapCell &c = cell(x, y);
        c.free = 0;
        --freeCells;
        ball.x = x;
        ball.y = y;
        ball.colour = nextColours.last();
        // 10 in 100 at level 1, 10 in 70 at level 2, and 10 in 40 past level 60.
        ball.spiked = random(unsigned(60 / gameLevel + 40)) < 10;
        ball.rollAngle = float(random(1000)) * angleUnit;
        ball.heading = float(random(1000)) * angleUnit;
        nextColours.removeLast();
        refillColours();
        ++started;
    }

    // One new wait for each ball started, added after the loop because prepending would upset its
    // iterators. At level 1 the delay is 1000 to 1999.
    for (int i = 0; i < started; ++i) {
        AppearingBall queued;
        queued.timer = -(spawnDelay + int(random(unsigned(spawnJitter))));
        appearingBalls.prepend(queued);
    }
}

void Map::refillColours()
{
    while (nextColours.size() < 3)
        nextColours.append(int(random(unsigned(colourCount))) + 2);
}

// Only notes the wish: step() applies the direction and, once the key is up, the base speed. A new
// direction steers, while repeating the current one cuts a pending delay short or speeds the
// serpent up.
void Map::turn(quint8 code)
{
    if ((code & 15) == 0) {
        turnKeyHeld = false; // any release: the serpent falls back to its base speed
        return;
    }
    turnKeyHeld = true;
    if (code == steerDirection) {
        if (crashPause != 0 || onlyMoversMove)
            return;
        if (stepDelay != 0) {
            stepDelay = 0;
        } else {
            const float c = gameMode == RaceMode ? 4.0f : 3.0f;
            const float base = 1.0f / float(stepInterval);
            // At stepInterval 1000 outside Race this is 0.003; at 400 the 0.0075 is capped at
            // 0.006.
            speedTarget = std::max(base, std::min(c / float(stepInterval), 0.006f));
        }
        return;
    }
    // Against the head's own last move, not the steering: two quick turns within one
    // cell must not fold the serpent back into itself.
    const MapObject &head = object(serpentHead);
    // A serpent of one ball may turn straight back.
    if (code == oppositeDirection(head.direction) && head.towardTail != 0)
        return;
    playSound(BoardSound::Move, 0.3f);
    steerDirection = code;
}

// Leaves a hidden record and 20 small splinters; their timer of 50 means no wait. The caller must
// take the ball off appearingBalls.
void Map::smashGrowingBall(const AppearingBall &ball)
{
    ExplodingBall smashed;
    smashed.x = ball.x;
    smashed.y = ball.y;
    smashed.timer = 0;
    smashed.hidden = true;
    explodingBalls.push_back(smashed);
    const int sx = int((float(ball.x) + 0.5f) * cellSize);
    const int sy = int((float(ball.y) + 0.5f) * cellSize);
    for (int i = 0; i < 20; ++i)
        splinters.push_back(Splinter(sx, sy, 50, ball.colour, true));
    playSound(BoardSound::Chpok, 1.0f);
}

// Starts the move to the next cells. False sends update() to crash(), which also closes a solved
// puzzle.
bool Map::step()
{
    if (gameMode == PuzzleMode) {
        if (livesLeft == 0) {
            result = -1;
            return false;
        }
        if (boardCount == 1) {
            result = 1;
            return false;
        }
    } else if (livesLeft == 0) {
        result = -1;
        return false;
    }

    if (!turnKeyHeld) {
        if (gameMode == RaceMode && speedTarget != 0.0f)
            playSound(BoardSound::Slowdown, 0.3f);
        speedTarget = 0.0f;
        serpentSpeed = 1.0f / float(stepInterval);
    }

    if (!onlyMoversMove) {
        MapObject &head = object(serpentHead);
        if ((cell(head.x, head.y).exits & steerDirection) == 0) {
            // Arcade waits another stepInterval at the wall; the other modes crash.
            if (gameMode == ArcadeMode) {
                stepDelay = stepInterval;
                serpentOffset = 0.0f;
                return true;
            }
            return false;
        }
        int nx = 0;
        int ny = 0;
        neighbourCell(head.x, head.y, steerDirection, nx, ny);
        const MapCell &ahead = cell(nx, ny);
        if (ahead.object != 0) {
            MapObject &ball = object(ahead.object);
            // Tested before anything moves, so even a last segment about to leave the cell counts
            // as a hit.
            if (ball.isSegment || ball.spiked)
                return false;
            // The ball in front joins as the new head, and no segment moves in this step.
            ball.becomeHead();
            stepDelay = stepInterval;
            serpentOffset = 0.0f;
            playSound(BoardSound::StoneHit, 1.0f);
            addShockRing(0);
            return true;
        }
        for (auto it = appearingBalls.begin(); it != appearingBalls.end(); ++it) {
            if (it->timer >= 0 && it->x == nx && it->y == ny) {
                smashGrowingBall(*it);
                appearingBalls.erase(it);
                break; // the cell stays claimed; the head moves into it
            }
        }
    }

    serpentOffset = 1.0f;

    // From the tail, so each segment takes the direction its predecessor had last step.
    for (int i = serpentTail; i != 0; i = object(i).towardHead) {
        MapObject &s = object(i);
        if (onlyMoversMove && !s.moving)
            continue;
        if (i == serpentHead) {
            s.direction = steerDirection;
            continue;
        }
        const MapObject &ahead = object(s.towardHead);
        // A queue lets a segment behind a gap retrace the path of the one ahead. With queue 2 and
        // the one ahead moving 8, it becomes 2, 8; the segment takes 2 and keeps 8. It empties
        // only when the one ahead stands still, and the gap is closed.
        if (s.turnQueue.isEmpty()) {
            s.direction = ahead.direction;
        } else {
            if (ahead.moving)
                s.turnQueue.append(ahead.direction);
            s.direction = s.turnQueue.takeFirst();
            if (s.turnQueue.isEmpty())
                playSound(BoardSound::StoneHit, 1.0f);
        }
    }

    // From the head, so every cell is left before the next segment enters it.
    for (int i = serpentHead; i != 0; i = object(i).towardTail) {
        MapObject &s = object(i);
        if (onlyMoversMove && !s.moving)
            continue;
        MapCell &from = cell(s.x, s.y);
        from.object = 0;
        if (!from.free) {
            from.free = 1;
            ++freeCells;
        }
        // The position goes in by value and comes back by reference, so the old x and y are both
        // read before being overwritten.
        neighbourCell(s.x, s.y, s.direction, s.x, s.y);
        MapCell &to = cell(s.x, s.y);
        to.object = i;
        // A smashed growing ball leaves its cell claimed, so it must not be counted off again.
        if (to.free) {
            to.free = 0;
            --freeCells;
        }
    }
    return true;
}

// Going from the head, one pass carries the flag down the chain: if the third segment has a queue,
// it and all behind it move, while those before it wait.
void Map::markMovers()
{
    onlyMoversMove = false;
    for (int i = serpentHead; i != 0; i = object(i).towardTail) {
        MapObject &s = object(i);
        s.moving = i != serpentHead && (!s.turnQueue.isEmpty() || object(s.towardHead).moving);
        if (s.moving)
            onlyMoversMove = true;
    }
}
