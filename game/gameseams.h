#ifndef GAMESEAMS_H
#define GAMESEAMS_H

// SEAM: what the game module needs from parts of the game that are not in this tree yet.
// - The play screen: seamPauseRunningGame() becomes "if (gameWindow &&
//   gameWindow->clockRunning() && gameMap.result == 0) gameWindow->pauseGame();".
// - The screens: seamStartSplash() becomes "new SplashWidget;", seamShowMainMenu() becomes
//   "new MainWindow; mainWindow->show();" followed by
//   "QTimer::singleShot(0, mainWindow, SLOT(checkPerfomance()));".

void seamPauseRunningGame();
void seamStartSplash();
void seamShowMainMenu();

#endif
