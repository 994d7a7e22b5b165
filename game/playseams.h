#ifndef BRIMVALE_PLAYSEAMS_H
#define BRIMVALE_PLAYSEAMS_H

// SEAM: the screens the play screen and the game start open, which are not in this tree
// yet. playseams.cpp holds stand-ins that keep the game playable; when the screens arrive,
// each function body becomes the call given beside it (or the callers call the screens
// directly) and playseams.cpp goes.

// The main menu, shown again on leaving a game (made on first use).
void showMainMenu();
// The end dialogs and the pause overlay are in: these open them, made on first use. The
// overlay calls gameWindow->continueAfterOverlay() when it closes.
void showEndWindow();
void showEndPuzzleWindow();
void showPauseOverlay();
// The help window of the mode, opened before its game; it calls gameWindow->resume() when it
// closes, so the game starts then. Always true: the help was shown.
bool showHelpBeforeGame(int mode);
// The game settings over the paused game; closing them reopens the pause menu.
void showGameSettings();

#endif
