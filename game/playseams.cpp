// SEAM: stand-ins for the screens (see playseams.h). Delete this file when they are in.

#include "playseams.h"

#include "gamewindow.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "settingswindow.h"

#include <QTimer>

void showMainMenu()
{
    showMainWindow();
}

void showEndWindow() {}
void showEndPuzzleWindow() {}

void showPauseOverlay()
{
    // Without the overlay the quick pause would never end.
    if (gameWindow)
        QTimer::singleShot(0, gameWindow, SLOT(continueAfterOverlay()));
}

bool showHelpBeforeGame(int mode)
{
    if (!helpWindow)
        new HelpWindow;
    helpWindow->showFor(mode, true);
    return true;
}

void showGameSettings()
{
    if (!settingsWindow)
        new SettingsWindow;
    settingsWindow->showFor(false);
}
