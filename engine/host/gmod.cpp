#include "engine/host/gmod.h"

#include "engine/host/app.h"
#include "engine/video/gdisplaymode.h"
#include "engine/ui/gscreen.h"
#include "engine/sound/gsoundsystem.h"
#include "engine/ui/gview.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>
#include <QUrl>
#include <QWidget>

GMod *currentMod = nullptr;
// Defined beside the module rather than the host, so that modules link without the host in
// tests.
App *engineApp = nullptr;

namespace {

// A quit request: the module goes on the next pass of the event loop, and the loop ends after.
void requestQuit()
{
    if (!engineApp)
        return;
    engineApp->quitRequested = true;
    QMetaObject::invokeMethod(engineApp, "unloadMod", Qt::QueuedConnection);
}

// The hover point while the pointer is outside the view: no widget reaches this far.
const QPoint outsideTheView(-1000000, -1000000);

} // namespace

void App::requestQuit()
{
    ::requestQuit();
}

GMod::GMod()
{
    currentMod = this;
    widgetOwner = this;
    GScreen *screen = new GScreen(GScreen::WithView);
    if (engineApp)
        screen->displayModes = &engineApp->displayModes;
    if (screen->tickTimer)
        connect(screen->tickTimer, SIGNAL(timeout()), this, SLOT(tick()));
}

GMod::~GMod()
{
    if (widgetOwner == this)
        widgetOwner = nullptr;
    if (GScreen *screen = currentScreen) {
        delete screen->splash;
        screen->splash = nullptr;
    }
    displayLayer()->restoreDesktop();
}

QGLWidget *GMod::view() const
{
    return currentScreen->view;
}

void GMod::setVideoMode(int width, int height, int depthIndex, int frequency)
{
    GScreen *s = currentScreen;
    s->requestedWidth = width;
    s->requestedHeight = height;
    s->requestedDepth = depthIndex;
    s->requestedFrequency = frequency;
}

void GMod::setFullscreen(bool on)
{
    currentScreen->requestedFullscreen = on ? 1 : 0;
}

void GMod::setAutoUpdate(bool on)
{
    currentScreen->autoUpdate = on;
}

void GMod::setWindowTitle(const QString &title)
{
    if (QWidget *v = currentScreen->view)
        v->setWindowTitle(title);
}

void GMod::setStyle(GStyle *style)
{
    currentScreen->setStyle(style);
}

void GMod::setSplash(QWidget *splash)
{
    GScreen *s = currentScreen;
    s->splash = splash;
    if (splash)
        splash->show();
}

void GMod::setCursorDrawer(GCursorDrawer drawer)
{
    currentScreen->defaultCursorDrawer = drawer;
}

void GMod::setCursorVisible(bool visible)
{
    GScreen *s = currentScreen;
    s->cursorVisible = visible;
    if (s->view)
        s->view->setCursor(s->systemCursor);
}

void GMod::setFont(const GFont &font)
{
    currentScreen->defaultFont = font;
}

void GMod::setTextFormat(const GTextFormat &format)
{
    currentScreen->defaultFormat = format;
}

void GMod::setSound(bool on)
{
    if (!soundSystem)
        return;
    if (on)
        soundSystem->createContext();
    else
        soundSystem->destroyContext();
}

void GMod::setBindings(bool on)
{
    currentScreen->bindingsOn = on;
}

void GMod::bind(int code, const QString &command)
{
    currentScreen->bind(code, command);
}

bool GMod::openUrl(const QString &url)
{
    // Only web links: a settings value or a text must never open a local file or program.
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    if (!QDesktopServices::openUrl(u))
        return false;
    if (QWidget *v = currentScreen->view)
        v->clearFocus();
    return true;
}

QImage GMod::grabFrameBuffer(bool withAlpha)
{
    GView *v = currentScreen->view;
    return v ? v->grabFrame(withAlpha) : QImage();
}

GWidget *GMod::focusWidget() const
{
    return currentScreen->focusWidget;
}

GWidget *GMod::hoverWidget() const
{
    return currentScreen->hoverWidget;
}

void GMod::closeAll()
{
    currentScreen->closeAll();
}

void GMod::closePopups(GWidget *except)
{
    currentScreen->closePopups(except);
}

float GMod::cursorX()
{
    return currentScreen->cursorX;
}

float GMod::cursorY()
{
    return currentScreen->cursorY;
}

void GMod::start()
{
    GScreen *s = currentScreen;
    if (s->tickTimer)
        s->tickTimer->start(0);
    s->applyVideoMode();
}

void GMod::restartVideo()
{
    currentScreen->applyVideoMode();
}

void GMod::changeFullscreen()
{
    GScreen *s = currentScreen;
    s->requestedFullscreen = s->currentFullscreen ? 0 : 1;
    s->applyVideoMode();
}

void GMod::quit()
{
    ::requestQuit();
}

void GMod::tick()
{
    GScreen *s = currentScreen;
    GView *v = s->view;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const double startMs = double(clock.nsecsElapsed()) / 1e6;
    if (v && !v->isMinimized()) {
        // The pointer as the view's own mouse tracking last saw it: asking the X server for it
        // on every tick costs a round trip. Outside the view nothing lies under it.
        const QPoint p = v->underMouse() ? QPoint(int(s->cursorX), int(s->cursorY))
                                         : outsideTheView;
        s->updateHover(p);
    }
    // Refills streams and deletes finished one-shot sounds, minimized or not.
    if (soundSystem)
        soundSystem->update();
    if (s->autoUpdate && v)
        v->updateGL();
    // Only the timer's own ticks go on; one called by hand leaves a stopped timer stopped.
    if (s->tickTimer && sender() == s->tickTimer)
        s->tickTimer->start(
            s->framePacer.waitAfterFrame(startMs, double(clock.nsecsElapsed()) / 1e6));
}
