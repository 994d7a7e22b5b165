#ifndef BRIMVALE_TESTS_DIALOGTESTSUPPORT_H
#define BRIMVALE_TESTS_DIALOGTESTSUPPORT_H

// Working the dialogs as a player does: keys through the screen's routing, and the globals
// the dialogs keep put back between tests.

#include "engine/ui/gbutton.h"
#include "engine/ui/gscreen.h"
#include "screens/helpwindow.h"
#include "tests/support/screentesting.h"
#include "game/data/settings.h"
#include "screens/settingswindow.h"
#include "screens/themewindow.h"

inline bool pressKey(GScreen *screen, int key)
{
    const bool handled = pressKeyDown(screen, key);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    screen->keyRelease(up);
    return handled;
}

// Focus, then Return: what a keyboard player does to press a button.
inline void pressButton(GScreen *screen, GWidget *button)
{
    button->setFocus(false);
    pressKey(screen, Qt::Key_Return);
}

// A player's settings as the game reads them from a fresh store, with the help before every
// mode's game and the given full-screen choice.
inline void setPlayerSettings(bool fullscreen, int mode, float sound)
{
    musicVolume = 0.5f;
    soundVolume = sound;
    isFullscreen = fullscreen;
    screenMode = mode;
    modeThemes = QVector<int>{0, 3, 1};
    arcadeHelp = raceHelp = puzzleHelp = 1;
}

#endif
