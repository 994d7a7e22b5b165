#ifndef BRIMVALE_TESTS_SHOWNVIEW_H
#define BRIMVALE_TESTS_SHOWNVIEW_H

// A screen state with its view open as the game's 640 x 480 window, its OpenGL context
// current: what textures and drawing tests need. The caller owns the screen.

#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "tests/support/waitfor.h"

#include <QCoreApplication>
#include <QSize>
#include <QWidget>
#include <QWindow>

// Whether a window is really up: shown, exposed by the X server and of its size. A busy
// server can take a while over each, so tests wait for this rather than for a number of
// turns of the event loop.
inline bool isShownAt(const QWidget *window, const QSize &size)
{
    return window && window->isVisible() && window->windowHandle()
        && window->windowHandle()->isExposed() && window->size() == size;
}

inline GScreen *openShownScreen(int width = 640, int height = 480)
{
    GScreen *screen = new GScreen(GScreen::WithView);
    screen->view->resize(width, height);
    screen->view->show();
    waitFor([screen, width, height] { return isShownAt(screen->view, QSize(width, height)); });
    QCoreApplication::processEvents();
    screen->view->makeCurrent();
    return screen;
}

#endif
