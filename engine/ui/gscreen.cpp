// GLEW must come before any other OpenGL header.
#include <GL/glew.h>

#include "engine/ui/gscreen.h"

#include "engine/console/gconsole.h"
#include "engine/ui/gstyle.h"
#include "engine/ui/gview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

// The constructor sets this first thing and the destructor clears it only while it still points to
// the dying screen. It is null when there is no screen, so code reached through it, such as
// clearFocus and the free repeatsHeldKey, tests it first.
GScreen *currentScreen = nullptr;

namespace {

// Casting drops the fraction toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
QPoint truncated(const QPointF &p)
{
    return QPoint(int(p.x()), int(p.y()));
}

// Wheel events carry their delta along the orientation's axis, as angle delta.
QWheelEvent makeWheel(const QPointF &pos, int delta, Qt::MouseButtons buttons,
                      Qt::Orientation orientation)
{
    const QPoint angle = orientation == Qt::Horizontal ? QPoint(delta, 0) : QPoint(0, delta);
    QWheelEvent e(pos, pos, QPoint(), angle, buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt events start out accepted; this one starts ignored, so it counts as accepted only if a
    // widget says so.
    e.ignore();
    return e;
}

int renderTargetLevelOfContext()
{
    // glewInit needs a current OpenGL context, so this may run only after the view has been
    // initialized.
    if (glewInit() != GLEW_OK)
        return 0;
    // Pixel buffers and render-to-texture are window-system specific and unused here.
    return glewIsSupported("GL_EXT_framebuffer_object") ? 3 : 0;
}

} // namespace

GScreen::GScreen(ViewMode mode)
{
    currentScreen = this;
    viewUsable = true;
    QElapsedTimer started;
    started.start();
    // The lambda holds its own copy of the started timer, so the clock counts milliseconds from
    // the making of the screen and does not depend on the local variable.
    m_clock = [started] { return started.elapsed(); };

    if (mode == WithView) {
        tickTimer = new QTimer;
        tickTimer->setSingleShot(true);
        // A coarse timer may fire up to 5 % late, which would drop a 60 Hz display's frames.
        tickTimer->setTimerType(Qt::PreciseTimer);
        view = new GView;
        // Before the window is shown a repaint does nothing, so set the context up directly:
        // textures, display lists and GLEW must work from the module's constructor on.
        view->initializeNow();
        // Without a valid, double-buffered view the screen counts as unusable, and GLEW is not
        // started below.
        viewUsable = view->isValid() && view->doubleBuffer();
        systemCursor = QCursor(Qt::BlankCursor);
        view->setCursor(systemCursor);
    }

    defaultStyle = new GStyle;
    setArchiveTable(&archives);
    defaultFormat = GTextFormat(100.0f, 80.0f, 0.0f);

    if (view && viewUsable)
        renderTargetLevel = renderTargetLevelOfContext();
}

GScreen::~GScreen()
{
    // A top-level's destructor may take others with it: always delete the one at the bottom.
    while (!topLevels.isEmpty())
        delete topLevels.first();
    delete view;
    view = nullptr;
    delete tickTimer;
    tickTimer = nullptr;
    delete defaultStyle;
    qDeleteAll(m_retiredStyles);
    // The table is a member of this screen, so the global pointer must not outlive it; a table set
    // by someone else is left alone.
    if (archiveTable() == &archives)
        setArchiveTable(nullptr);
    if (currentScreen == this)
        currentScreen = nullptr;
}

void GScreen::setStyle(GStyle *style)
{
    // Setting the style already in use would also put it on the retired list, and the destructor
    // would then delete it twice.
    if (!style || style == defaultStyle)
        return;
    // A replaced style lives on until the screen goes, so a pointer taken from it earlier stays
    // valid.
    if (defaultStyle)
        m_retiredStyles.append(defaultStyle);
    defaultStyle = style;
}

qint64 GScreen::msecs() const
{
    return m_clock();
}

void GScreen::setClock(std::function<qint64()> clock)
{
    // The function must be callable: msecs calls it without a test, and an empty std::function
    // throws.
    m_clock = std::move(clock);
}

// --- Top-level stack --------------------------------------------------------------------

void GScreen::insertTopLevel(GWidget *w)
{
    // The list runs from bottom to top, with the stay-on-top widgets together at its end. An
    // ordinary widget goes just below the first of them: with A, B and a dialog D in the list, C
    // makes it A, B, C, D.
    if (!w->testFlag(GWidget::StayOnTop)) {
        for (int i = 0; i < topLevels.size(); ++i) {
            if (topLevels.at(i)->testFlag(GWidget::StayOnTop)) {
                topLevels.insert(i, w);
                return;
            }
        }
    }
    topLevels.append(w);
}

void GScreen::addTopLevel(GWidget *w)
{
    insertTopLevel(w);
}

void GScreen::raiseTopLevel(GWidget *w)
{
    // Taken out first so that the widget is never listed twice. An ordinary widget still comes to
    // lie below the stay-on-top ones.
    topLevels.removeAll(w);
    insertTopLevel(w);
}

void GScreen::removeTopLevel(GWidget *w)
{
    topLevels.removeAll(w);
}

void GScreen::clearFocus()
{
    GScreen *screen = currentScreen;
    if (!screen || !screen->focusWidget)
        return;
    GWidget *old = screen->focusWidget;
    // Cleared before the event goes out, so a handler of FocusOut sees no focus widget and a
    // nested call returns at once.
    screen->focusWidget = nullptr;
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(old, &out);
}

void GScreen::closeAll()
{
    // Closing one top-level may delete others. The guarded copy keeps the walk steady while the
    // list changes, and a deleted widget reads as null.
    for (const QPointer<GWidget> &t : guardWidgets(topLevels)) {
        if (t)
            t->close();
    }
}

void GScreen::closePopups(GWidget *except)
{
    for (const QPointer<GWidget> &t : guardWidgets(topLevels)) {
        if (t && t != except && t->testFlag(GWidget::Popup) && t->isVisible())
            t->close();
    }
}

// --- Routing ----------------------------------------------------------------------------

GWidget *GScreen::mouseTarget() const
{
    // The grabber comes before even a modal dialog. A null result tells the callers to offer the
    // event to the top-levels from the top down.
    if (mouseGrabber)
        return mouseGrabber;
    // The topmost visible top-level: a dialog made later but not yet shown lies above it in
    // the stack and must not switch off the modality of the one the user sees.
    for (int i = topLevels.size() - 1; i >= 0; --i) {
        GWidget *t = topLevels.at(i);
        if (t->isVisible())
            return t->testFlag(GWidget::Modal) ? t : nullptr;
    }
    return nullptr;
}

bool GScreen::sendMouse(GWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButton button,
                        Qt::MouseButtons buttons)
{
    // The widget gets the point in its own coordinates: for a widget at (100, 50) on the screen,
    // (120, 80) arrives as (20, 30).
    QMouseEvent e(type, QPointF(p - w->mapToScreen()), button, buttons, Qt::NoModifier);
    return QCoreApplication::sendEvent(w, &e);
}

bool GScreen::walkTopLevels(const QPoint &p, const std::function<bool(GWidget *)> &send,
                            bool closingPopups)
{
    // Handlers may close, delete or raise top-levels, so the walk uses guarded pointers taken at
    // its start. It goes from the top down and ends at the first widget that handles the event.
    const GWidgetGuardList snapshot = guardWidgets(topLevels);
    for (int i = snapshot.size() - 1; i >= 0; --i) {
        GWidget *t = snapshot.at(i);
        if (!t || t->isHidden() || !t->isEnabled() || !t->geometry().contains(p))
            continue;
        // Popups other than the one hit close before the press is delivered. If a popup refuses
        // the press, the walk goes on to the widget beneath, and that step closes the popup too.
        // Closing may delete the widget about to be served, hence the guard.
        if (closingPopups) {
            QPointer<GWidget> guard(t);
            closePopups(t);
            if (!guard)
                continue;
        }
        if (send(t))
            return true;
    }
    return false;
}

void GScreen::mousePress(const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPoint p = truncated(pos);
    if (GWidget *target = mouseTarget()) {
        if (!target->geometry().contains(p))
            return;  // outside the modal dialog or the grabber: nobody sees it
        if (sendMouse(target, QEvent::MouseButtonPress, p, button, buttons))
            return;
    } else {
        auto send = [&](GWidget *t) {
            return sendMouse(t, QEvent::MouseButtonPress, p, button, buttons);
        };
        if (walkTopLevels(p, send, true))
            return;
    }
    // Reached only when no widget handled the press, so a click on a button does not also run a
    // game command.
    mousePressBinding(button);
}

void GScreen::mouseRelease(const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPoint p = truncated(pos);
    bool handled;
    if (GWidget *target = mouseTarget()) {
        // Unlike a press, a release is sent even when it lies outside the target: a button dragged
        // off must still learn that it is no longer held.
        handled = sendMouse(target, QEvent::MouseButtonRelease, p, button, buttons);
    } else {
        auto send = [&](GWidget *t) {
            return sendMouse(t, QEvent::MouseButtonRelease, p, button, buttons);
        };
        handled = walkTopLevels(p, send, false);
    }
    if (!handled)
        mouseReleaseBinding(button);
}

void GScreen::mouseDoubleClick(const QPointF &pos, Qt::MouseButton button,
                               Qt::MouseButtons buttons)
{
    // Qt reports the second press of a double click as a double click instead of a press. Sending
    // a press first lets widgets that know only presses, such as GButton, see both clicks.
    mousePress(pos, button, buttons);
    const QPoint p = truncated(pos);
    // Asked again because the press may have opened a dialog or changed the grabber.
    if (GWidget *target = mouseTarget()) {
        sendMouse(target, QEvent::MouseButtonDblClick, p, button, buttons);
    } else {
        auto send = [&](GWidget *t) {
            return sendMouse(t, QEvent::MouseButtonDblClick, p, button, buttons);
        };
        walkTopLevels(p, send, false);
    }
}

void GScreen::mouseMove(const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const float x = float(pos.x());
    const float y = float(pos.y());
    // A move to the same position is dropped, so widgets hear only of real movement.
    if (x == cursorX && y == cursorY)
        return;
    cursorX = x;
    cursorY = y;
    const QPoint p = truncated(QPointF(x, y));
    if (GWidget *target = mouseTarget()) {
        // The handler may delete the target, which is asked for its cursor drawer afterwards.
        QPointer<GWidget> guard(target);
        sendMouse(target, QEvent::MouseMove, p, button, buttons);
        if (guard)
            currentCursorDrawer = guard->cursorDrawer();
    } else {
        auto send = [&](GWidget *t) { return sendMouse(t, QEvent::MouseMove, p, button, buttons); };
        walkTopLevels(p, send, false);
    }
}

void GScreen::wheel(const QPointF &pos, int delta, Qt::MouseButtons buttons,
                    Qt::Orientation orientation)
{
    const QPoint p = truncated(pos);
    auto send = [&](GWidget *t) {
        QWheelEvent e = makeWheel(QPointF(p - t->mapToScreen()), delta, buttons, orientation);
        return QCoreApplication::sendEvent(t, &e);
    };
    if (GWidget *target = mouseTarget()) {
        send(target);
        // With a grabber or a modal dialog the binding runs whatever the widget answered; in the
        // walk below it runs only if no widget took the event. A delta of 120 counts as up, -120
        // as down.
        wheelBinding(delta > 0);
    } else if (!walkTopLevels(p, send, false)) {
        wheelBinding(delta > 0);
    }
}

bool GScreen::routeKey(QEvent::Type type, const QKeyEvent &windowEvent, bool autoRepeat)
{
    // The event is rebuilt because the caller decides the type and the repeat flag, which may
    // differ from those of the window's event.
    QKeyEvent e(type, windowEvent.key(), windowEvent.modifiers(), windowEvent.text(), autoRepeat,
                ushort(windowEvent.count()));
    e.ignore();
    if (keyboardGrabber) {
        // The grabber takes every key, handled or not; the bindings never see it.
        QCoreApplication::sendEvent(keyboardGrabber, &e);
        return true;
    }
    if (focusWidget && QCoreApplication::sendEvent(focusWidget, &e))
        return true;
    if (type == QEvent::KeyPress)
        keyPressBinding(windowEvent.key());
    else
        keyReleaseBinding(windowEvent.key());
    // False even when a binding ran: the result tells only whether a widget took the key.
    return false;
}

bool GScreen::keyPress(const QKeyEvent &windowEvent)
{
    // A press with no release since the previous one is a held key. X11 also flags its own
    // repeats, and their releases never get here (the view drops them).
    const bool held = !keyReleased || windowEvent.isAutoRepeat();
    // One flag serves all keys, so pressing B while A is down also marks B as a repeat. The list
    // of held keys tells the two cases apart in repeatsHeldKey.
    keyReleased = false;
    const bool handled = routeKey(QEvent::KeyPress, windowEvent, held);
    // Added after routing, so during its first press a key is not yet in the list and
    // repeatsHeldKey gives false, even if the event carries the repeat flag.
    if (!heldKeys.contains(windowEvent.key()))
        heldKeys.append(windowEvent.key());
    return handled;
}

bool GScreen::keyRelease(const QKeyEvent &windowEvent)
{
    keyReleased = true;
    heldKeys.removeAll(windowEvent.key());
    return routeKey(QEvent::KeyRelease, windowEvent, false);
}

bool GScreen::repeatsHeldKey(const QKeyEvent &e) const
{
    return e.isAutoRepeat() && heldKeys.contains(e.key());
}

bool repeatsHeldKey(const QKeyEvent &e)
{
    return currentScreen && currentScreen->repeatsHeldKey(e);
}

void GScreen::releaseHeldKeys()
{
    // A copy, because keyRelease takes each key out of heldKeys during the loop. Going through
    // keyRelease also runs the release bindings, so no "+" command stays on.
    const QList<int> keys = heldKeys;
    for (const int key : keys) {
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        keyRelease(up);
    }
}

void GScreen::updateHover(const QPoint &p)
{
    QPointer<GWidget> old(hoverWidget);
    hoverWidget = nullptr;
    const GWidgetGuardList snapshot = guardWidgets(topLevels);
    // Searches from the top down and stops at the first top-level with a child under the point,
    // which is given relative to that top-level's corner.
    for (int i = snapshot.size() - 1; i >= 0 && !hoverWidget; --i) {
        if (GWidget *t = snapshot.at(i))
            hoverWidget = t->childAt(p - t->geometry().topLeft());
    }
    if (hoverWidget == old.data())
        return;
    // The Leave handler may delete the widget about to be entered, so both ends are guarded.
    QPointer<GWidget> now(hoverWidget);
    if (old) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(old, &leave);
    }
    if (now) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(now, &enter);
    }
}

// --- Bindings ---------------------------------------------------------------------------

void GScreen::bind(int code, const QString &command)
{
    if (command.isEmpty())
        return;
    pressBindings.insert(code, command);
    // A command such as "+forward" lasts while the key is down: its release runs "-forward". Other
    // commands get no release binding here.
    if (command.startsWith(QLatin1Char('+')))
        releaseBindings.insert(code, QLatin1Char('-') + command.mid(1));
}

void GScreen::runBinding(const QHash<int, QString> &table, int code)
{
    if (!bindingsOn)
        return;
    // A code with no binding gives an empty string and nothing runs.
    const QString command = table.value(code);
    if (!command.isEmpty() && engineConsole)
        engineConsole->exec(command, false);
}

static int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return BindLeftButton;
    case Qt::RightButton: return BindRightButton;
    case Qt::MiddleButton: return BindMiddleButton;
    default: return 0;
    }
}

void GScreen::mousePressBinding(Qt::MouseButton button)
{
    if (const int code = buttonCode(button))
        runBinding(pressBindings, code);
}

void GScreen::mouseReleaseBinding(Qt::MouseButton button)
{
    if (const int code = buttonCode(button))
        runBinding(releaseBindings, code);
}

void GScreen::wheelBinding(bool up)
{
    runBinding(pressBindings, up ? BindWheelUp : BindWheelDown);
}

void GScreen::keyPressBinding(int key)
{
    runBinding(pressBindings, key);
}

void GScreen::keyReleaseBinding(int key)
{
    runBinding(releaseBindings, key);
}

// --- Video mode -------------------------------------------------------------------------

void GScreen::applyVideoMode()
{
    // A width of -1 means that no size was asked for, so the whole current mode is kept; full
    // screen has its own -1 below.
    if (requestedWidth == -1) {
        requestedWidth = currentWidth;
        requestedHeight = currentHeight;
        requestedDepth = currentDepth;
        requestedFrequency = currentFrequency;
    }
    if (requestedFullscreen == -1)
        requestedFullscreen = currentFullscreen;

    GDisplay *display = displayLayer();
    inBackground = false;
    double refreshHz = 0.0;
    if (requestedFullscreen) {
        // Stands in for a missing mode table, so the search finds nothing and the window is used
        // instead.
        static const DisplayModeTable noModes;
        const DisplayMode *mode =
            findDisplayMode(displayModes ? *displayModes : noModes, requestedWidth,
                            requestedHeight, requestedDepth, requestedFrequency);
        if (mode) {
            delete splash;
            splash = nullptr;
            const bool wasFullscreen = currentFullscreen;
            // Keeps the focus handling out of the focus changes the switch itself causes.
            currentFullscreen = 0;
            if (view && wasFullscreen)
                view->showNormal();
            display->switchTo(mode->platform);
            refreshHz = mode->frequency;
            if (view) {
                // Sized to the mode first: a window manager fits a full-screen window to the
                // new mode itself, but without one nothing would.
                const QScreen *primary = QGuiApplication::primaryScreen();
                const QPoint corner = primary ? primary->geometry().topLeft() : QPoint();
                view->setGeometry(QRect(corner, QSize(mode->width, mode->height)));
                view->showFullScreen();
                view->setFocus(Qt::OtherFocusReason);
            }
        } else {
            if (engineConsole) {
                engineConsole->print(
                    QStringLiteral("   can't go in fullscreen with resolution %1x%2:%3")
                        .arg(requestedWidth)
                        .arg(requestedHeight)
                        .arg(requestedDepth != 0 ? 32 : 16));
            }
            requestedFullscreen = 0;
        }
    }
    // Not an else: a full-screen request that found no mode was set to 0 above and continues here
    // as a window of the same size.
    if (!requestedFullscreen) {
        delete splash;
        splash = nullptr;
        // currentFullscreen still holds the old value here, so this flag keeps viewFocusOut and
        // viewFocusIn from acting on focus changes during the switch.
        modeSwitchRunning = true;
        if (currentFullscreen != requestedFullscreen)
            display->restoreDesktop();
        if (view) {
            // Out of sight until it has its place, so it never flashes where the toolkit put it.
            if (!currentFullscreen)
                view->setGeometry(0, -1000, 1, 1);
            view->showNormal();
            // Read after the desktop mode is restored, since the window is centred on it: 1024x768
            // on a 1920x1080 desktop goes to (448, 156).
            const QRect desktop = display->desktopGeometry();
            view->setGeometry((desktop.width() - requestedWidth) / 2,
                              (desktop.height() - requestedHeight) / 2, requestedWidth,
                              requestedHeight);
        }
        modeSwitchRunning = false;
    }

    // In a window, or when the mode gives no frequency, the rate comes from the screen showing the
    // view. If that is unknown too, the pacer takes 0 as 60 Hz.
    if (view && refreshHz <= 0.0) {
        const QWindow *window = view->windowHandle();
        const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
        refreshHz = screen ? screen->refreshRate() : 0.0;
    }
    framePacer.setRefreshRate(refreshHz);
    // A mode of the same size moves no pixel of the window, yet the display shows it anew.
    if (view)
        view->requestWholeFrame();

    currentWidth = requestedWidth;
    currentHeight = requestedHeight;
    currentDepth = requestedDepth;
    currentFrequency = requestedFrequency;
    currentFullscreen = requestedFullscreen;
    // Only these two are reset, as they alone are tested for a request; the other values are
    // filled in again whenever the width is -1.
    requestedWidth = -1;
    requestedFullscreen = -1;
}

void GScreen::viewFocusOut()
{
    if (!view || view->isMinimized() || !currentFullscreen || modeSwitchRunning)
        return;
    view->setVisible(false);
    displayLayer()->restoreDesktop();
    inBackground = true;
    // The current mode still says full screen: the focus coming back restores it.
    modeSwitchRunning = true;
    view->showMinimized();
    modeSwitchRunning = false;
}

void GScreen::viewFocusIn()
{
    // With no request pending, applyVideoMode takes the current values, so it enters the same
    // full-screen mode again and clears inBackground.
    if (!modeSwitchRunning && currentFullscreen && inBackground)
        applyVideoMode();
}
