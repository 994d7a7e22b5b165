#ifndef GAMESEAMS_H
#define GAMESEAMS_H

// SEAM: what the game module needs from parts of the game that are not in this tree yet.
// The screens (splash and main menu): seamStartSplash() becomes "new SplashWidget;", and
// seamShowMainMenu() becomes "new MainWindow; mainWindow->show();" followed by
// "QTimer::singleShot(0, mainWindow, SLOT(checkPerfomance()));".

void seamStartSplash();
void seamShowMainMenu();

#endif
