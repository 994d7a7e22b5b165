#ifndef GWIDGET_H
#define GWIDGET_H

#include "engine/graphics/gfont.h"
#include "engine/ui/ginterface.h"
#include "engine/graphics/gtextformat.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class GStyle;

class QCloseEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QMoveEvent;
class QPaintEvent;
class QResizeEvent;
class QWheelEvent;

// Draws the mouse cursor at GMod::cursorX(), GMod::cursorY().
typedef void (*GCursorDrawer)();

// Base of the engine's widget set. A widget is a QObject living in the 4000 x 3000 virtual
// screen, drawn with OpenGL inside the one view. The view turns window input into toolkit
// events and sends them with QCoreApplication::sendEvent; event() routes them to the handlers.
//
// The tree, tab chains, arrow-key links, focus and grabs are kept in the screen state
// (currentScreen), so none of this needs a GL context: a GScreen built without a view is
// enough to drive widgets in tests.
class GWidget : public QObject, public GInterface
{
    Q_OBJECT
    Q_INTERFACES(GInterface)

public:
    // Bits 0-15 of flags(). Only Hidden and Disabled change after construction.
    enum Flag {
        Popup = 0x2,           // closed when a press is routed to another top-level
        StayOnTop = 0x4,       // stacked above every top-level without the flag
        Modal = 0x8,           // topmost visible: takes all mouse input; accepts every key it gets
        Hidden = 0x10,         // neither drawn nor hit, children included; top-levels start hidden
        Disabled = 0x40,       // skipped by mouse/wheel dispatch, Tab and arrow keys
        DeleteOnClose = 0x100, // an accepted close also schedules deletion
        Clip = 0x400           // drawing is clipped to the widget and its clipping ancestors
    };

    // The focus policy (a Qt::FocusPolicy value) sits in bits 16-21 of flags().
    enum { FocusPolicyShift = 16, FocusPolicyMask = 0x3f };

    explicit GWidget(GWidget *parent = nullptr, int flags = 0);
    ~GWidget() override;

    // Tree
    GWidget *parentWidget() const { return m_parent; }
    bool isTopLevel() const { return m_parent == nullptr; }
    QList<GWidget *> childWidgets() const;  // creation order, bottom (drawn first) to top
    bool isSelfOrAncestorOf(const GWidget *w) const;

    // Look
    GFont font() const { return m_font; }
    void setFont(const GFont &font) { m_font = font; }
    GTextFormat textFormat() const { return m_textFormat; }
    void setTextFormat(const GTextFormat &format) { m_textFormat = format; }
    GStyle *style() const { return m_style; }
    void setStyle(GStyle *style) { m_style = style; }
    GCursorDrawer cursorDrawer() const { return m_cursorDrawer; }
    void setCursorDrawer(GCursorDrawer drawer) { m_cursorDrawer = drawer; }

    // Flags and state
    unsigned flags() const { return m_flags; }
    bool testFlag(int flag) const { return (m_flags & unsigned(flag)) != 0; }
    bool isHidden() const { return testFlag(Hidden); }
    bool isVisible() const { return !testFlag(Hidden); }
    bool isEnabled() const { return !testFlag(Disabled); }
    int focusPolicy() const { return int((m_flags >> FocusPolicyShift) & FocusPolicyMask); }
    void setFocusPolicy(int policy);

    // Geometry, in the parent's coordinates (a top-level's are virtual screen units).
    // Both corners of the rectangle are inclusive; a new widget has the null rectangle.
    QRect geometry() const { return m_geometry; }
    QRect rect() const { return QRect(0, 0, m_geometry.width(), m_geometry.height()); }
    int x() const { return m_geometry.x(); }
    int y() const { return m_geometry.y(); }
    int width() const { return m_geometry.width(); }
    int height() const { return m_geometry.height(); }
    void setGeometry(const QRect &r);
    void setGeometry(int x, int y, int w, int h) { setGeometry(QRect(x, y, w, h)); }
    QPoint mapToScreen() const;          // screen position of the widget's origin
    void centerWidget();                 // keeps the size, centres on the virtual screen
    void resizeCentered(int w, int h);   // w x h, centred on the virtual screen
    void flipY();                        // inside paintEvent: y runs upward from the bottom edge

    // Visibility
    void show();
    void hide();
    void setEnabled(bool enable);

    // Focus and grab
    void setFocus(bool exact = false);
    bool hasFocus() const;
    bool isMouseGrabber() const;

    // Arrow-key links: the widget that gets the focus when key reaches this one unhandled.
    void setKeyTarget(int key, GWidget *target);
    GWidget *keyTarget(int key) const;
    void linkRight(GWidget *other);  // Right goes to other, other's Left comes back
    void linkDown(GWidget *other);   // Down goes to other, other's Up comes back
    bool focusByKey(int key);
    GWidget *tabNext() const;        // next widget of the tab chain, null when alone

    // Hit test (p in this widget's coordinates) and drawing
    GWidget *childAt(const QPoint &p);
    // The part of the widget its paintEvent may draw, in its own coordinates: the whole
    // widget, cut by its parent and clipping ancestors when it has Clip.
    QRect visibleRect() const;
    void draw();
    // Whether paintEvent covers the whole widget with opaque pixels, so that nothing beneath
    // it shows; the view does not clear the screen under a full-screen one.
    virtual bool isOpaque() const { return false; }

    bool event(QEvent *e) override;

public slots:
    // Sends a close event; an accepted close hides the widget (and deletes it later with
    // DeleteOnClose). Returns whether the close was accepted.
    bool close();

protected:
    // Handlers; subclasses override these, never event(). Empty ones leave the accept flag
    // as it came: mouse events arrive accepted, key and wheel events ignored.
    virtual void paintEvent(QPaintEvent *e);
    virtual void resizeEvent(QResizeEvent *e);
    virtual void moveEvent(QMoveEvent *e);
    virtual void mousePressEvent(QMouseEvent *e);
    virtual void mouseReleaseEvent(QMouseEvent *e);
    virtual void mouseDoubleClickEvent(QMouseEvent *e);
    virtual void mouseMoveEvent(QMouseEvent *e);
    virtual void wheelEvent(QWheelEvent *e);
    virtual void keyPressEvent(QKeyEvent *e);
    virtual void keyReleaseEvent(QKeyEvent *e);
    virtual void focusInEvent(QFocusEvent *e);
    virtual void focusOutEvent(QFocusEvent *e);
    virtual void enterEvent(QEvent *e);   // always called with null
    virtual void leaveEvent(QEvent *e);   // always called with null
    virtual void closeEvent(QCloseEvent *e);  // accepts

private:
    bool dispatchMouseToChildren(QMouseEvent *e);
    bool dispatchWheelToChildren(QWheelEvent *e);
    void focusByClick();
    bool keyPath(QKeyEvent *e);
    bool focusNextInTabChain();
    void leaveTabChain();
    void clearGrabsInside();

    QRect m_geometry;
    GFont m_font;
    GTextFormat m_textFormat;
    unsigned m_flags = 0;
    GStyle *m_style = nullptr;
    GCursorDrawer m_cursorDrawer = nullptr;
    GWidget *m_parent = nullptr;
};

// Guarded pointers over a snapshot of widgets: a walk over them skips the ones that a handler
// deleted on the way.
typedef QList<QPointer<GWidget>> GWidgetGuardList;
GWidgetGuardList guardWidgets(const QList<GWidget *> &widgets);

// The QObject parent of every top-level widget: the running module, which sets it for its
// lifetime; null without one.
extern QObject *widgetOwner;

#endif
