#ifndef BRIMVALE_STARTGAME_H
#define BRIMVALE_STARTGAME_H

// Every game runs between a start and a leave. Starting records a new "LastReplay.rep",
// seeds the board, picks the theme and shows the play screen; loading a replay checks the
// file and starts the same board in playback; leaving closes the file and returns to the
// main menu.

#include <QString>

void startGame(int mode, int puzzle, bool newTheme);
void leaveGame();
// False, with the game's state untouched, when the file is missing or not a replay.
bool loadReplay(const QString &fileName);

// The board and file side of startGame and loadReplay, without any screen: what a
// headless run needs to record or play back a game.
void prepareGame(int mode, int puzzle, bool newTheme);
bool preparePlayback(const QString &fileName);

// The theme a new game takes: the mode's setting, or for -1 a random theme that is never
// the one `previous` holds. `draw` is the raw random number (rand()).
int chooseTheme(int setting, int previous, int draw);

// Milliseconds since local midnight: the seed of a new game.
quint32 seedFromClock();

#endif
