#ifndef BRIMVALE_TESTS_SHOWNVIEW_H
#define BRIMVALE_TESTS_SHOWNVIEW_H

// A screen state with its view open as the game's 640 x 480 window, its OpenGL context
// current: what textures and drawing tests need. The caller owns the screen.

#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"

#include <QCoreApplication>
#include <QElapsedTimer>

inline GScreen *openShownScreen(int width = 640, int height = 480)
{
    GScreen *screen = new GScreen(GScreen::WithView);
    screen->view->resize(width, height);
    screen->view->show();
    QElapsedTimer t;
    t.start();
    while (!screen->view->isVisible() && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    screen->view->makeCurrent();
    return screen;
}

#endif
