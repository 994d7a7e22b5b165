// SEAM: stand-ins for the screens (see playseams.h). Delete this file when they are in.

#include "playseams.h"

#include "enddialogs.h"
#include "gamewindow.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "pauseoverlay.h"
#include "settingswindow.h"

#include <QTimer>

void showMainMenu()
{
    showMainWindow();
}

void showEndWindow()
{
    // The new pointer is dropped here, so the constructor itself must set endWindow, or the call
    // below would go through null.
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

bool showHelpBeforeGame(int mode)
{
    // Made once and then reused while helpWindow stays set, so the mode is passed at each showing,
    // not at construction.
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
