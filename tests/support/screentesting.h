#ifndef BRIMVALE_TESTS_SCREENTESTING_H
#define BRIMVALE_TESTS_SCREENTESTING_H

// Working the game's screens as a player does, through a screen state's routing, and putting
// the screens' globals back once the screen state that owned them has gone.

#include "enddialogs.h"
#include "gamewindow.h"
#include "gscreen.h"
#include "optionswindow.h"
#include "pauseoverlay.h"
#include "puzzlewindow.h"
#include "scorewindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointF>
#include <QString>

// A key press after a release, so that it is never taken for auto-repeat.
inline bool pressKeyDown(GScreen *screen, int key, const QString &text = QString())
{
    screen->keyReleased = true;
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    return screen->keyPress(e);
}

// A left click at a point of the virtual screen.
inline void clickAt(GScreen *screen, const QPointF &p)
{
    screen->mousePress(p, Qt::LeftButton, Qt::LeftButton);
    screen->mouseRelease(p, Qt::LeftButton, Qt::NoButton);
}

inline QPointF middleOf(GWidget *w)
{
    return QPointF(w->mapToScreen()) + QPointF(w->width() / 2.0, w->height() / 2.0);
}

// A left click in the middle of a widget.
inline void clickWidget(GScreen *screen, GWidget *w)
{
    clickAt(screen, middleOf(w));
}

// Runs the zero-delay single shots the screens queue on their way back.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The screen state deletes every top-level when it goes; the screens that do not forget
// themselves are forgotten here.
inline void forgetScreenGlobals()
{
    gameWindow = nullptr;
    pauseMenu = nullptr;
    pauseOverlay = nullptr;
    endWindow = nullptr;
    endPuzzleWindow = nullptr;
    puzzleWindow = nullptr;
    scoreWindow = nullptr;
    nameDialog = nullptr;
    optionsWindow = nullptr;
}

#endif
