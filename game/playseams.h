#ifndef BRIMVALE_PLAYSEAMS_H
#define BRIMVALE_PLAYSEAMS_H

// SEAM: the screens the play screen and the game start open, which are not in this tree
// yet. playseams.cpp holds stand-ins that keep the game playable; when the screens arrive,
// each function body becomes the call given beside it (or the callers call the screens
// directly) and playseams.cpp goes.

void showMainMenu();        // the real main menu (showMainWindow)
void showEndWindow();       // if (!endWindow) new EndWindow; endWindow->exec();
void showEndPuzzleWindow(); // if (!endPuzzleWindow) new EndPuzzleWindow; endPuzzleWindow->exec();
// if (!pauseOverlay) new PauseOverlay; pauseOverlay->exec(); the overlay calls
// gameWindow->continueAfterOverlay() when it closes.
void showPauseOverlay();
// The help window of the mode, opened before its game; it calls gameWindow->resume() when it
// closes, so the game starts then. Always true: the help was shown.
bool showHelpBeforeGame(int mode);
// The game settings over the paused game; closing them reopens the pause menu.
void showGameSettings();

#endif
