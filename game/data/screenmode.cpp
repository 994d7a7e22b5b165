#include "game/data/screenmode.h"

#include "game/data/settings.h"

#include "engine/host/gmod.h"

#include <QGLWidget>

int videoWidth = 0;
int videoHeight = 0;

void resolutionForMode(int mode, int &width, int &height)
{
    switch (mode) {
    case 1: width = 640; height = 480; break;
    case 2: width = 800; height = 600; break;
    case 3: width = 1024; height = 768; break;
    default: break;
    }
}

void applyScreenMode()
{
    if (!currentMod)
        return;
    QGLWidget *view = currentMod->view();
    if (isFullscreen) {
        currentMod->setFullscreen(true);
        resolutionForMode(screenMode, videoWidth, videoHeight);
        // The window keeps its fixed 640 x 480 only as a window: full screen at 800 x 600 or
        // 1024 x 768 must be able to cover the display.
        if (view) {
            view->setMinimumSize(0, 0);
            view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    } else {
        currentMod->setFullscreen(false);
        videoWidth = 640;
        videoHeight = 480;
        if (view)
            view->setFixedSize(640, 480);
    }
    currentMod->setVideoMode(videoWidth, videoHeight, 1, -1);
}
