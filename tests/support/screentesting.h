#ifndef BRIMVALE_TESTS_SCREENTESTING_H
#define BRIMVALE_TESTS_SCREENTESTING_H

// Working the game's screens as a player does, through a screen state's routing.

#include "engine/ui/gscreen.h"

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

#endif
