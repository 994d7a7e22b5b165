/*
 * Routes input down a tree of widgets, moves the keyboard focus among them and draws them parent
 * first, in coordinates relative to each widget's own corner. The links between widgets (children,
 * tab rings, key links, grabs and focus) lie in the shared currentScreen, so the constructor needs
 * a screen to exist and the destructor takes the widget out of each of them. Mouse and wheel
 * events enter through event(), go to the children first and reach the widget's own handler when
 * no child took them; keys go the other way, from the widget up through its ancestors. Handlers
 * may delete widgets, which is why a QPointer is checked after calls that can run one.
 */
#include "engine/ui/gwidget.h"

#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QWheelEvent>

#include <GL/gl.h>

namespace {

bool usable(const GWidget *w)
{
    return w->isVisible() && w->isEnabled();
}

// Where the keys may move the focus (Tab, the arrow-key links, a remembered child): not to a
// disabled widget, nor to one that is hidden or lies in a hidden parent, as the replay button
// of a score row left empty does.
bool reachable(const GWidget *w)
{
    // Enabled counts for the widget itself; the walk up tests the ancestors only for being hidden.
    if (!usable(w))
        return false;
    for (const GWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->isHidden())
            return false;
    }
    return true;
}

} // namespace

// QObject parent of the widgets built without a parent widget. Their m_parent stays null all the
// same, and that is what marks them as top level in this code.
QObject *widgetOwner = nullptr;

// A snapshot of the list whose entries turn null when their widget is deleted. Loops that call
// handlers walk this copy, since a handler may add or delete widgets and so change the list
// itself.
GWidgetGuardList guardWidgets(const QList<GWidget *> &widgets)
{
    GWidgetGuardList list;
    list.reserve(widgets.size());
    for (GWidget *w : widgets)
        list.append(w);
    return list;
}

// A child copies the style, font, text format and cursor drawer its parent has at this moment; a
// top-level widget takes the screen's defaults. Only the low 16 bits of flags are kept, so 0x12345
// would come in as 0x2345.
GWidget::GWidget(GWidget *parent, int flags)
    : QObject(parent ? static_cast<QObject *>(parent) : widgetOwner)
    , m_flags(unsigned(flags) & 0xffffu)
    , m_parent(parent)
{
    GScreen *screen = currentScreen;
    Q_ASSERT(screen);
    if (parent) {
        screen->childRecords[parent].children.append(this);
        m_style = parent->m_style;
        m_font = parent->m_font;
        m_textFormat = parent->m_textFormat;
        m_cursorDrawer = parent->m_cursorDrawer;
    } else {
        // A top-level widget starts hidden and appears with show(); a child is not hidden here and
        // appears along with its parent.
        m_flags |= Hidden;
        m_style = screen->defaultStyle;
        m_font = screen->defaultFont;
        m_textFormat = screen->defaultFormat;
        m_cursorDrawer = screen->defaultCursorDrawer;
        screen->addTopLevel(this);
    }
}

GWidget::~GWidget()
{
    // With the screen gone there are no lists left to leave, and the QObject base deletes the
    // remaining children.
    GScreen *screen = currentScreen;
    if (!screen)
        return;

    // Children first, each taking itself out of the list as it goes.
    for (;;) {
        // Looked up afresh each round, because the child's destructor changes the records. The
        // loop ends only because each child removes itself from this list.
        auto it = screen->childRecords.find(this);
        if (it == screen->childRecords.end() || it->children.isEmpty())
            break;
        delete it->children.first();
    }
    screen->childRecords.remove(this);

    // Also clears the parent's tab end and remembered focus child where they name this widget.
    leaveTabChain();

    // Key links are held in both directions: keyTargets from source to target, keySources from
    // target back to its sources. First this widget is struck from the source lists of the widgets
    // it pointed to. A target linked by two keys comes up twice, and the second pass finds nothing
    // left to remove.
    const QMap<int, GWidget *> targets = screen->keyTargets.take(this);
    for (GWidget *target : targets) {
        auto src = screen->keySources.find(target);
        if (src != screen->keySources.end()) {
            src->removeAll(this);
            if (src->isEmpty())
                screen->keySources.erase(src);
        }
    }
    // Then the links other widgets have to this one go, under whichever keys they stand. Without
    // this an arrow key could lead to a deleted widget.
    const QList<GWidget *> sources = screen->keySources.take(this);
    for (GWidget *source : sources) {
        auto map = screen->keyTargets.find(source);
        if (map == screen->keyTargets.end())
            continue;
        for (auto link = map->begin(); link != map->end();) {
            if (link.value() == this)
                link = map->erase(link);
            else
                ++link;
        }
    }

    // These are compared and cleared by hand, so that no later event is sent to a deleted widget.
    if (screen->mouseGrabber == this)
        screen->mouseGrabber = nullptr;
    if (screen->keyboardGrabber == this)
        screen->keyboardGrabber = nullptr;
    if (screen->focusWidget == this)
        screen->focusWidget = nullptr;
    if (screen->hoverWidget == this)
        screen->hoverWidget = nullptr;

    if (m_parent) {
        auto it = screen->childRecords.find(m_parent);
        if (it != screen->childRecords.end())
            it->children.removeAll(this);
    } else {
        screen->removeTopLevel(this);
    }
}

// Returns a copy, empty for a widget without a record; the lookup creates none.
QList<GWidget *> GWidget::childWidgets() const
{
    return currentScreen->childRecords.value(const_cast<GWidget *>(this)).children;
}

// False for null, so clearGrabsInside() can pass a grabber or focus widget that is not set.
bool GWidget::isSelfOrAncestorOf(const GWidget *w) const
{
    for (; w; w = w->m_parent) {
        if (w == this)
            return true;
    }
    return false;
}

// --- Geometry ---------------------------------------------------------------------------

void GWidget::setGeometry(const QRect &r)
{
    const QRect old = m_geometry;
    if (r == old)
        return;
    // Stored before the events go out, so the handlers already see the new geometry. The resize
    // goes first and either event is sent only for a real change: going from (0, 0, 100, 50) to
    // (10, 0, 100, 50) sends a move alone.
    m_geometry = r;
    QPointer<GWidget> self(this);
    if (r.size() != old.size()) {
        QResizeEvent resize(r.size(), old.size());
        QCoreApplication::sendEvent(this, &resize);
        // The resize handler may have deleted this widget; the move event then has no receiver.
        if (!self)
            return;
    }
    if (r.topLeft() != old.topLeft()) {
        QMoveEvent move(r.topLeft(), old.topLeft());
        QCoreApplication::sendEvent(this, &move);
    }
}

// Adds up the corners from here to the top level: a child at (100, 50) in a window at (1000, 500)
// gives (1100, 550).
QPoint GWidget::mapToScreen() const
{
    QPoint p;
    for (const GWidget *w = this; w; w = w->m_parent)
        p += w->m_geometry.topLeft();
    return p;
}

void GWidget::centerWidget()
{
    resizeCentered(width(), height());
}

// Centres on the virtual screen, not on the parent. On 4000 x 3000 a size of 1000 x 600 lands at
// (1500, 1200); a widget wider than the screen gets a negative x.
void GWidget::resizeCentered(int w, int h)
{
    const GScreen *screen = currentScreen;
    const int x = int((screen->virtualWidth - float(w)) * 0.5f);
    const int y = int((screen->virtualHeight - float(h)) * 0.5f);
    setGeometry(QRect(x, y, w, h));
}

// Turns y into height - y for what is drawn next: at height 100, y = 30 lands on 70. The matrix is
// left changed; draw() wraps paintEvent in a push and pop of its own, so a flip made there does
// not reach the children.
void GWidget::flipY()
{
    GPainter painter;
    Q_UNUSED(painter);
    glTranslatef(0.0f, float(height()), 0.0f);
    glScalef(1.0f, -1.0f, 1.0f);
}

// --- Visibility -------------------------------------------------------------------------

void GWidget::show()
{
    m_flags &= ~unsigned(Hidden);
    // A child only becomes visible. A top-level widget also comes to the front and takes the
    // focus, which may pass on to a child it remembers.
    if (m_parent)
        return;
    currentScreen->raiseTopLevel(this);
    setFocus(false);
}

void GWidget::hide()
{
    // Set before the search below, so that this widget cannot be picked as the next one to show.
    m_flags |= Hidden;
    clearGrabsInside();
    if (m_parent)
        return;
    GScreen *screen = currentScreen;
    // The list is drawn from its start, so the search from its end finds the frontmost window
    // still visible. Its show() raises it and gives it the focus; that reorders the list, hence
    // the break straight after.
    for (int i = screen->topLevels.size() - 1; i >= 0; --i) {
        GWidget *t = screen->topLevels.at(i);
        if (t->isVisible()) {
            t->show();
            break;
        }
    }
}

// Qt events start out accepted, so the widget closes unless its handler calls ignore(). Returns
// false when the close was refused or the handler deleted the widget.
bool GWidget::close()
{
    QPointer<GWidget> self(this);
    QCloseEvent e;
    QCoreApplication::sendEvent(this, &e);
    if (!self || !e.isAccepted())
        return false;
    hide();
    // Hiding can give another window the focus and run its handlers, so the widget is checked
    // again. deleteLater() puts the deletion off to the event loop, as callers further up may
    // still be using the widget.
    if (self && testFlag(DeleteOnClose))
        deleteLater();
    return true;
}

void GWidget::setEnabled(bool enable)
{
    if (enable == isEnabled())
        return;
    if (enable)
        m_flags &= ~unsigned(Disabled);
    else
        m_flags |= Disabled;
    clearGrabsInside();
}

// Covers the whole subtree: hiding or disabling a panel also takes the mouse, keyboard and focus
// from a button deep inside it. The focus is dropped here without a FocusOut event.
void GWidget::clearGrabsInside()
{
    GScreen *screen = currentScreen;
    if (isSelfOrAncestorOf(screen->mouseGrabber))
        screen->mouseGrabber = nullptr;
    if (isSelfOrAncestorOf(screen->keyboardGrabber))
        screen->keyboardGrabber = nullptr;
    if (isSelfOrAncestorOf(screen->focusWidget))
        screen->focusWidget = nullptr;
}

// --- Focus and tab chain ----------------------------------------------------------------

bool GWidget::hasFocus() const
{
    return currentScreen->focusWidget == this;
}

bool GWidget::isMouseGrabber() const
{
    return currentScreen->mouseGrabber == this;
}

// With exact set this widget itself takes the focus. Otherwise the focus goes to the child
// remembered from last time, which may pass it on to a remembered child of its own, so focusing a
// window can end several levels down.
void GWidget::setFocus(bool exact)
{
    GScreen *screen = currentScreen;
    if (screen->focusWidget == this)
        return;
    QPointer<GWidget> self(this);
    GScreen::clearFocus();
    // The old focus is given up first, and this widget may be gone by the time that is done.
    if (!self)
        return;

    if (!exact) {
        const ChildRecord record = screen->childRecords.value(this);
        GWidget *child = record.focusChild;
        // A remembered child that was hidden or disabled meanwhile does not take the focus
        // back: the first usable member of its tab chain does, else this widget itself.
        if (child && !reachable(child)) {
            GWidget *start = child;
            child = nullptr;
            QSet<GWidget *> seen;
            // The walk ends back at the start, at a widget without a successor, or at one already
            // seen, so a ring that does not lead back to the start cannot hold it forever.
            for (GWidget *c = screen->tabNext.value(start); c && c != start && !seen.contains(c);
                 c = screen->tabNext.value(c)) {
                seen.insert(c);
                if (reachable(c)) {
                    child = c;
                    break;
                }
            }
        }
        if (child) {
            child->setFocus(false);
            return;
        }
    }

    // The parent remembers this widget for its next setFocus(false). The event goes last, when the
    // state is complete, because its handler may move the focus again or delete the widget.
    if (m_parent)
        screen->childRecords[m_parent].focusChild = this;
    screen->focusWidget = this;
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(this, &in);
}

GWidget *GWidget::tabNext() const
{
    return currentScreen->tabNext.value(const_cast<GWidget *>(this));
}

// Tab order is a ring with links in one direction, so the predecessor is found by walking all the
// way round. In A, B, C, taking out B walks C, then A, and links A to C. A widget alone in its
// chain has no entry in tabNext and is known only as the parent's tabEnd.
void GWidget::leaveTabChain()
{
    GScreen *screen = currentScreen;
    GWidget *next = screen->tabNext.value(this);
    GWidget *previous = nullptr;
    if (next) {
        QSet<GWidget *> seen;
        for (GWidget *c = next; c && c != this && !seen.contains(c); c = screen->tabNext.value(c)) {
            seen.insert(c);
            previous = c;
        }
    }

    if (m_parent) {
        auto it = screen->childRecords.find(m_parent);
        if (it != screen->childRecords.end()) {
            // The end moves back to the predecessor, so later joiners still enter this chain
            // instead of starting a second one.
            if (it->tabEnd == this)
                it->tabEnd = previous;
            if (it->focusChild == this)
                it->focusChild = nullptr;
        }
    }

    if (!next)
        return;
    if (next == previous) {
        // Only this widget and one other: the other is alone now.
        screen->tabNext.remove(next);
    } else if (previous) {
        screen->tabNext[previous] = next;
    }
    screen->tabNext.remove(this);
}

// Only a change of the Tab bit touches the chain; other bits are just stored. Widgets without a
// parent never join one, as the chain's end is kept in the parent's record.
void GWidget::setFocusPolicy(int policy)
{
    const int old = focusPolicy();
    if ((old & Qt::TabFocus) && !(policy & Qt::TabFocus))
        leaveTabChain();
    if (!(old & Qt::TabFocus) && (policy & Qt::TabFocus) && m_parent) {
        GScreen *screen = currentScreen;
        ChildRecord &record = screen->childRecords[m_parent];
        // A newcomer goes in behind the end, so Tab follows the order of joining. The first has no
        // ring yet; the second makes A to B to A; the third takes over B's link to A, giving A, B,
        // C and back to A.
        if (GWidget *end = record.tabEnd) {
            auto next = screen->tabNext.find(end);
            if (next == screen->tabNext.end()) {
                screen->tabNext.insert(end, this);
                screen->tabNext.insert(this, end);
            } else {
                screen->tabNext.insert(this, next.value());
                next.value() = this;
            }
        }
        record.tabEnd = this;
        // The first to join is where the focus goes when the parent is focused before any child
        // was.
        if (!record.focusChild)
            record.focusChild = this;
    }
    m_flags = (m_flags & ~(unsigned(FocusPolicyMask) << FocusPolicyShift))
              | ((unsigned(policy) & FocusPolicyMask) << FocusPolicyShift);
}

// Passes over members that cannot take the focus. False means the widget is alone in its chain or
// no other member is reachable, and the key then counts as not handled.
bool GWidget::focusNextInTabChain()
{
    GScreen *screen = currentScreen;
    GWidget *c = screen->tabNext.value(this);
    if (!c || c == this)
        return false;
    QSet<GWidget *> seen;
    for (; c && c != this && !seen.contains(c); c = screen->tabNext.value(c)) {
        seen.insert(c);
        if (reachable(c)) {
            c->setFocus(false);
            return true;
        }
    }
    return false;
}

// --- Key links --------------------------------------------------------------------------

void GWidget::setKeyTarget(int key, GWidget *target)
{
    GScreen *screen = currentScreen;
    GWidget *old = nullptr;
    // A null target removes the link for that key, and a map left empty goes with it.
    if (target) {
        QMap<int, GWidget *> &map = screen->keyTargets[this];
        old = map.value(key);
        map.insert(key, target);
    } else {
        auto map = screen->keyTargets.find(this);
        if (map == screen->keyTargets.end() || !map->contains(key))
            return;
        old = map->take(key);
        if (map->isEmpty())
            screen->keyTargets.erase(map);
    }

    // A source stands once in its target's list, however many keys lead there. If Right and Down
    // both point to one widget and Right is moved elsewhere, the source stays listed because of
    // Down; only its last link going removes it.
    if (old && old != target) {
        const QMap<int, GWidget *> links = screen->keyTargets.value(this);
        bool stillLinked = false;
        for (GWidget *w : links)
            stillLinked = stillLinked || w == old;
        if (!stillLinked) {
            auto src = screen->keySources.find(old);
            if (src != screen->keySources.end()) {
                src->removeAll(this);
                if (src->isEmpty())
                    screen->keySources.erase(src);
            }
        }
    }
    if (target) {
        QList<GWidget *> &src = screen->keySources[target];
        if (!src.contains(this))
            src.append(this);
    }
}

GWidget *GWidget::keyTarget(int key) const
{
    return currentScreen->keyTargets.value(const_cast<GWidget *>(this)).value(key);
}

// Sets both directions in one call. A null neighbour removes only this widget's own link; the
// former neighbour keeps its link back.
void GWidget::linkRight(GWidget *other)
{
    setKeyTarget(Qt::Key_Right, other);
    if (other)
        other->setKeyTarget(Qt::Key_Left, this);
}

void GWidget::linkDown(GWidget *other)
{
    setKeyTarget(Qt::Key_Down, other);
    if (other)
        other->setKeyTarget(Qt::Key_Up, this);
}

// If Right leads from A to a disabled B and B's own Right leads to C, the focus goes from A to C.
// The search gives up at a missing link, on coming back to this widget, or on meeting a widget
// twice.
bool GWidget::focusByKey(int key)
{
    GWidget *t = keyTarget(key);
    QSet<GWidget *> seen;
    while (t) {
        if (reachable(t)) {
            t->setFocus(false);
            return true;
        }
        // Jump on along the unusable widget's own link in the same direction.
        seen.insert(t);
        t = t->keyTarget(key);
        if (t == this || seen.contains(t))
            return false;
    }
    return false;
}

// --- Hit test and drawing ---------------------------------------------------------------

GWidget *GWidget::childAt(const QPoint &p)
{
    // The point is in this widget's own coordinates: at width 100, x from 0 to 99 is inside.
    // Disabled widgets are found too; only hidden ones are left out.
    if (isHidden() || p.x() < 0 || p.y() < 0 || p.x() > width() - 1 || p.y() > height() - 1)
        return nullptr;
    // The first child in list order that contains the point wins, and its deepest hit is returned.
    for (GWidget *child : childWidgets()) {
        if (GWidget *hit = child->childAt(p - child->m_geometry.topLeft()))
            return hit;
    }
    return this;
}

// The part of the widget that its ancestors leave visible, in its own coordinates. A 200 x 100
// widget with Clip at (150, -20) in a 300 x 200 parent keeps x 0 to 149 and y 20 to 99. Without
// Clip it is the whole widget.
QRect GWidget::visibleRect() const
{
    int left = 0, top = 0, right = width(), bottom = height();
    if (testFlag(Clip)) {
        QPoint offset;  // this widget's origin in the current ancestor's coordinates
        for (const GWidget *w = this; w->m_parent; w = w->m_parent) {
            offset += w->m_geometry.topLeft();
            const GWidget *p = w->m_parent;
            left = qMax(left, -offset.x());
            top = qMax(top, -offset.y());
            right = qMin(right, -offset.x() + p->width());
            bottom = qMin(bottom, -offset.y() + p->height());
            // The direct parent cuts in any case; the ones above it count only as long as the
            // chain of clipping ancestors is unbroken.
            if (!p->testFlag(Clip))
                break;
        }
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void GWidget::draw()
{
    if (isHidden())
        return;
    GPainter painter;
    painter.setFont(m_font);
    painter.setTextFormat(m_textFormat);

    glPushMatrix();
    // From here on the origin is this widget's corner, so the children need only their own offset
    // added.
    glTranslatef(float(m_geometry.x()), float(m_geometry.y()), 0.0f);

    const QRect visible = visibleRect();
    // Kept in a local, so that the pop at the end matches the push even if painting changed the
    // flag or deleted the widget.
    const bool clip = testFlag(Clip);
    if (clip) {
        painter.pushClip();
        painter.setClip(float(visible.left()), float(visible.top()), float(visible.width()),
                        float(visible.height()));
    }

    QPointer<GWidget> self(this);
    // The inner pair undoes whatever paintEvent does to the matrix before the children are drawn
    // on top.
    glPushMatrix();
    QPaintEvent paint(visible);
    paintEvent(&paint);
    glPopMatrix();

    if (self) {
        for (const QPointer<GWidget> &child : guardWidgets(childWidgets())) {
            if (!child)
                continue;
            child->draw();
            if (!self)
                break;
        }
    }

    // Reached even when the widget was deleted on the way, as the clip and matrix stacks must be
    // balanced for whatever is drawn next.
    if (clip)
        painter.popClip();
    glPopMatrix();
}

// --- Dispatch ---------------------------------------------------------------------------

bool GWidget::dispatchMouseToChildren(QMouseEvent *e)
{
    // A widget holding the mouse keeps its events, so a drag goes on even when the pointer crosses
    // a child.
    if (isMouseGrabber())
        return false;
    const QPoint pos = e->pos();
    const GWidgetGuardList children = guardWidgets(childWidgets());
    // Backwards, because the child drawn last lies on top. One that ignores the event lets it
    // through to the sibling below.
    for (int i = children.size() - 1; i >= 0; --i) {
        GWidget *child = children.at(i);
        if (!child || child->isHidden() || !child->isEnabled()
            || !child->m_geometry.contains(pos))
            continue;
        QPointer<GWidget> self(this);
        // Moved into the child's coordinates: (120, 80) over a child at (100, 50) becomes (20,
        // 30). The new event starts accepted, so a child takes it unless it calls ignore().
        // Keyboard modifiers are not passed on.
        QMouseEvent sub(e->type(), QPointF(pos - child->m_geometry.topLeft()), e->button(),
                        e->buttons(), Qt::NoModifier);
        QCoreApplication::sendEvent(child, &sub);
        // A handler that deleted this widget ends the walk; the event counts as taken.
        if (!self || sub.isAccepted())
            return true;
    }
    return false;
}

bool GWidget::dispatchWheelToChildren(QWheelEvent *e)
{
    if (isMouseGrabber())
        return false;
    const QPoint pos = e->position().toPoint();
    const GWidgetGuardList children = guardWidgets(childWidgets());
    for (const QPointer<GWidget> &child : children) {
        // Children whose focus policy has none of its low four bits set are passed over.
        if (!child || !usable(child) || !child->m_geometry.contains(pos)
            || !(child->focusPolicy() & 0xf))
            continue;
        QPointer<GWidget> self(this);
        const QPointF local(pos - child->m_geometry.topLeft());
        QWheelEvent sub(local, local, e->pixelDelta(), e->angleDelta(), e->buttons(),
                        Qt::NoModifier, e->phase(), e->inverted());
        // The opposite of the mouse: a child must call accept() to take the wheel, otherwise the
        // next one and finally this widget get it.
        sub.ignore();
        QCoreApplication::sendEvent(child, &sub);
        if (!self || sub.isAccepted())
            return true;
    }
    return false;
}

// The nearest widget upwards that accepts click focus gets it, so clicking a label can focus the
// panel around it. The walk stops there even if that widget already has the focus.
void GWidget::focusByClick()
{
    for (GWidget *w = this; w; w = w->m_parent) {
        if (w->focusPolicy() & Qt::ClickFocus) {
            if (!w->hasFocus())
                w->setFocus(false);
            return;
        }
    }
}

// Offers the key to this widget and then to each ancestor until one accepts it. The event has to
// come in ignored, since one still accepted ends after the first handler. A press nobody took then
// tries the key links, and Tab the tab chain.
bool GWidget::keyPath(QKeyEvent *e)
{
    const bool press = e->type() == QEvent::KeyPress;
    // Calls the handlers directly; sending the event to an ancestor would start this whole path
    // again from there.
    auto handler = [press, e](GWidget *w) {
        if (press)
            w->keyPressEvent(e);
        else
            w->keyReleaseEvent(e);
    };
    QPointer<GWidget> self(this);
    // Accepted in advance, so a modal widget keeps keys from its ancestors unless its handler
    // calls ignore().
    if (testFlag(Modal))
        e->accept();
    handler(this);
    if (!self || e->isAccepted())
        return true;
    for (GWidget *a = m_parent; a; a = a->m_parent) {
        handler(a);
        // An ancestor that deleted itself took this widget with it.
        if (!self || e->isAccepted())
            return true;
    }
    if (!press)
        return false;
    if (focusByKey(e->key()))
        return true;
    if (e->key() == Qt::Key_Tab)
        return focusNextInTabChain();
    return false;
}

bool GWidget::event(QEvent *e)
{
    GScreen *screen = currentScreen;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (dispatchMouseToChildren(me))
            return true;
        QPointer<GWidget> self(this);
        focusByClick();
        if (!self)
            return true;
        // Replaces a child that became the grabber and then ignored the press. Set before the
        // handler runs, so that a handler hiding this widget also ends the grab.
        screen->mouseGrabber = this;
        mousePressEvent(me);
        return me->isAccepted();
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (dispatchMouseToChildren(me))
            return true;
        if (!usable(this)) {
            me->ignore();
            return false;
        }
        // Released before the handler, so that a grab the handler starts is not undone afterwards.
        screen->mouseGrabber = nullptr;
        mouseReleaseEvent(me);
        return me->isAccepted();
    }
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (dispatchMouseToChildren(me))
            return true;
        mouseDoubleClickEvent(me);
        return me->isAccepted();
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (dispatchMouseToChildren(me))
            return true;
        // Set before the usable check, so a disabled widget still shows its own cursor. A parent
        // gets here only if no child took the move, and its cursor then replaces the child's.
        screen->currentCursorDrawer = m_cursorDrawer;
        if (!usable(this)) {
            me->ignore();
            return false;
        }
        mouseMoveEvent(me);
        return me->isAccepted();
    }
    case QEvent::Wheel: {
        auto *we = static_cast<QWheelEvent *>(e);
        if (dispatchWheelToChildren(we))
            return true;
        wheelEvent(we);
        return we->isAccepted();
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyPath(static_cast<QKeyEvent *>(e));
    case QEvent::FocusIn:
        focusInEvent(static_cast<QFocusEvent *>(e));
        return false;
    case QEvent::FocusOut:
        focusOutEvent(static_cast<QFocusEvent *>(e));
        return false;
    case QEvent::Enter:
        // The handlers get a null event and must not read it.
        enterEvent(nullptr);
        return true;
    case QEvent::Leave:
        leaveEvent(nullptr);
        return true;
    case QEvent::Move:
        moveEvent(static_cast<QMoveEvent *>(e));
        return true;
    case QEvent::Resize:
        resizeEvent(static_cast<QResizeEvent *>(e));
        return true;
    case QEvent::Close:
        closeEvent(static_cast<QCloseEvent *>(e));
        // close() reads the answer from the event's accept flag, not from this return value.
        return false;
    default:
        // QObject also handles the deferred deletion that close() asks for through deleteLater().
        return QObject::event(e);
    }
}

// --- Default handlers -------------------------------------------------------------------

void GWidget::paintEvent(QPaintEvent *) {}
void GWidget::resizeEvent(QResizeEvent *) {}
void GWidget::moveEvent(QMoveEvent *) {}
// Doing nothing leaves the accept flag as it came. Mouse events from a parent arrive accepted, so
// a widget without handlers still keeps them from what lies below; an override that wants them to
// pass calls ignore().
void GWidget::mousePressEvent(QMouseEvent *) {}
void GWidget::mouseReleaseEvent(QMouseEvent *) {}
void GWidget::mouseDoubleClickEvent(QMouseEvent *) {}
void GWidget::mouseMoveEvent(QMouseEvent *) {}
void GWidget::wheelEvent(QWheelEvent *) {}
void GWidget::keyPressEvent(QKeyEvent *) {}
void GWidget::keyReleaseEvent(QKeyEvent *) {}
void GWidget::focusInEvent(QFocusEvent *) {}
void GWidget::focusOutEvent(QFocusEvent *) {}
void GWidget::enterEvent(QEvent *) {}
void GWidget::leaveEvent(QEvent *) {}

// Closing is allowed by default; an override refuses it with ignore().
void GWidget::closeEvent(QCloseEvent *e)
{
    e->accept();
}
