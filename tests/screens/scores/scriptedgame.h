#ifndef BRIMVALE_TESTS_SCRIPTEDGAME_H
#define BRIMVALE_TESTS_SCRIPTEDGAME_H

#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "screens/startgame.h"

#include <Qt>

#include <functional>

// Plays Arcade games on the play screen, a scripted player pressing an arrow key now and
// then through `press`, until one of them ends with a score. The board's seed comes from the
// clock, so a game may end without a single line; the Arcade serpent waits at walls, and a
// few games always bring one that scores. Returns whether one did.
inline bool playScoringArcadeGame(const std::function<void(int key)> &press)
{
    static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up};
    for (int attempt = 0; attempt < 40; ++attempt) {
        startGame(ArcadeMode, 0, true);
        quint32 state = 977u + quint32(attempt) * 31u;
        for (int step = 0; step < 200000 && gameWindow->step(); ++step) {
            state = state * 1664525u + 1013904223u;
            if ((state >> 8) % 100 < 4)
                press(keys[(state >> 20) % 4]);
        }
        if (gameScore > 0)
            return true;
    }
    return false;
}

#endif
