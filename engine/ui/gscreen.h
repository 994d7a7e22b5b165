#ifndef GSCREEN_H
#define GSCREEN_H

#include "engine/graphics/garchive.h"
#include "engine/video/gdisplaymode.h"
#include "engine/graphics/gfont.h"
#include "engine/graphics/gtextformat.h"
#include "engine/ui/gframepacer.h"
#include "engine/ui/gwidget.h"

#include <QCursor>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>

class GStyle;
class GView;
class QKeyEvent;
class QTimer;
class QWidget;

// Per-parent record of the widget tree.
struct ChildRecord
{
    QList<GWidget *> children;          // creation order
    GWidget *tabEnd = nullptr;          // the child that joined the tab chain last
    GWidget *focusChild = nullptr;      // the child that had the focus last
};

// Input codes of the mouse in the binding tables; keys use their Qt::Key value.
enum GBindingCode {
    BindLeftButton = 0x10001,
    BindRightButton = 0x10002,
    BindMiddleButton = 0x10003,
    BindWheelUp = 0x10004,
    BindWheelDown = 0x10005
};

// The screen state of one module: the view, the tick timer, the defaults new top-levels take,
// the top-level stack, the widget tables, the bindings and the video-mode request.
// Exactly one exists per module and currentScreen points at it.
//
// The routing of mouse and key input works on virtual points and lives here, apart from the
// view, which only maps window pixels. A screen built with WithoutView has no GL at all and
// drives the widget set in tests.
class GScreen
{
public:
    enum ViewMode { WithView, WithoutView };

    explicit GScreen(ViewMode mode = WithView);
    ~GScreen();
    GScreen(const GScreen &) = delete;
    GScreen &operator=(const GScreen &) = delete;

    // Single shot: each tick starts it again with the wait its frame leaves (framePacer).
    QTimer *tickTimer = nullptr;
    GFramePacer framePacer;
    GView *view = nullptr;
    bool viewUsable = true;

    // Video mode: current and requested. A requested width or full screen of -1 means no request.
    int currentWidth = -1, requestedWidth = 640;
    int currentHeight = -1, requestedHeight = 480;
    int currentDepth = -1, requestedDepth = 1;          // 0 = 16 bits per pixel, 1 = 32
    int currentFrequency = -1, requestedFrequency = -1; // -1 = the highest listed
    int currentFullscreen = 0, requestedFullscreen = 1;
    bool modeSwitchRunning = false;
    // Full screen sent to the background by a focus loss; only then does a focus gain switch
    // back. X11 reports the focus a switch brings after the switch, not during it.
    bool inBackground = false;
    // The full-screen modes a request may use: the host's table, which the module hands over.
    const DisplayModeTable *displayModes = nullptr;

    bool keyReleased = true;       // a key release came after the last key press
    // Keys that went down and have not come up yet, in the order they went down. A press joins
    // them once it has been routed, so that its handlers can still tell it from a held key.
    QList<int> heldKeys;
    int renderTargetLevel = 0;     // 3 framebuffer objects, 0 none
    GStyle *defaultStyle = nullptr;
    GArchiveTable archives;        // the loaders' fallback; nothing in this program adds one
    QWidget *splash = nullptr;
    bool autoUpdate = true;

    float virtualWidth = 4000.0f, virtualHeight = 3000.0f;
    float cursorX = 2000.0f, cursorY = 1500.0f;

    GFont defaultFont;             // what new top-levels take
    GTextFormat defaultFormat;     // width 100, height 80, slant 0
    QCursor systemCursor;
    GCursorDrawer defaultCursorDrawer = nullptr;
    GCursorDrawer currentCursorDrawer = nullptr;
    bool cursorVisible = true;
    // Whether the pointer is over the view: the game's cursor is drawn only then, not left
    // standing where the pointer went out.
    bool pointerInView = true;

    QHash<int, QString> pressBindings, releaseBindings;
    bool bindingsOn = false;

    QList<GWidget *> topLevels;    // bottom to top; StayOnTop ones after all others
    GWidget *mouseGrabber = nullptr;
    GWidget *keyboardGrabber = nullptr;
    GWidget *focusWidget = nullptr;
    GWidget *hoverWidget = nullptr;

    QHash<GWidget *, ChildRecord> childRecords;
    QHash<GWidget *, GWidget *> tabNext;
    QHash<GWidget *, QMap<int, GWidget *>> keyTargets;
    QHash<GWidget *, QList<GWidget *>> keySources;


    // Installs a new default style; the screen owns it. Replacing the default by itself
    // keeps it. Styles that were replaced live on until the screen ends, so widgets made
    // before the change still draw through a valid style.
    void setStyle(GStyle *style);

    // Milliseconds from an arbitrary origin; tests replace the clock.
    qint64 msecs() const;
    void setClock(std::function<qint64()> clock);

    // Top-level stack
    void addTopLevel(GWidget *w);
    void raiseTopLevel(GWidget *w);
    void removeTopLevel(GWidget *w);
    static void clearFocus();

    // Closing top-levels over a snapshot of the stack, bottom to top.
    void closeAll();
    void closePopups(GWidget *except);

    // Routing, with positions in unrounded virtual units. Input no widget handles goes on to
    // the bindings where the rules allow.
    void mousePress(const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons);
    void mouseRelease(const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons);
    void mouseDoubleClick(const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons);
    void mouseMove(const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons);
    void wheel(const QPointF &pos, int delta, Qt::MouseButtons buttons, Qt::Orientation orientation);
    // Window key events; returns whether the window's event counts as accepted.
    bool keyPress(const QKeyEvent &windowEvent);
    bool keyRelease(const QKeyEvent &windowEvent);
    // A press that repeats a key still held down: marked auto-repeated, and its key was down
    // before it. The mark alone also falls on a fresh press of one key while another is held.
    bool repeatsHeldKey(const QKeyEvent &e) const;
    // The window lost the keyboard, and with it the releases of the keys still held: each is
    // released here through the ordinary release path, so that nothing goes on acting as held.
    void releaseHeldKeys();
    // The hover step of a tick, with the cursor's integer virtual point.
    void updateHover(const QPoint &p);

    // The widget a mouse event goes to without a hit-test walk: the grabber, else the
    // topmost top-level when it is modal and visible, else null.
    GWidget *mouseTarget() const;

    // Bindings: run the command bound to unhandled input, when bindings are on.
    void bind(int code, const QString &command);
    void mousePressBinding(Qt::MouseButton button);
    void mouseReleaseBinding(Qt::MouseButton button);
    void wheelBinding(bool up);
    void keyPressBinding(int key);
    void keyReleaseBinding(int key);

    // Applies the requested video mode: a display-mode switch with a full-screen window, or a
    // centred window of the requested size when asked for, or when the display lacks the mode.
    void applyVideoMode();
    // The view's focus changes. Losing the focus in full screen hands the display back to the
    // desktop and minimizes the window; gaining it again goes back to full screen.
    void viewFocusOut();
    void viewFocusIn();

private:
    void insertTopLevel(GWidget *w);
    bool sendMouse(GWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButton button,
                   Qt::MouseButtons buttons);
    // Offers an event to every visible, enabled top-level containing p, from the top down,
    // until one handles it; with closingPopups each first closes the other popups.
    bool walkTopLevels(const QPoint &p, const std::function<bool(GWidget *)> &send,
                       bool closingPopups);
    void runBinding(const QHash<int, QString> &table, int code);
    // Grabber, else focus widget, else the bindings; true when the window's event is taken.
    bool routeKey(QEvent::Type type, const QKeyEvent &windowEvent, bool autoRepeat);

    QList<GStyle *> m_retiredStyles;
    std::function<qint64()> m_clock;
};

extern GScreen *currentScreen;

// Whether a key press only repeats a key held down on the current screen (false without one):
// what acts once per press (pause, close) leaves these alone.
bool repeatsHeldKey(const QKeyEvent &e);

#endif
