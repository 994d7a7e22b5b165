#ifndef BRIMVALE_TESTS_DIALOGTESTSUPPORT_H
#define BRIMVALE_TESTS_DIALOGTESTSUPPORT_H

// Working the dialogs as a player does: keys through the screen's routing, and the globals
// the dialogs keep put back between tests.

#include "gamewindow.h"
#include "gbutton.h"
#include "gscreen.h"
#include "helpwindow.h"
#include "optionswindow.h"
#include "settings.h"
#include "settingswindow.h"
#include "themewindow.h"

#include <QCoreApplication>
#include <QKeyEvent>

inline bool pressKey(GScreen *screen, int key)
{
    screen->keyReleased = true;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    const bool handled = screen->keyPress(down);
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

// A left click in the middle of a widget.
inline void clickWidget(GScreen *screen, GWidget *w)
{
    const QPointF p = QPointF(w->mapToScreen()) + QPointF(w->width() / 2.0, w->height() / 2.0);
    screen->mousePress(p, Qt::LeftButton, Qt::LeftButton);
    screen->mouseRelease(p, Qt::LeftButton, Qt::NoButton);
}

// Runs the zero-delay single shots the dialogs queue on their way back.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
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
