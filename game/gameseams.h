#ifndef GAMESEAMS_H
#define GAMESEAMS_H

// SEAM: what the game module needs from parts of the game that are not in this tree yet.
// - The asset loader's globals and functions are declared by assets.h; until assets.cpp
//   lands, gameseams.cpp defines the ones this module and the style use. Delete that block
//   when it does.
// - The play screen: seamPauseRunningGame() becomes "if (gameWindow &&
//   gameWindow->clockRunning() && gameMap.result == 0) gameWindow->pauseGame();".
// - The screens: seamStartSplash() becomes "new SplashWidget;", seamShowMainMenu() becomes
//   "new MainWindow; mainWindow->show();" followed by
//   "QTimer::singleShot(0, mainWindow, SLOT(checkPerfomance()));".

#include "assets.h"

void seamPauseRunningGame();
void seamStartSplash();
void seamShowMainMenu();

#endif
