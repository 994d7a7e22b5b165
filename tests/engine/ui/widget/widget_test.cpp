/*
 * Sends real Qt events to a small tree of probe widgets and compares what each handler wrote down
 * with an expected list. The probes append lines such as "B:press(50,50)" to one shared log, so a
 * comparison checks both who received an event and in what order. Focus, grabbers, stacking order,
 * tab chain and key links live in the screen object, which the tests read and in places set
 * directly to reach a starting state. The usual course is to build the tree, clear the log, send
 * one event, then check the result, the log and the screen.
 */
#include "engine/ui/gscreen.h"
#include "engine/ui/gwidget.h"
#include "tests/engine/support/probewidget.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPointer>

#include <functional>

namespace {

class WidgetTest : public ::testing::Test
{
protected:
    // Declared before the screen and so destroyed after it. The probes hold a pointer to this
    // list, and anything they write while the screen is torn down still has a target.
    QStringList log;
    GScreen screen{GScreen::WithoutView};

    // Both setGeometry and a later focus change can write to the log, so callers clear it once the
    // tree is built. The order of calls matters: a later sibling is offered a press first, and
    // widgets with the tab bit join the tab chain in this order.
    ProbeWidget *make(const QString &name, GWidget *parent, QRect r, int policy = 0, int flags = 0)
    {
        auto *w = new ProbeWidget(name, &log, parent, flags);
        w->setGeometry(r);
        w->setFocusPolicy(policy);
        return w;
    }
    // A widget without a parent starts with the Hidden flag, so it must be shown before use,
    // whereas children take part without a show call. Showing also moves the focus to the new
    // top-level, and the clear drops the lines this causes.
    ProbeWidget *top(const QString &name, QRect r, int flags = 0)
    {
        ProbeWidget *w = make(name, nullptr, r, 0, flags);
        w->show();
        log.clear();
        return w;
    }
    // The point is in the coordinates of w. The same button is passed as the cause and as the held
    // buttons, for moves and releases too. The return value is what the widget's event handling
    // reports, not the event's accepted flag.
    static bool send(GWidget *w, QEvent::Type type, QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QMouseEvent e(type, QPointF(p), b, b, Qt::NoModifier);
        return QCoreApplication::sendEvent(w, &e);
    }
    static bool wheel(GWidget *w, QPoint p, int delta)
    {
        const QPointF pos(p);
        QWheelEvent e(pos, pos, QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // Qt events start out accepted. The flag is cleared first so that it is set afterwards
        // only if something on the way accepted the event.
        e.ignore();
        return QCoreApplication::sendEvent(w, &e);
    }
    static bool key(GWidget *w, int k, QEvent::Type type = QEvent::KeyPress)
    {
        // Built directly and sent to the given widget, so the key starts there even when another
        // widget has the focus.
        QKeyEvent e(type, k, Qt::NoModifier);
        e.ignore();
        return QCoreApplication::sendEvent(w, &e);
    }
};

// --- Mouse dispatch ---------------------------------------------------------------------

TEST_F(WidgetTest, OverlappingSiblingsPressGoesToTheLaterWheelAndHitTestToTheEarlier)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    // A covers 100 to 399 and B 200 to 499 on both axes, so (250,250) lies in both, and in B's
    // coordinates it is (50,50).
    ProbeWidget *a = make("A", t, QRect(100, 100, 300, 300), Qt::StrongFocus);
    ProbeWidget *b = make("B", t, QRect(200, 200, 300, 300), Qt::StrongFocus);
    a->acceptWheel = b->acceptWheel = true;
    log.clear();

    // The focus moves before the press handler runs, so a handler can rely on its widget already
    // having the focus.
    EXPECT_TRUE(send(t, QEvent::MouseButtonPress, QPoint(250, 250)));
    EXPECT_EQ(log, (QStringList{"T:focusout", "B:focusin", "B:press(50,50)"}));
    EXPECT_TRUE(b->isMouseGrabber());

    log.clear();
    EXPECT_TRUE(wheel(t, QPoint(250, 250), 120));
    EXPECT_EQ(log, QStringList{"A:wheel(120)"});
    EXPECT_EQ(t->childAt(QPoint(250, 250)), a);
    // (450,450) lies in B alone and (50,50) in neither child, which makes the hit test return T
    // itself. T is 1000 wide and covers x 0 to 999, so x = 1000 is already outside.
    EXPECT_EQ(t->childAt(QPoint(450, 450)), b);
    EXPECT_EQ(t->childAt(QPoint(50, 50)), t);
    EXPECT_EQ(t->childAt(QPoint(1000, 50)), nullptr);
}

TEST_F(WidgetTest, IgnoredPressFallsToTheSiblingBelowThenToTheParent)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *below = make("Below", t, QRect(0, 0, 500, 500));
    ProbeWidget *label = make("Label", t, QRect(0, 0, 500, 500));
    label->acceptMouse = false;
    log.clear();

    // Label sees the press and refuses it, so it gets a log line but no grab. The grab goes to the
    // widget that accepts.
    send(t, QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_EQ(log, (QStringList{"Label:press(10,10)", "Below:press(10,10)"}));
    EXPECT_TRUE(below->isMouseGrabber());

    below->acceptMouse = false;
    log.clear();
    // Both children now refuse, and the press ends at T. It is sent to T directly, and the grab
    // moves from Below to T.
    EXPECT_TRUE(send(t, QEvent::MouseButtonPress, QPoint(10, 10)));
    EXPECT_EQ(log.last(), "T:press(10,10)");
    EXPECT_TRUE(t->isMouseGrabber());
}

TEST_F(WidgetTest, DisabledAndHiddenChildrenAreSkipped)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *hidden = make("Hidden", t, QRect(0, 0, 500, 500));
    // Created last, this one would be the first to be offered the press. Skipping it leads to the
    // hidden sibling, which must be skipped as well before T gets its turn.
    ProbeWidget *disabled = make("Disabled", t, QRect(0, 0, 500, 500));
    hidden->hide();
    disabled->setEnabled(false);
    log.clear();
    send(t, QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_EQ(log, QStringList{"T:press(10,10)"});
    // The hit test ignores the disabled flag but not the hidden one.
    EXPECT_EQ(t->childAt(QPoint(10, 10)), disabled);
}

TEST_F(WidgetTest, GrabberChildrenGetNothingAndReleaseEndsTheGrab)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    make("C", t, QRect(0, 0, 500, 500));
    log.clear();
    // The grab is set by hand before the press. (10,10) and (20,20) both lie inside C, so without
    // the grab C would be offered them first.
    screen.mouseGrabber = t;
    send(t, QEvent::MouseButtonPress, QPoint(10, 10));
    send(t, QEvent::MouseMove, QPoint(20, 20));
    EXPECT_EQ(log, (QStringList{"T:press(10,10)", "T:move(20,20)"}));
    send(t, QEvent::MouseButtonRelease, QPoint(30, 30));
    EXPECT_EQ(screen.mouseGrabber, nullptr);

    // A disabled widget ignores the release and its handler never runs.
    log.clear();
    t->setEnabled(false);
    EXPECT_FALSE(send(t, QEvent::MouseButtonRelease, QPoint(600, 600)));
    EXPECT_FALSE(send(t, QEvent::MouseMove, QPoint(601, 600)));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(WidgetTest, MoveOnDisabledWidgetStillTakesItsCursorDrawer)
{
    static int drawn = 0;
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    t->setCursorDrawer([] { ++drawn; });
    t->setEnabled(false);
    // The move counts as unhandled and the handler does not run, yet the screen has already taken
    // over T's cursor drawer. The drawer is therefore set apart from the enabled check.
    EXPECT_FALSE(send(t, QEvent::MouseMove, QPoint(5, 5)));
    EXPECT_EQ(screen.currentCursorDrawer, t->cursorDrawer());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(WidgetTest, ClickFocusGoesToTheNearestAncestorWithTheClickBit)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *dialog = make("D", t, QRect(0, 0, 800, 800), Qt::ClickFocus);
    // P is the innermost widget under the press and has no focus bits. It takes the grab, while
    // the focus goes to its parent D: the two are decided separately.
    ProbeWidget *plain = make("P", dialog, QRect(0, 0, 100, 100));
    ProbeWidget *other = make("O", t, QRect(900, 900, 50, 50));
    send(t, QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_TRUE(dialog->hasFocus());
    EXPECT_TRUE(plain->isMouseGrabber());

    dialog->setFocus(true);
    // Clearing the pointer by hand makes the next check meaningful. Neither O nor T has the click
    // bit, so the press finds nobody to focus and the null stays.
    screen.focusWidget = nullptr;
    send(t, QEvent::MouseButtonPress, QPoint(910, 910));
    EXPECT_EQ(screen.focusWidget, nullptr);
    EXPECT_TRUE(other->isMouseGrabber());
}

TEST_F(WidgetTest, ClickFocusSkipsTabOnlyWidgetsAndDescendsToTheRememberedChild)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *tabOnly = make("TabOnly", t, QRect(0, 0, 100, 100), Qt::TabFocus);
    ProbeWidget *panel = make("P", t, QRect(200, 0, 500, 500), Qt::ClickFocus);
    // B covers only x 200 to 209 and y 0 to 9 of T, so the later click at (400,400) misses it. It
    // can get the focus only through the panel that remembers it.
    ProbeWidget *button = make("B", panel, QRect(0, 0, 10, 10), Qt::StrongFocus);
    screen.focusWidget = nullptr;

    send(t, QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_TRUE(tabOnly->isMouseGrabber());
    EXPECT_EQ(screen.focusWidget, nullptr) << "Tab focus alone is no click focus";

    // A click on the panel's background gives the panel the focus the ordinary way, which
    // hands it on to the child the panel remembers.
    send(t, QEvent::MouseButtonPress, QPoint(400, 400));
    EXPECT_TRUE(panel->isMouseGrabber());
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(WidgetTest, WheelSkipsChildrenWithoutAnyFocusBit)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *plain = make("N", t, QRect(0, 0, 500, 500));
    ProbeWidget *tab = make("Tab", t, QRect(0, 0, 500, 500), Qt::TabFocus);
    // Both would accept the wheel, so the missing focus bit is the one reason why N, the earlier
    // sibling, is passed over without a log line.
    plain->acceptWheel = tab->acceptWheel = true;
    log.clear();
    EXPECT_TRUE(wheel(t, QPoint(10, 10), 120));
    EXPECT_EQ(log, QStringList{"Tab:wheel(120)"});

    tab->setFocusPolicy(Qt::NoFocus);
    log.clear();
    // With no child left that has a focus bit, T's own handler runs. T has no focus bit either,
    // but the rule applies to the children; T merely does not accept the wheel, hence false.
    EXPECT_FALSE(wheel(t, QPoint(10, 10), 120));
    EXPECT_EQ(log, QStringList{"T:wheel(120)"});
}

TEST_F(WidgetTest, EventResultsByType)
{
    ProbeWidget *w = top("W", QRect(0, 0, 10, 10));
    struct Case { QEvent::Type type; bool result; };
    // False here does not mean refused. It is the return value of the event handling: a close
    // event yields false, while close() on a probe that does not refuse returns true.
    const Case cases[] = {
        {QEvent::FocusIn, false}, {QEvent::FocusOut, false}, {QEvent::Enter, true},
        {QEvent::Leave, true},    {QEvent::Move, true},      {QEvent::Resize, true},
        {QEvent::Close, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        bool result;
        // The type of an event tells its receiver which class it may cast to, so focus, move,
        // resize and close events are built as their own classes.
        switch (c.type) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            QFocusEvent e(c.type, Qt::OtherFocusReason);
            result = QCoreApplication::sendEvent(w, &e);
            break;
        }
        case QEvent::Move: {
            QMoveEvent e(QPoint(1, 1), QPoint(0, 0));
            result = QCoreApplication::sendEvent(w, &e);
            break;
        }
        case QEvent::Resize: {
            QResizeEvent e(QSize(1, 1), QSize(0, 0));
            result = QCoreApplication::sendEvent(w, &e);
            break;
        }
        case QEvent::Close: {
            QCloseEvent e;
            result = QCoreApplication::sendEvent(w, &e);
            break;
        }
        default: {
            QEvent e(c.type);
            result = QCoreApplication::sendEvent(w, &e);
            break;
        }
        }
        EXPECT_EQ(result, c.result);
    }
}

// --- Key path ---------------------------------------------------------------------------

struct KeyTree
{
    // T is the top-level, P its child, and A, B and C are siblings inside P. A key sent to A
    // therefore climbs A, P, T.
    ProbeWidget *top, *panel, *a, *b, *c;
};

// One row of the key table. The setup runs on a finished tree in which A already has the focus,
// and the log is cleared after it, so the expected log holds just what the key caused.
struct KeyCase
{
    const char *name;
    std::function<void(KeyTree &)> setup;
    int key;
    bool handled;
    const char *focusAfter;   // object name of the focus widget afterwards
    QStringList log;
};

TEST(WidgetKeyPath, Table)
{
    // The path of a key that nobody accepts. Links and the tab chain come into play after the
    // whole climb has failed, which is why the rows with a focus change begin with these three
    // lines.
    const QStringList abp{"A:key", "P:key", "T:key"};
    const KeyCase cases[] = {
        {"focus widget takes it", [](KeyTree &k) { k.a->acceptKeys = true; }, Qt::Key_X, true,
         "A", {"A:key"}},
        {"an ancestor takes it", [](KeyTree &k) { k.panel->acceptKeys = true; }, Qt::Key_X, true,
         "A", {"A:key", "P:key"}},
        {"nobody takes it", [](KeyTree &) {}, Qt::Key_X, false, "A", abp},
        {"arrow link", [](KeyTree &k) { k.a->linkRight(k.b); }, Qt::Key_Right, true, "B",
         abp + QStringList{"A:focusout", "B:focusin"}},
        {"arrow link jumps over a hidden widget",
         [](KeyTree &k) { k.a->linkRight(k.b); k.b->linkRight(k.c); k.b->hide(); },
         Qt::Key_Right, true, "C", abp + QStringList{"A:focusout", "C:focusin"}},
        {"arrow link jumps over a widget in a hidden parent",
         [](KeyTree &k) {
             // D itself is neither hidden nor disabled; hiding its parent B is what makes it
             // unusable. The walk must look at the ancestors, and then follow D's own right link
             // to C.
             auto *inner = new ProbeWidget("D", nullptr, k.b);
             inner->setFocusPolicy(Qt::StrongFocus);
             k.a->linkRight(inner);
             inner->linkRight(k.c);
             k.b->hide();
         },
         Qt::Key_Right, true, "C", abp + QStringList{"A:focusout", "C:focusin"}},
        {"arrow link jumps over a disabled widget",
         [](KeyTree &k) { k.a->linkDown(k.b); k.b->linkDown(k.c); k.b->setEnabled(false); },
         Qt::Key_Down, true, "C", abp + QStringList{"A:focusout", "C:focusin"}},
        {"self link keeps the focus", [](KeyTree &k) { k.a->setKeyTarget(Qt::Key_Left, k.a); },
         Qt::Key_Left, true, "A", abp},
        {"link back to the start through hidden widgets",
         [](KeyTree &k) { k.a->linkRight(k.b); k.b->hide(); }, Qt::Key_Right, false, "A", abp},
        {"same-key link back to the start through a hidden widget",
         [](KeyTree &k) {
             // setKeyTarget gives each widget a link for the Right key: A to B and B to A. The
             // walk skips hidden B and arrives back at A, which counts as unhandled. A direct link
             // from A to itself, in an earlier row, counts as handled.
             k.a->setKeyTarget(Qt::Key_Right, k.b);
             k.b->setKeyTarget(Qt::Key_Right, k.a);
             k.b->hide();
         },
         Qt::Key_Right, false, "A", abp},
        {"cycle of hidden widgets",
         [](KeyTree &k) {
             // A leads into a loop of B and C that does not pass through A again. Stopping on a
             // return to the start is not enough here; without another stop the walk would run
             // forever.
             k.a->setKeyTarget(Qt::Key_Up, k.b);
             k.b->setKeyTarget(Qt::Key_Up, k.c);
             k.c->setKeyTarget(Qt::Key_Up, k.b);
             k.b->hide();
             k.c->hide();
         },
         Qt::Key_Up, false, "A", abp},
        {"tab to the next member", [](KeyTree &) {}, Qt::Key_Tab, true, "B",
         abp + QStringList{"A:focusout", "B:focusin"}},
        {"tab skips disabled and hidden members",
         [](KeyTree &k) { k.b->setEnabled(false); }, Qt::Key_Tab, true, "C",
         abp + QStringList{"A:focusout", "C:focusin"}},
        {"tab wraps round", [](KeyTree &k) { k.c->setFocus(); }, Qt::Key_Tab, true, "A",
         {"C:key", "P:key", "T:key", "C:focusout", "A:focusin"}},
        {"tab with every other member unusable",
         [](KeyTree &k) { k.b->hide(); k.c->setEnabled(false); }, Qt::Key_Tab, false, "A", abp},
        {"tab with a single member",
         [](KeyTree &k) { k.b->setFocusPolicy(0); k.c->setFocusPolicy(0); }, Qt::Key_Tab, false,
         "A", abp},
        {"modal top-level accepts every key", [](KeyTree &k) { k.top->setFocus(true); },
         Qt::Key_X, true, "T", {"T:key"}},
        {"backtab is not handled", [](KeyTree &) {}, Qt::Key_Backtab, false, "A", abp},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Log, screen and tree are new for every row, so links, hidden widgets or focus from one
        // row cannot affect the next. The log comes first to outlive the screen.
        QStringList log;
        GScreen s(GScreen::WithoutView);
        KeyTree k;
        // Modal matters when T itself has the focus: then any key counts as handled. When a key
        // merely climbs to T from A, as in the row where nobody takes it, the result stays false.
        k.top = new ProbeWidget("T", &log, nullptr, GWidget::Modal);
        k.top->setGeometry(QRect(0, 0, 1000, 1000));
        k.panel = new ProbeWidget("P", &log, k.top);
        k.a = new ProbeWidget("A", &log, k.panel);
        k.b = new ProbeWidget("B", &log, k.panel);
        k.c = new ProbeWidget("C", &log, k.panel);
        // Setting the policy in this order builds the tab chain A, B, C and back to A, on which
        // the tab rows rely.
        for (ProbeWidget *w : {k.a, k.b, k.c})
            w->setFocusPolicy(Qt::StrongFocus);
        k.top->show();
        k.a->setFocus();
        c.setup(k);
        log.clear();
        QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier);
        e.ignore();
        // The key goes to the current focus widget and not to A, because some setups move the
        // focus, to C for the wrap and to T for the modal row.
        EXPECT_EQ(QCoreApplication::sendEvent(s.focusWidget, &e), c.handled);
        // An assertion that ends the test at once, since the next check reads through the pointer.
        ASSERT_NE(s.focusWidget, nullptr);
        EXPECT_EQ(s.focusWidget->objectName(), c.focusAfter);
        EXPECT_EQ(log, c.log);
        log.clear();
    }
}

TEST_F(WidgetTest, KeyReleasesNeverMoveTheFocus)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    // Focus and key links do not depend on position, so an empty rectangle is enough in the tests
    // that send no mouse events.
    ProbeWidget *a = make("A", t, QRect(), Qt::StrongFocus);
    ProbeWidget *b = make("B", t, QRect(), Qt::StrongFocus);
    a->linkRight(b);
    a->setFocus();
    // As presses, both keys would move the focus from A to B, Tab through the chain and Right
    // through the link. As releases they are unhandled and A keeps it.
    EXPECT_FALSE(key(a, Qt::Key_Tab, QEvent::KeyRelease));
    EXPECT_FALSE(key(a, Qt::Key_Right, QEvent::KeyRelease));
    EXPECT_TRUE(a->hasFocus());
}

// --- Tab chain and remembered focus -----------------------------------------------------

static QStringList chainFrom(GWidget *start)
{
    QStringList names{start->objectName()};
    // Ends at a null successor, back at the start, or at 20 names. The cap keeps a faulty chain
    // that loops without passing the start from hanging the test; the comparison fails instead. A
    // widget without a chain entry yields just its own name.
    for (GWidget *w = start->tabNext(); w && w != start && names.size() < 20; w = w->tabNext())
        names.append(w->objectName());
    return names;
}

TEST_F(WidgetTest, TabChainKeepsJoiningOrderAcrossLeaves)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *a = make("A", t, QRect(), Qt::StrongFocus);
    EXPECT_EQ(a->tabNext(), nullptr);  // alone: no entry
    ProbeWidget *b = make("B", t, QRect(), Qt::StrongFocus);
    ProbeWidget *c = make("C", t, QRect(), Qt::StrongFocus);
    make("N", t, QRect(), Qt::ClickFocus);  // no tab bit: not in the chain
    EXPECT_EQ(chainFrom(a), (QStringList{"A", "B", "C"}));

    b->setFocusPolicy(Qt::ClickFocus);
    EXPECT_EQ(chainFrom(a), (QStringList{"A", "C"}));
    EXPECT_EQ(b->tabNext(), nullptr);

    // The end of the chain leaves; a later joiner must still join the same chain.
    c->setFocusPolicy(Qt::NoFocus);
    // A is now the sole member and has no successor, just as when it was created, but it must
    // still be found when D joins.
    EXPECT_EQ(a->tabNext(), nullptr);
    ProbeWidget *d = make("D", t, QRect(), Qt::StrongFocus);
    EXPECT_EQ(chainFrom(a), (QStringList{"A", "D"}));
    // Rejoining puts B at the end, behind D. Its old place between A and C is not kept.
    b->setFocusPolicy(Qt::StrongFocus);
    EXPECT_EQ(chainFrom(a), (QStringList{"A", "D", "B"}));

    // Deletion must take a widget out of the chain like a policy change does. First the last
    // member goes, then A, the first, and the rest must still form a ring.
    delete b;
    ProbeWidget *e = make("E", t, QRect(), Qt::StrongFocus);
    EXPECT_EQ(chainFrom(a), (QStringList{"A", "D", "E"}));
    delete a;
    EXPECT_EQ(chainFrom(d), (QStringList{"D", "E"}));
    EXPECT_EQ(e->focusPolicy(), int(Qt::StrongFocus));
}

TEST_F(WidgetTest, ShowGivesTheFocusBackToTheRememberedChild)
{
    ProbeWidget *d = top("D", QRect(0, 0, 1000, 1000));
    ProbeWidget *a = make("A", d, QRect(), Qt::StrongFocus);
    ProbeWidget *b = make("B", d, QRect(), Qt::StrongFocus);
    ProbeWidget *other = top("O", QRect(0, 0, 10, 10));
    // D was not hidden in between. Calling show on a visible top-level still brings the focus back
    // to it, and from there to the remembered child.
    d->show();
    EXPECT_TRUE(a->hasFocus());  // the first joiner is remembered
    b->setFocus();
    other->show();
    d->show();
    EXPECT_TRUE(b->hasFocus());
}

TEST_F(WidgetTest, HiddenOrDisabledRememberedChildDoesNotGetTheFocusOnShow)
{
    ProbeWidget *d = top("D", QRect(0, 0, 1000, 1000));
    ProbeWidget *a = make("A", d, QRect(), Qt::StrongFocus);
    ProbeWidget *b = make("B", d, QRect(), Qt::StrongFocus);
    ProbeWidget *other = top("O", QRect(0, 0, 10, 10));

    b->setFocus();
    other->show();
    // B is the remembered child but is hidden while O has the focus, so D has to choose another
    // usable child when it is shown.
    b->hide();
    d->show();
    EXPECT_TRUE(a->hasFocus());

    // B has to be visible again, because the next step disables A, now the remembered child, and
    // expects B to take over.
    b->show();
    a->setFocus();
    other->show();
    a->setEnabled(false);
    d->show();
    EXPECT_TRUE(b->hasFocus());

    other->show();
    // A is still disabled from the step before, so hiding B leaves D without a usable child.
    b->hide();
    d->show();
    EXPECT_TRUE(d->hasFocus());  // nobody usable left: the dialog itself
}

TEST_F(WidgetTest, SetFocusSendsFocusOutThenInAndDescendsToTheInnermostChild)
{
    ProbeWidget *t = top("T", QRect(0, 0, 100, 100));
    ProbeWidget *p = make("P", t, QRect(), Qt::StrongFocus);
    ProbeWidget *inner = make("I", p, QRect(), Qt::StrongFocus);
    ProbeWidget *q = make("Q", t, QRect(), Qt::StrongFocus);
    q->setFocus();
    log.clear();
    t->setFocus();
    EXPECT_TRUE(q->hasFocus()) << "T remembers Q";
    log.clear();
    // P hands the focus on to I. The log shows a single change from Q to I, with no focus lines
    // for P, which was only passed through.
    p->setFocus();
    EXPECT_TRUE(inner->hasFocus());
    EXPECT_EQ(log, (QStringList{"Q:focusout", "I:focusin"}));
    // With true the focus stays on the widget itself instead of descending to its remembered
    // child.
    p->setFocus(true);
    EXPECT_TRUE(p->hasFocus());
}

// --- Geometry ---------------------------------------------------------------------------

TEST_F(WidgetTest, SetGeometrySendsResizeBeforeMoveAndOnlyForWhatChanged)
{
    struct Case { QRect from, to; QStringList events; };
    const Case cases[] = {
        {QRect(10, 10, 100, 100), QRect(10, 10, 100, 100), {}},
        {QRect(10, 10, 100, 100), QRect(20, 30, 100, 100), {"W:move(20,30)"}},
        {QRect(10, 10, 100, 100), QRect(10, 10, 150, 120), {"W:resize(150x120)"}},
        {QRect(10, 10, 100, 100), QRect(0, 0, 50, 50), {"W:resize(50x50)", "W:move(0,0)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to.x());
        // Each row gets its own widget, so the starting geometry is exact. It has no parent and is
        // not shown, which means that hidden widgets also get their events at once. The log is
        // cleared since placing the widget writes lines too.
        ProbeWidget *w = make("W", nullptr, c.from);
        log.clear();
        w->setGeometry(c.to);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(w->geometry(), c.to);
        EXPECT_EQ(w->rect(), QRect(0, 0, c.to.width(), c.to.height()));
        delete w;
    }
}

TEST_F(WidgetTest, CentringTruncatesTowardZero)
{
    ProbeWidget *w = make("W", nullptr, QRect(0, 0, 1001, 200));
    w->centerWidget();
    // The numbers fit an area of 4000 by 3000. The difference is taken first and then halved:
    // (4000 - 1001) / 2 gives 1499, (3000 - 200) / 2 gives 1400.
    EXPECT_EQ(w->geometry(), QRect(1499, 1400, 1001, 200));
    w->resizeCentered(4001, 3003);
    // (4000 - 4001) / 2 is -0.5 and becomes 0, and (3000 - 3003) / 2 is -1.5 and becomes -1.
    // Rounding down would give -1 and -2. A widget larger than the area gets a negative corner.
    EXPECT_EQ(w->geometry().topLeft(), QPoint(0, -1));
    w->resizeCentered(4100, 100);
    EXPECT_EQ(w->geometry().x(), -50);
}

TEST_F(WidgetTest, MapToScreenAddsTheAncestorsCorners)
{
    ProbeWidget *t = top("T", QRect(100, 200, 1000, 1000));
    ProbeWidget *p = make("P", t, QRect(10, 20, 500, 500));
    ProbeWidget *c = make("C", p, QRect(1, 2, 50, 50));
    // x is 1 + 10 + 100 and y is 2 + 20 + 200, the widget's own corner included.
    EXPECT_EQ(c->mapToScreen(), QPoint(111, 222));
}

TEST_F(WidgetTest, VisibleRectIsCutByClippingAncestors)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *clipP = make("P", t, QRect(100, 100, 200, 200), 0, GWidget::Clip);
    // In C's coordinates P spans x -150 to 49 and y 50 to 249, which leaves x 0 to 49 and y 50 to
    // 99 of C. The expected rectangle is built from two corner points, and both belong to it.
    ProbeWidget *child = make("C", clipP, QRect(150, -50, 100, 100), 0, GWidget::Clip);
    // Same place as C but without the clip flag, so its whole rectangle counts as visible although
    // it hangs over P's edges.
    ProbeWidget *free = make("F", clipP, QRect(150, -50, 100, 100));
    // C is cut by P (clipping) and by T, the first ancestor without the flag.
    EXPECT_EQ(child->visibleRect(), QRect(QPoint(0, 50), QPoint(49, 99)));
    EXPECT_EQ(free->visibleRect(), QRect(0, 0, 100, 100));
    ProbeWidget *deep = make("D", child, QRect(-200, 60, 400, 100), 0, GWidget::Clip);
    // In D's coordinates: C spans x 200..299, y -60..39; P spans x 50..249, y -10..189.
    EXPECT_EQ(deep->visibleRect(), QRect(QPoint(200, 0), QPoint(249, 39)));

    // The walk stops at the first ancestor without the flag: N cuts, T above it does not.
    ProbeWidget *wide = make("N", t, QRect(0, 0, 2000, 2000));
    // N is large enough to hold W whole. T would leave just 100 by 100 of it, but N has no clip
    // flag and the walk ends there.
    ProbeWidget *inWide = make("W", wide, QRect(900, 900, 500, 500), 0, GWidget::Clip);
    EXPECT_EQ(inWide->visibleRect(), QRect(0, 0, 500, 500));
}

// --- Visibility and close ---------------------------------------------------------------

TEST_F(WidgetTest, StayOnTopStaysAboveAndHidingReshowsTheTopmostVisible)
{
    ProbeWidget *a = top("A", QRect(0, 0, 10, 10));
    ProbeWidget *dialog = top("D", QRect(0, 0, 10, 10), GWidget::StayOnTop);
    // Shown after the dialog, yet placed below it: in this list the last entry is the topmost, and
    // ordinary top-levels go under those that stay on top.
    ProbeWidget *b = top("B", QRect(0, 0, 10, 10));
    EXPECT_EQ(screen.topLevels, (QList<GWidget *>{a, b, dialog}));
    ProbeWidget *second = top("S", QRect(0, 0, 10, 10), GWidget::StayOnTop);
    EXPECT_EQ(screen.topLevels.last(), second);

    second->hide();
    EXPECT_TRUE(dialog->hasFocus());
    EXPECT_EQ(screen.topLevels.size(), 4);  // hidden ones stay in the stack

    // Hiding one that does not have the focus still re-shows the topmost visible.
    a->setFocus();
    b->hide();
    EXPECT_TRUE(dialog->hasFocus());
}

TEST_F(WidgetTest, HidingAChildDropsTheFocusAndGrabsInsideIt)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *panel = make("P", t, QRect(0, 0, 500, 500));
    ProbeWidget *a = make("A", panel, QRect(0, 0, 100, 100), Qt::StrongFocus);
    a->setFocus();
    screen.mouseGrabber = a;
    screen.keyboardGrabber = a;
    screen.hoverWidget = a;

    // Enabling what is enabled changes nothing.
    a->setEnabled(true);
    EXPECT_TRUE(a->hasFocus());
    EXPECT_TRUE(a->isMouseGrabber());

    log.clear();
    // It is the parent that is hidden, so the screen's pointers must be checked for widgets
    // anywhere inside it. Focus and both grabs are cleared without an event, while the hover
    // pointer stays; deleting a widget clears that one as well.
    panel->hide();
    EXPECT_TRUE(log.isEmpty()) << "no FocusOut, and no top-level is shown again";
    EXPECT_EQ(screen.focusWidget, nullptr);
    EXPECT_EQ(screen.mouseGrabber, nullptr);
    EXPECT_EQ(screen.keyboardGrabber, nullptr);
    EXPECT_EQ(screen.hoverWidget, a);
}

TEST_F(WidgetTest, FlagsKeepSixteenBitsAndThePolicySix)
{
    // 0x830000 lies above the low sixteen bits, where the focus policy is stored, and must be
    // dropped. If it were kept, the policy would read 3 instead of 0. The Hidden bit is not passed
    // in; the constructor adds it.
    auto *w = new ProbeWidget("W", &log, nullptr, 0x830000 | GWidget::Popup);
    EXPECT_EQ(w->flags(), unsigned(GWidget::Popup | GWidget::Hidden));
    EXPECT_EQ(w->focusPolicy(), 0);
    // Bits 6 and 7 are cut off, so 0xff is stored as 0x3f in bits 16 to 21 of the flags, with the
    // flags below left as they were.
    w->setFocusPolicy(0xff);
    EXPECT_EQ(w->focusPolicy(), 0x3f);
    EXPECT_EQ(w->flags(), unsigned(GWidget::Popup | GWidget::Hidden) | (0x3fu << 16));
}

TEST_F(WidgetTest, CloseHidesAndDeleteOnCloseDeletesLater)
{
    ProbeWidget *refusing = top("R", QRect(0, 0, 10, 10));
    refusing->refuseClose = true;
    EXPECT_FALSE(refusing->close());
    EXPECT_TRUE(refusing->isVisible());

    // The guarded pointer becomes null when the widget is destroyed, which lets the test tell a
    // hidden widget from a deleted one.
    QPointer<ProbeWidget> d = top("D", QRect(0, 0, 10, 10), GWidget::DeleteOnClose);
    EXPECT_TRUE(d->close());
    EXPECT_TRUE(d && d->isHidden());
    // No event loop runs here, so the posted deletion has to be delivered by naming its event
    // type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}

// --- Destruction ------------------------------------------------------------------------

TEST_F(WidgetTest, DestroyingFocusedLinkedAndGrabbingWidgetsLeavesNothingBehind)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *a = make("A", t, QRect(0, 0, 100, 100), Qt::StrongFocus);
    ProbeWidget *b = make("B", t, QRect(100, 0, 100, 100), Qt::StrongFocus);
    ProbeWidget *c = make("C", t, QRect(200, 0, 100, 100), Qt::StrongFocus);
    a->linkRight(b);
    b->linkRight(c);
    c->setKeyTarget(Qt::Key_Up, b);
    b->setFocus();
    screen.mouseGrabber = b;
    screen.hoverWidget = b;
    log.clear();

    delete b;
    EXPECT_EQ(log, QStringList{"B:deleted"});  // no FocusOut
    EXPECT_EQ(screen.focusWidget, nullptr);
    EXPECT_EQ(screen.mouseGrabber, nullptr);
    EXPECT_EQ(screen.hoverWidget, nullptr);
    // keySources lists, for each target, the widgets that link to it. The links to a dying widget
    // must be cleared, or the next key press would follow a dangling pointer.
    EXPECT_EQ(a->keyTarget(Qt::Key_Right), nullptr);
    EXPECT_EQ(c->keyTarget(Qt::Key_Up), nullptr);
    EXPECT_EQ(c->keyTarget(Qt::Key_Left), nullptr);
    // B was also a source, since it linked to C. Either C has no entry any more or its list no
    // longer names B.
    EXPECT_FALSE(screen.keySources.contains(c) && screen.keySources.value(c).contains(b));
    EXPECT_EQ(t->childWidgets(), (QList<GWidget *>{a, c}));
    EXPECT_EQ(chainFrom(a), (QStringList{"A", "C"}));
    // The tab chain closes over the gap from A to C, but key links do not: A's right link is gone
    // and is not passed on to C.
    EXPECT_FALSE(a->focusByKey(Qt::Key_Right));

    // Deleting a parent deletes its children in creation order (the probe notes its own
    // deletion before the widget base runs).
    log.clear();
    delete t;
    EXPECT_EQ(log, (QStringList{"T:deleted", "A:deleted", "C:deleted"}));
    EXPECT_TRUE(screen.topLevels.isEmpty());
    EXPECT_TRUE(screen.childRecords.isEmpty());
    EXPECT_TRUE(screen.tabNext.isEmpty());
    EXPECT_TRUE(screen.keySources.isEmpty());
}

TEST_F(WidgetTest, KeySourcesFollowRelinking)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *a = make("A", t, QRect());
    ProbeWidget *b = make("B", t, QRect());
    ProbeWidget *c = make("C", t, QRect());
    a->setKeyTarget(Qt::Key_Right, b);
    a->setKeyTarget(Qt::Key_Down, b);
    // Two keys of A point to B, but A is listed once. The entry must therefore last until the
    // final link from A to B has gone.
    EXPECT_EQ(screen.keySources.value(b), QList<GWidget *>{a});
    a->setKeyTarget(Qt::Key_Right, c);
    EXPECT_EQ(screen.keySources.value(b), QList<GWidget *>{a});  // Down still points at B
    a->setKeyTarget(Qt::Key_Down, nullptr);
    // When the last link goes, the entry itself is removed and no empty list is left behind. The
    // same holds for a source without targets in keyTargets.
    EXPECT_FALSE(screen.keySources.contains(b));
    a->setKeyTarget(Qt::Key_Right, nullptr);
    EXPECT_FALSE(screen.keyTargets.contains(a));
    EXPECT_FALSE(screen.keySources.contains(c));
}

TEST_F(WidgetTest, HandlerDeletingWidgetsDuringTheWalkDoesNotCrash)
{
    ProbeWidget *t = top("T", QRect(0, 0, 1000, 1000));
    ProbeWidget *below = make("Below", t, QRect(0, 0, 500, 500));
    ProbeWidget *above = make("Above", t, QRect(0, 0, 500, 500));
    above->acceptMouse = false;
    // Above is created last and gets the press first. It refuses, so the walk goes on after its
    // handler has already deleted the next candidate.
    above->onPress = [below] { delete below; };
    log.clear();
    // The sibling the walk would try next is gone: the walk skips it and T handles the press.
    EXPECT_TRUE(send(t, QEvent::MouseButtonPress, QPoint(10, 10)));
    EXPECT_EQ(log, (QStringList{"Above:press(10,10)", "Below:deleted", "T:press(10,10)"}));

    // A child that deletes its own top-level ends the walk.
    QPointer<ProbeWidget> t2 = top("T2", QRect(0, 0, 1000, 1000));
    ProbeWidget *killer = make("K", t2, QRect(0, 0, 500, 500));
    // K is a child of T2, so its handler destroys K as well as T2. Nothing of either may be
    // touched once the handler returns.
    killer->onPress = [&t2] { delete t2.data(); };
    EXPECT_TRUE(send(t2, QEvent::MouseButtonPress, QPoint(10, 10)));
    EXPECT_TRUE(t2.isNull());

    // A key handler that deletes the focus widget's parent stops the ancestor walk.
    QPointer<ProbeWidget> t3 = top("T3", QRect(0, 0, 1000, 1000));
    ProbeWidget *panel = make("P3", t3, QRect());
    ProbeWidget *focus = make("F3", panel, QRect(), Qt::StrongFocus);
    focus->onKey = [panel] { delete panel; };
    focus->setFocus();
    // The probe does not accept the key, yet the result is true: a walk cut short by the deletion
    // counts as handled. T3 is outside the deleted panel and survives.
    EXPECT_TRUE(key(focus, Qt::Key_X));
    EXPECT_EQ(screen.focusWidget, nullptr);
    EXPECT_TRUE(t3);
}

} // namespace
