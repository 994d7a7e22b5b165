// SEAM: stand-ins for the screens (see playseams.h). Delete this file when they are in.

#include "playseams.h"

#include "gamewindow.h"

#include <QTimer>

void showMainMenu() {}
void showEndWindow() {}
void showEndPuzzleWindow() {}

void showPauseOverlay()
{
    // Without the overlay the quick pause would never end.
    if (gameWindow)
        QTimer::singleShot(0, gameWindow, SLOT(continueAfterOverlay()));
}

bool showHelpBeforeGame(int)
{
    return false;
}

void showGameSettings()
{
    // The settings dialog brings the pause menu back when it closes; without it, at once.
    if (gameWindow)
        QTimer::singleShot(0, gameWindow, SLOT(pauseGame()));
}
