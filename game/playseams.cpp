// SEAM: stand-ins for the screens (see playseams.h). Delete this file when they are in.

#include "playseams.h"

#include "enddialogs.h"
#include "gamewindow.h"
#include "pauseoverlay.h"

#include <QTimer>

void showMainMenu() {}

void showEndWindow()
{
    if (!endWindow)
        new EndWindow;
    endWindow->exec();
}

void showEndPuzzleWindow()
{
    if (!endPuzzleWindow)
        new EndPuzzleWindow;
    endPuzzleWindow->exec();
}

void showPauseOverlay()
{
    if (!pauseOverlay)
        new PauseOverlay;
    pauseOverlay->exec();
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
