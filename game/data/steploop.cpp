#include "game/data/steploop.h"

#include "game/board/gamestate.h"
#include "game/board/map.h"
#include "game/data/replay.h"

#include <algorithm>

quint8 arrowKeyCode(int key, bool pressed)
{
    quint8 code = 0;
    switch (key) {
    case Qt::Key_Left: code = 1; break;
    case Qt::Key_Right: code = 2; break;
    case Qt::Key_Down: code = 4; break;
    case Qt::Key_Up: code = 8; break;
    default: return 0;
    }
    return pressed ? code : quint8(code << 4);
}

bool queueInputCode(quint8 code)
{
    if (gameMap.inputQueue.size() >= maxQueuedCodes)
        return false;
    gameMap.inputQueue.append(code);
    return true;
}

void StepLoop::begin()
{
    pendingMs = 0;
    replaySpeed = 1.0f;
}

int StepLoop::advance(qint64 dt, const std::function<bool()> &step)
{
    // A stall (a dragged window, a clock that jumped back) counts as one step: the game
    // never races to catch up.
    if (dt > longestFrameMs || dt < 0)
        dt = stepMs;
    // At speed 1 the sum stays a whole number of milliseconds, exactly as the game recorded it.
    // Once the replay has ended its effects run at the wall clock's pace, as a game's do.
    const double factor = replayPlaying && gameRunning() ? double(replaySpeed) : 1.0;
    pendingMs += double(dt) * factor;
    int ran = 0;
    while (pendingMs >= stepMs) {
        if (!step()) {
            pendingMs = std::min(pendingMs, double(stepMs));
            return ran;
        }
        pendingMs -= stepMs;
        ++ran;
    }
    return ran;
}

void StepLoop::faster()
{
    replaySpeed = qMin(replaySpeed * 1.5f, maxReplaySpeed);
}

void StepLoop::slower()
{
    replaySpeed = qMax(replaySpeed * 0.6666667f, minReplaySpeed);
}

bool StepLoop::gameRunning()
{
    return gameMap.result == 0 && (!replayPlaying || replayFile);
}

StepLoop::Outcome StepLoop::runStep()
{
    // The clock stops when the game ends or the replay runs out, and the score keeps its time:
    // the steps after that only play the board's effects out behind the end dialog, which may
    // stay open for weeks.
    if (gameRunning()) {
        stepCount += 1;
        gameTime += stepMs;
    } else {
        afterEndTime = (afterEndTime + stepMs) % effectPeriodMs;
        if (replayPlaying) {
            // Nothing more is read; a replay cut short leaves its serpent where it stands.
            if (gameMap.result != 0)
                gameMap.update();
            else
                gameMap.ageEffects();
            return Over;
        }
    }
    if (!replayPlaying) {
        // What the board sees is exactly what the file holds.
        dropRepeatedCodes(gameMap.inputQueue);
        writeStepRecord(gameMap.inputQueue);
    } else if (!readStepRecord(gameMap.inputQueue)) {
        replayClose();
        return ReplayEnded;
    }
    if (gameMap.update())
        return Running;
    replayClose();
    return GameEnded;
}
