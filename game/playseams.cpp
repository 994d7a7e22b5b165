// SEAM: stand-ins for what other parts of the game define (see playseams.h). Delete this
// file when the game module, the asset loader, the board drawing and the screens are in.

#include "playseams.h"

#include "gamewindow.h"

#include <QTimer>

// The settings, score tables, music, text buttons and assets now come from the game module
// and the asset loader.

void paintGameScreen(GameWindow *) {}

void showMainMenu() {}
void showEndWindow() {}
void showEndPuzzleWindow() {}
void showPauseOverlay() {}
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
