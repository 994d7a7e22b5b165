/*
 * Drives a GScreen built without a view by calling its mouse, wheel, hover and key entry points
 * directly, then checks who received each event. Probe widgets write what reaches them into a
 * shared string log, while events that end in a key or button binding show up as console commands
 * in a second list. Most tests set up top-level widgets, send input and compare both records,
 * since the order of the entries matters as much as their content. The rest cover the stacking
 * list, closing, the lifetime of styles and widgets, and the mapping from window pixels to the
 * 4000 x 3000 virtual screen.
 */
#include "engine/console/gconsole.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gstyle.h"
#include "engine/ui/gview.h"
#include "tests/engine/support/probewidget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

namespace {

// Records the commands the bindings run.
class Commands : public QObject
{
    Q_OBJECT
public:
    QStringList ran;
public slots:
    // The slots record the name the command is registered under, not their own, so shot() adds
    // "screenshot". They are found by name through the meta-object, which is why the moc output is
    // included at the end.
    void shot() { ran.append("screenshot"); }
    void plusAction() { ran.append("+action"); }
    void minusAction() { ran.append("-action"); }
    void other() { ran.append("other"); }
    void press() { ran.append("press"); }
    void release() { ran.append("release"); }
    void wheelUp() { ran.append("up"); }
    void wheelDown() { ran.append("down"); }
};

// GoogleTest builds a new fixture for each test, so bindings, stacking and both records start
// afresh every time.
class ScreenTest : public ::testing::Test
{
protected:
    ScreenTest()
    {
        // SLOT() turns the signature into a string, so a renamed slot still compiles here and
        // fails only at run time.
        console.registerCommand("screenshot", &commands, SLOT(shot()));
        console.registerCommand("+action", &commands, SLOT(plusAction()));
        console.registerCommand("-action", &commands, SLOT(minusAction()));
        console.registerCommand("other", &commands, SLOT(other()));
        console.registerCommand("press", &commands, SLOT(press()));
        console.registerCommand("release", &commands, SLOT(release()));
        console.registerCommand("up", &commands, SLOT(wheelUp()));
        console.registerCommand("down", &commands, SLOT(wheelDown()));
        // With this off a bound key runs nothing, and the tests that expect commands would see an
        // empty list.
        screen.bindingsOn = true;
    }

    // Makes a parentless widget, which puts it in the screen's stack even when it is not shown.
    // The screen deletes it at teardown, so tests keep plain pointers. An empty rectangle will do
    // where only stacking or keys matter.
    ProbeWidget *top(const QString &name, QRect r, int flags = 0, bool show = true)
    {
        auto *w = new ProbeWidget(name, &log, nullptr, flags);
        w->setGeometry(r);
        if (show)
            w->show();
        // Drops what creating and showing the widget logged. The log is shared, so entries from
        // earlier widgets go too: create all widgets before the input under test.
        log.clear();
        return w;
    }
    void press(QPointF p, Qt::MouseButton b = Qt::LeftButton) { screen.mousePress(p, b, b); }
    void release(QPointF p, Qt::MouseButton b = Qt::LeftButton)
    {
        // No button is left down after the release, so these helpers model one button at a time.
        screen.mouseRelease(p, b, Qt::NoButton);
    }
    // The result tells whether a widget took the key; it is false when the key went on to the
    // bindings. The last argument is the toolkit's own auto-repeat flag.
    bool keyPress(int key, bool toolkitRepeat = false)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), toolkitRepeat);
        return screen.keyPress(e);
    }
    bool keyRelease(int key)
    {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        return screen.keyRelease(e);
    }

    GConsole console;
    Commands commands;
    QStringList log;
    // Declared last and so destroyed first: the widgets it deletes still write to the log, which
    // must be alive then.
    GScreen screen{GScreen::WithoutView};
};

// --- Stack ------------------------------------------------------------------------------

TEST_F(ScreenTest, StartsWithTheCursorInTheCentreAndABaseStyle)
{
    EXPECT_EQ(screen.cursorX, 2000.0f);
    EXPECT_EQ(screen.cursorY, 1500.0f);
    EXPECT_NE(screen.defaultStyle, nullptr);
    EXPECT_EQ(screen.currentHeight, -1);
    EXPECT_EQ(screen.currentDepth, -1);
    EXPECT_EQ(screen.currentFrequency, -1);
    EXPECT_EQ(screen.defaultFormat.width(), 100.0f);
    EXPECT_EQ(screen.defaultFormat.height(), 80.0f);
}

// The list runs from bottom to top in two layers, with ordinary widgets below the StayOnTop ones.
// Creating or showing a widget moves it to the top of its own layer only: showing a turns {a, b,
// dialog} into {b, a, dialog}.
TEST_F(ScreenTest, StackingKeepsStayOnTopWidgetsAbove)
{
    ProbeWidget *dialog = top("D", QRect(), GWidget::StayOnTop);
    ProbeWidget *a = top("A", QRect());
    EXPECT_EQ(screen.topLevels, (QList<GWidget *>{a, dialog}));
    ProbeWidget *b = top("B", QRect(), 0, false);  // created hidden, still stacked
    EXPECT_EQ(screen.topLevels, (QList<GWidget *>{a, b, dialog}));
    a->show();
    EXPECT_EQ(screen.topLevels, (QList<GWidget *>{b, a, dialog}));
    ProbeWidget *second = top("S", QRect(), GWidget::StayOnTop);
    EXPECT_EQ(screen.topLevels, (QList<GWidget *>{b, a, dialog, second}));
    dialog->show();
    EXPECT_EQ(screen.topLevels, (QList<GWidget *>{b, a, second, dialog}));
}

TEST_F(ScreenTest, CloseAllClosesHiddenOnesAndKeepsRefusers)
{
    ProbeWidget *hidden = top("H", QRect(), 0, false);
    ProbeWidget *refusing = top("R", QRect());
    refusing->refuseClose = true;
    ProbeWidget *shown = top("S", QRect());
    screen.closeAll();
    // All three are asked, from the bottom up, and the refusal of R does not keep S from being
    // asked.
    EXPECT_EQ(log.filter(":close"), (QStringList{"H:close", "R:close", "S:close"}));
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(shown->isHidden());
    EXPECT_TRUE(refusing->isVisible());
}

TEST_F(ScreenTest, ClosePopupsSparesTheExceptionAndHiddenPopups)
{
    ProbeWidget *p1 = top("P1", QRect(), GWidget::Popup);
    ProbeWidget *p2 = top("P2", QRect(), GWidget::Popup);
    top("P3", QRect(), GWidget::Popup, false);
    top("N", QRect());
    screen.closePopups(p2);
    EXPECT_EQ(log.filter(":close"), QStringList{"P1:close"});
    EXPECT_TRUE(p1->isHidden());
    EXPECT_TRUE(p2->isVisible());
}

// Counts its deletions in an integer outside the object, which can still be read once the style is
// gone and must outlive it.
class CountingStyle : public GStyle
{
public:
    explicit CountingStyle(int *deleted) : deleted(deleted) {}
    ~CountingStyle() override { ++*deleted; }
    int *deleted;
};

TEST(ScreenStyle, ReplacedStylesOutliveTheWidgetsThatUseThem)
{
    int deleted = 0;
    {
        GScreen screen(GScreen::WithoutView);
        auto *first = new CountingStyle(&deleted);
        screen.setStyle(first);
        screen.setStyle(first);  // the default again: kept, not deleted
        EXPECT_EQ(screen.defaultStyle, first);
        GWidget *w = new GWidget;
        EXPECT_EQ(w->style(), first);
        screen.setStyle(new CountingStyle(&deleted));
        EXPECT_EQ(deleted, 0);
        w->style()->draw(GStyle::Button, w);  // still a live style
    }
    // The first style and its replacement, once each. Setting the first one twice must not make
    // the screen delete it twice.
    EXPECT_EQ(deleted, 2);
}

// A teardown that walked a fixed copy of the stack would reach Owned again after Owner had deleted
// it.
TEST(ScreenTeardown, RemainingTopLevelsAreDeletedOnceEvenWhenOneDeletesAnother)
{
    QStringList log;
    {
        GScreen screen(GScreen::WithoutView);
        auto *owned = new ProbeWidget("Owned", &log);
        struct Owner : ProbeWidget
        {
            using ProbeWidget::ProbeWidget;
            ProbeWidget *other = nullptr;
            // Runs before the base destructor, hence "Owned:deleted" comes ahead of
            // "Owner:deleted" in the log.
            ~Owner() override { delete other; }
        };
        auto *owner = new Owner("Owner", &log);
        owner->other = owned;
        // The owner sits below the widget it deletes.
        screen.raiseTopLevel(owned);
        ASSERT_EQ(screen.topLevels.first(), owner);
    }
    EXPECT_EQ(log, (QStringList{"Owned:deleted", "Owner:deleted"}));
}

// --- Mouse routing ----------------------------------------------------------------------

TEST_F(ScreenTest, PressFallsThroughToTheTopLevelBeneathAndClosesOtherPopups)
{
    // The press at (10.7, 20.2) lies outside the popup, which closes before any widget sees the
    // press. Glass is uppermost there and refuses, so Bottom gets it and becomes the grabber.
    // Widgets receive whole units, with the fraction cut off: (10,20).
    ProbeWidget *bottom = top("Bottom", QRect(0, 0, 4000, 3000));
    ProbeWidget *popup = top("Popup", QRect(2000, 0, 100, 100), GWidget::Popup);
    ProbeWidget *glass = top("Glass", QRect(0, 0, 1000, 1000));
    glass->acceptMouse = false;
    press(QPointF(10.7, 20.2));
    EXPECT_EQ(log, (QStringList{"Popup:close", "Glass:press(10,20)", "Bottom:press(10,20)"}));
    EXPECT_TRUE(popup->isHidden());
    EXPECT_TRUE(bottom->isMouseGrabber());
    EXPECT_TRUE(commands.ran.isEmpty());
}

TEST_F(ScreenTest, PressThatNobodyHandlesGoesToTheBindings)
{
    screen.bind(BindRightButton, "press");
    // Filled directly, because the bind() above with a plain command sets only what the press
    // runs.
    screen.releaseBindings.insert(BindRightButton, "release");
    press(QPointF(100, 100), Qt::RightButton);
    release(QPointF(100, 100), Qt::RightButton);
    press(QPointF(100, 100), Qt::BackButton);  // no code: nothing
    EXPECT_EQ(commands.ran, (QStringList{"press", "release"}));

    // The middle button's code ends in 3 although Qt::MiddleButton is 4, so binding codes cannot
    // be derived by adding 0x10000 to the Qt value.
    screen.bind(0x10003, "other");
    press(QPointF(100, 100), Qt::MiddleButton);
    EXPECT_EQ(commands.ran, (QStringList{"press", "release", "other"}));
}

TEST_F(ScreenTest, PressSkipsDisabledTopLevels)
{
    top("Bottom", QRect(0, 0, 4000, 3000));
    ProbeWidget *off = top("Off", QRect(0, 0, 1000, 1000));
    off->setEnabled(false);
    press(QPointF(10, 10));
    EXPECT_EQ(log, QStringList{"Bottom:press(10,10)"});
}

TEST_F(ScreenTest, ModalDialogTakesTheMouseAndDropsPressesOutside)
{
    // Without a binding in place, the empty command list below would prove nothing.
    screen.bind(Qt::LeftButton | 0x10000, "press");
    ProbeWidget *below = top("Below", QRect(0, 0, 4000, 3000));
    ProbeWidget *popup = top("Popup", QRect(0, 0, 10, 10), GWidget::Popup);
    top("Dialog", QRect(1000, 1000, 500, 500), GWidget::Modal | GWidget::StayOnTop);
    // Inside both Below and Popup but outside the dialog.
    press(QPointF(5, 5));
    EXPECT_TRUE(log.isEmpty()) << "no widget, no popup closing";
    EXPECT_TRUE(commands.ran.isEmpty()) << "no binding";
    EXPECT_TRUE(popup->isVisible());

    // Unlike presses, moves and releases outside still reach the dialog, in its own coordinates: 5
    // - 1000 = -995.
    screen.mouseMove(QPointF(5, 5), Qt::NoButton, Qt::NoButton);
    release(QPointF(5, 5));
    EXPECT_EQ(log, (QStringList{"Dialog:move(-995,-995)", "Dialog:release(-995,-995)"}));
    log.clear();
    press(QPointF(1100, 1100));
    EXPECT_EQ(log, QStringList{"Dialog:press(100,100)"});
    Q_UNUSED(below);
}

TEST_F(ScreenTest, ADialogNotYetShownDoesNotEndTheModalityOfTheVisibleOne)
{
    ProbeWidget *below = top("Below", QRect(0, 0, 4000, 3000));
    ProbeWidget *dialog = top("Dialog", QRect(1000, 1000, 500, 500), GWidget::Modal | GWidget::StayOnTop);
    // Stacked above the visible dialog but hidden, so a search that stopped at the uppermost modal
    // widget would pick the wrong one.
    top("Later", QRect(0, 0, 100, 100), GWidget::Modal | GWidget::StayOnTop, false);
    EXPECT_EQ(screen.mouseTarget(), dialog);
    press(QPointF(5, 5));
    EXPECT_TRUE(log.isEmpty());
    Q_UNUSED(below);
}

TEST_F(ScreenTest, GrabberGetsReleaseAndMoveWherevertheyLand)
{
    ProbeWidget *a = top("A", QRect(0, 0, 100, 100));
    top("B", QRect(200, 0, 100, 100));
    press(QPointF(50, 50));
    EXPECT_EQ(screen.mouseGrabber, a);
    log.clear();
    // This point is over B, yet A holds the grab from the press until the release clears it.
    screen.mouseMove(QPointF(250, 50), Qt::NoButton, Qt::LeftButton);
    release(QPointF(250, 50));
    EXPECT_EQ(log, (QStringList{"A:move(250,50)", "A:release(250,50)"}));
    EXPECT_EQ(screen.mouseGrabber, nullptr);
    // A press outside the grabber is dropped.
    screen.mouseGrabber = a;
    log.clear();
    press(QPointF(250, 50));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ScreenTest, MoveToTheSamePositionReachesNobody)
{
    // Static, so that the lambda needs no capture and can convert to a plain function pointer.
    static int drawerCalls = 0;
    ProbeWidget *a = top("A", QRect(0, 0, 4000, 3000));
    a->setCursorDrawer([] { ++drawerCalls; });
    // The cursor starts at exactly this point, so nothing has moved. The next move, a quarter of a
    // unit, counts as one although the widget sees the same whole coordinates.
    screen.mouseMove(QPointF(2000, 1500), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(screen.currentCursorDrawer, nullptr);
    screen.mouseMove(QPointF(2000.25, 1500), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(log, QStringList{"A:move(2000,1500)"});
    EXPECT_EQ(screen.currentCursorDrawer, a->cursorDrawer());
    EXPECT_EQ(screen.cursorX, 2000.25f);
}

TEST_F(ScreenTest, DoubleClickIsAlsoAPressAndNeverReachesTheBindings)
{
    screen.bind(BindLeftButton, "press");
    ProbeWidget *a = top("A", QRect(0, 0, 100, 100));
    // Refuses both events, so each of them could have fallen through to the binding.
    a->acceptMouse = false;
    screen.mouseDoubleClick(QPointF(10, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"A:press(10,10)", "A:double(10,10)"}));
    EXPECT_EQ(commands.ran, QStringList{"press"});  // from the press, not the double click
}

TEST_F(ScreenTest, WheelGoesToTheBindingsAfterAModalDialogAndWhenNobodyTakesIt)
{
    screen.bind(BindWheelUp, "up");
    screen.bind(BindWheelDown, "down");
    ProbeWidget *a = top("A", QRect(0, 0, 100, 100));
    screen.wheel(QPointF(10, 10), 120, Qt::NoButton, Qt::Vertical);
    EXPECT_EQ(log, QStringList{"A:wheel(120)"});
    EXPECT_EQ(commands.ran, QStringList{"up"});
    a->acceptWheel = true;
    screen.wheel(QPointF(10, 10), -120, Qt::NoButton, Qt::Vertical);
    EXPECT_EQ(commands.ran, QStringList{"up"});

    ProbeWidget *dialog = top("D", QRect(0, 0, 100, 100), GWidget::Modal | GWidget::StayOnTop);
    dialog->acceptWheel = true;
    // Only a positive delta counts as up; zero runs the down binding.
    screen.wheel(QPointF(10, 10), 0, Qt::NoButton, Qt::Vertical);
    EXPECT_EQ(commands.ran, (QStringList{"up", "down"}));  // even though the dialog took it
}

TEST_F(ScreenTest, HoverSendsLeaveBeforeEnter)
{
    ProbeWidget *a = top("A", QRect(0, 0, 100, 100));
    ProbeWidget *b = top("B", QRect(200, 0, 100, 100));
    ProbeWidget *child = new ProbeWidget("C", &log, b);
    child->setGeometry(QRect(10, 10, 20, 20));
    // The child was made after the last top() call, so its own entries have to be cleared here.
    log.clear();
    screen.updateHover(QPoint(50, 50));
    EXPECT_EQ(screen.hoverWidget, a);
    // Still inside A, so no new event is logged.
    screen.updateHover(QPoint(55, 50));
    // (15, 15) within B, which lies in the child's 10 to 29 range. The innermost widget alone gets
    // the enter, and B logs nothing.
    screen.updateHover(QPoint(215, 15));
    EXPECT_EQ(screen.hoverWidget, child);
    screen.updateHover(QPoint(1000, 1000));
    EXPECT_EQ(log, (QStringList{"A:enter", "A:leave", "C:enter", "C:leave"}));
    EXPECT_EQ(screen.hoverWidget, nullptr);
}

// --- Keys -------------------------------------------------------------------------------

TEST_F(ScreenTest, HeldKeyArrivesAsRepeatedPressesUntilARelease)
{
    ProbeWidget *a = top("A", QRect(0, 0, 100, 100));
    a->acceptKeys = true;
    keyPress(Qt::Key_Left);
    keyPress(Qt::Key_Left, true);
    keyPress(Qt::Key_Right);   // another key while the first is held
    keyRelease(Qt::Key_Left);
    keyPress(Qt::Key_Up);
    // A toolkit repeat after a focus gain (which marks keys released) still counts as held.
    screen.keyReleased = true;
    keyPress(Qt::Key_Up, true);
    // A press counts as a repeat when any key has gone down since the last release, whichever key
    // it is. So Right repeats while Left is held, and Up is fresh once Left has gone up, even
    // though Right was never released.
    EXPECT_EQ(a->keyRepeats, (QList<bool>{false, true, true, false, true}));
}

TEST_F(ScreenTest, KeysGoToTheGrabberElseTheFocusElseTheBindings)
{
    screen.bind(Qt::Key_F10, "screenshot");
    // Binding a command that starts with "+" also sets its "-" twin for the release. Binding
    // "other" afterwards replaces only the press, which is why letting A go still runs "-action".
    screen.bind(Qt::Key_A, "+action");
    screen.bind(Qt::Key_A, "other");
    screen.bind(Qt::Key_A, "");
    ProbeWidget *a = top("A", QRect(0, 0, 100, 100));
    EXPECT_FALSE(keyPress(Qt::Key_F10));
    EXPECT_FALSE(keyPress(Qt::Key_F10, true));
    EXPECT_FALSE(keyPress(Qt::Key_A));
    EXPECT_FALSE(keyRelease(Qt::Key_A));
    EXPECT_EQ(commands.ran, (QStringList{"screenshot", "screenshot", "other", "-action"}));
    EXPECT_EQ(log.filter("key"), (QStringList{"A:key", "A:key", "A:key", "A:keyup"}));

    commands.ran.clear();
    a->acceptKeys = true;
    EXPECT_TRUE(keyPress(Qt::Key_F10));
    EXPECT_TRUE(commands.ran.isEmpty());

    // Hidden and without area, the grabber still gets the key ahead of A, which would have
    // accepted it.
    ProbeWidget *grabber = top("G", QRect(), 0, false);
    screen.keyboardGrabber = grabber;
    log.clear();
    EXPECT_TRUE(keyPress(Qt::Key_F10));
    EXPECT_EQ(log, QStringList{"G:key"});
    EXPECT_TRUE(commands.ran.isEmpty());
}

TEST_F(ScreenTest, BindingsOffRunNothingAndUnknownCommandsOnlyReport)
{
    screen.bind(Qt::Key_F1, "nosuch");
    screen.bindingsOn = false;
    keyPress(Qt::Key_F1);
    EXPECT_TRUE(console.output().isEmpty());
    screen.bindingsOn = true;
    keyPress(Qt::Key_F1);
    EXPECT_EQ(console.output(), QStringList{"   unknown command <nosuch>"});
    // Pressing an unbound key must not add an entry, as a lookup with the Qt containers'
    // operator[] would.
    EXPECT_FALSE(screen.pressBindings.contains(Qt::Key_F2));
    keyPress(Qt::Key_F2);
    EXPECT_FALSE(screen.pressBindings.contains(Qt::Key_F2));
}

// --- View mapping -----------------------------------------------------------------------

TEST(ViewMapping, StretchesTheWindowOverTheVirtualScreen)
{
    // Each axis scales by itself: x * 4000 / width and y * 3000 / height. In a 640 x 480 window
    // one pixel is 6.25 units. The last pixel of an 800 x 600 window gives 3995, not 4000.
    struct Case { QPointF pixel; QSize window; QPointF virt; QPoint hit; };
    const Case cases[] = {
        {{400, 300}, {800, 600}, {2000, 1500}, {2000, 1500}},
        {{799, 599}, {800, 600}, {3995, 2995}, {3995, 2995}},
        {{0, 0}, {640, 480}, {0, 0}, {0, 0}},
        {{1, 1}, {640, 480}, {6.25, 6.25}, {6, 6}},
        {{320, 0}, {640, 240}, {2000, 0}, {2000, 0}},
        {{-1, -1}, {640, 480}, {-6.25, -6.25}, {-6, -6}},
    };
    for (const Case &c : cases) {
        const QPointF v = GView::toVirtual(c.pixel, c.window);
        EXPECT_DOUBLE_EQ(v.x(), c.virt.x());
        EXPECT_DOUBLE_EQ(v.y(), c.virt.y());
        // The conversion to int cuts towards zero, so -6.25 becomes -6, where rounding down would
        // give -7.
        EXPECT_EQ(QPoint(int(v.x()), int(v.y())), c.hit);
    }
}

} // namespace

#include "screen_test.moc"
