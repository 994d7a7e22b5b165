#ifndef BRIMVALE_PLAYSEAMS_H
#define BRIMVALE_PLAYSEAMS_H

// SEAM: the screens the play screen and the game start open, which are not in this tree
// yet. playseams.cpp holds stand-ins that keep the game playable; when the screens arrive,
// each function body becomes the call given beside it (or the callers call the screens
// directly) and playseams.cpp goes.

void showMainMenu();        // if (!mainWindow) new MainWindow; mainWindow->show();
// The end dialogs and the pause overlay are in: these open them, made on first use. The
// overlay calls gameWindow->continueAfterOverlay() when it closes.
void showEndWindow();
void showEndPuzzleWindow();
void showPauseOverlay();
// if (!helpWindow) new HelpWindow; helpWindow->showFor(mode, true); return true;
// The help window calls gameWindow->resume() when it closes. False: no help was shown and
// the game starts at once.
bool showHelpBeforeGame(int mode);
// if (!settingsWindow) new SettingsWindow; settingsWindow->showFor(false); the dialog
// reopens the pause menu with a zero-delay single shot to gameWindow's pauseGame().
void showGameSettings();

#endif
