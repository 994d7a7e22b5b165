#include "screens/startgame.h"

#include "screens/firstuse.h"
#include "game/data/music.h"
#include "game/data/gameboardhost.h"
#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "engine/ui/gscreen.h"
#include "screens/mainwindow.h"
#include "game/board/map.h"
#include "game/data/replay.h"
#include "game/data/settings.h"

#include <QTime>

#include <cstdlib>

namespace {

void showPlayScreen()
{
    if (currentScreen)
        currentScreen->closeAll();
    gameWindow->show();
    gameWindow->setFocus();
    gameWindow->begin();
}

GameWindow *playScreen()
{
    return screenOnFirstUse(gameWindow);
}

} // namespace

quint32 seedFromClock()
{
    return quint32(QTime::currentTime().msecsSinceStartOfDay());
}

int chooseTheme(int setting, int previous, int draw)
{
    if (setting != -1)
        return setting;
    const int r = draw % themeCount;
    if (r == previous)
        return (r + 1) % themeCount;
    return r;
}

void prepareGame(int mode, int puzzle, bool newTheme)
{
    replayClose();
    gameMode = mode;
    puzzleIndex = puzzle;

    randomSeed = seedFromClock();
    // The C library generator is never seeded; these calls only move it on so that the
    // theme drawn below differs from game to game.
    for (quint32 i = 0; i < randomSeed % 100; ++i)
        rand();
    if (newTheme) {
        const int setting = mode >= 0 && mode < modeThemes.size() ? modeThemes.at(mode) : 0;
        currentTheme = chooseTheme(setting, currentTheme, rand());
    }
    // A read-only working directory leaves no file; the game runs unrecorded.
    replayCreate(QString::fromLatin1(lastReplayName), gameMode, currentTheme, randomSeed);

    gameMap.setHost(&gameBoardHost);
    gameMap.start();
    replayPlaying = false;
}

bool preparePlayback(const QString &fileName)
{
    ReplayHead head;
    if (!replayOpen(fileName, head))
        return false;
    gameMode = head.mode;
    currentTheme = head.theme;
    randomSeed = head.seed;
    // A Puzzle replay plays on whatever puzzle is chosen now; the file does not say which.

    gameMap.setHost(&gameBoardHost);
    gameMap.start();
    replayPlaying = true;
    return true;
}

void startGame(int mode, int puzzle, bool newTheme)
{
    replayClose();
    playScreen()->stopClock();
    prepareGame(mode, puzzle, newTheme);
    showPlayScreen();
    if (newTheme)
        playTheme(currentTheme);
}

void leaveGame()
{
    replayClose();
    gameMap.stop();
    if (gameWindow)
        gameWindow->stopClock();
    if (currentScreen)
        currentScreen->closeAll();
    showMainWindow();
}

bool loadReplay(const QString &fileName)
{
    if (!preparePlayback(fileName))
        return false;
    playScreen()->stopClock();
    showPlayScreen();
    playTheme(currentTheme);
    return true;
}
