// The view losing the keyboard while keys are held on it: to another real window, whose
// focus X11 hands the releases of those keys to, or, on an X server without a window manager,
// to the pointer leaving the view: there the keyboard follows the pointer (the focus is
// PointerRoot) and the toolkit reports no focus change at all. The real pointer also decides
// whether the game's cursor is drawn.
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gslider.h"
#include "engine/ui/gview.h"
#include "tests/engine/support/probewidget.h"
#include "tests/support/shownview.h"
#include "tests/support/waitfor.h"
#include "tests/support/windowkeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include <X11/Xlib.h>

namespace {

// Whatever an earlier program did with the focus, it goes back to following the pointer.
bool focusFollowsPointer()
{
    Display *x = XOpenDisplay(nullptr);
    if (!x)
        return false;
    XSetInputFocus(x, PointerRoot, RevertToPointerRoot, CurrentTime);
    XCloseDisplay(x);
    return true;
}

} // namespace

// Xlib's names for event types stand in the way of the toolkit's.
#undef FocusIn
#undef FocusOut
#undef KeyPress
#undef KeyRelease

namespace {

// A white square of 200 x 200 units below and right of the pointer's point.
void drawSquareCursor()
{
    GPainter p;
    p.setBlendMode(0);
    p.setColor(1, 1, 1, 1);
    p.fillRect(currentScreen->cursorX, currentScreen->cursorY, 200, 200);
}

// The view shown with a full-screen panel, its clock in the test's hands.
class HeldKeys : public testing::Test
{
protected:
    void SetUp() override
    {
        screen.reset(openShownScreen());
        screen->setClock([this] { return now; });
        view = screen->view;
        screen->defaultCursorDrawer = drawSquareCursor;
        panel = new GWidget;
        panel->setGeometry(0, 0, 4000, 3000);
    }
    void TearDown() override { screen.reset(); }

    // A slider with the keyboard focus on the panel.
    GSlider *focusedSlider()
    {
        GSlider *slider = new GSlider(0, 1000, 500, true, panel);
        slider->setGeometry(0, 1000, 2000, 300);
        panel->show();
        EXPECT_TRUE(slider->hasFocus());
        return slider;
    }
    // Holds the key down; the clock moves on only until the slider has come `by` that way.
    int holdOn(GSlider *slider, int key, int by)
    {
        const int from = slider->value;
        holdWindowKey(view, key, 3);
        EXPECT_TRUE(waitFor([&] {
            if (std::abs(slider->value - from) >= by)
                return true;
            now += 10;
            return false;
        }));
        return slider->value;
    }
    // Lets the clock run on by `ms`, the events handled on the way.
    void runFor(int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            now += 10;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    std::unique_ptr<GScreen> screen;
    GView *view = nullptr;
    GWidget *panel = nullptr;
    QStringList log;
    qint64 now = 1000;
};

class WindowFocus : public HeldKeys
{
protected:
    void SetUp() override
    {
        HeldKeys::SetUp();
        view->activateWindow();
        ASSERT_TRUE(waitFor([this] { return view->hasFocus(); })) << "the view has the keyboard";
    }
    void TearDown() override
    {
        other.reset();
        HeldKeys::TearDown();
    }

    // Another program's window comes to the front and takes the keyboard.
    void focusAnotherWindow()
    {
        other = std::make_unique<QWidget>();
        other->setGeometry(700, 100, 200, 200);
        other->show();
        other->activateWindow();
        ASSERT_TRUE(waitFor([this] { return !view->hasFocus(); }));
    }

    std::unique_ptr<QWidget> other;
};

class WindowPointer : public HeldKeys
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(focusFollowsPointer());
        HeldKeys::SetUp();
        view->move(100, 80);
        ASSERT_TRUE(waitFor([this] { return view->mapToGlobal(QPoint(0, 0)) == QPoint(100, 80); }));
    }

    // The pointer onto a pixel of the view, or onto the bare screen beside it.
    void pointerTo(const QPoint &windowPixel)
    {
        QCursor::setPos(view->mapToGlobal(windowPixel));
        ASSERT_TRUE(waitFor([&] { return QCursor::pos() == view->mapToGlobal(windowPixel); }));
    }
    void pointerIn(const QPoint &windowPixel = QPoint(320, 240))
    {
        pointerTo(windowPixel);
        ASSERT_TRUE(waitFor([this] { return view->underMouse() && screen->pointerInView; }));
    }
    void pointerOut()
    {
        pointerTo(QPoint(-50, -50));
        ASSERT_TRUE(waitFor([this] { return !view->underMouse(); }));
    }
};

} // namespace

TEST_F(WindowFocus, ASliderHeldWithAKeyStopsWhenAnotherWindowTakesTheKeyboard)
{
    GSlider *slider = focusedSlider();
    const int held = holdOn(slider, Qt::Key_Right, 50);

    focusAnotherWindow();
    // Time goes on while the other window is in front; the slider must come to rest.
    const bool stopped = waitFor([&] {
        now += 10;
        return !slider->isRepeating();
    });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(slider->value, held);
}

TEST_F(WindowFocus, EveryKeyStillHeldIsReleasedThroughTheOrdinaryPath)
{
    auto *probe = new ProbeWidget("P", &log, panel);
    probe->setGeometry(0, 0, 100, 100);
    probe->acceptKeys = true;
    panel->show();
    probe->setFocus();

    holdWindowKey(view, Qt::Key_Left, 2);
    holdWindowKey(view, Qt::Key_A, 0, "a");
    holdWindowKey(view, Qt::Key_Up, 1);
    releaseWindowKey(view, Qt::Key_Up);
    log.clear();

    focusAnotherWindow();
    EXPECT_EQ(log, (QStringList{"P:keyup", "P:keyup"}));
    EXPECT_TRUE(screen->keyReleased);
    log.clear();
    holdWindowKey(view, Qt::Key_Left, 0);
    EXPECT_EQ(probe->keyRepeats.last(), false) << "a press after the loss is a fresh one";
}

TEST_F(WindowPointer, ASliderHeldWhileThePointerTakesTheKeyboardAwayStaysPut)
{
    GSlider *slider = focusedSlider();
    pointerIn();
    ASSERT_FALSE(view->hasFocus()) << "the keyboard follows the pointer, unseen by the toolkit";
    const int held = holdOn(slider, Qt::Key_Right, 50);

    // Right goes up on the root window: the view never sees the release.
    pointerOut();
    runFor(500);
    EXPECT_FALSE(slider->isRepeating());
    EXPECT_EQ(slider->value, held) << "the slider ran on while the pointer was out";
    pointerIn();
    runFor(500);
    EXPECT_FALSE(slider->isRepeating());
    EXPECT_EQ(slider->value, held) << "the slider runs on after the pointer came back";
    EXPECT_TRUE(screen->heldKeys.isEmpty());

    // A key held when the keyboard comes back with a focus-in is let go as well.
    const int left = holdOn(slider, Qt::Key_Left, 50);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(view, &in);
    runFor(500);
    EXPECT_FALSE(slider->isRepeating());
    EXPECT_EQ(slider->value, left);
}

TEST_F(WindowPointer, TheGamesCursorIsDrawnOnlyWhileThePointerIsOverTheView)
{
    panel->show();
    pointerIn(QPoint(200, 200));
    ASSERT_TRUE(waitFor([this] { return screen->currentCursorDrawer == drawSquareCursor; }));
    // The square's middle: 100 units right and below the pointer, in window pixels.
    const QPoint probe(200 + 8, 200 + 8);
    auto lit = [&] { return qRed(view->grabFrame(false).pixel(probe)) > 200; };
    EXPECT_TRUE(lit()) << "drawn under the pointer";
    pointerOut();
    EXPECT_FALSE(lit()) << "left standing where the pointer went out";
    pointerIn(QPoint(200, 200));
    EXPECT_TRUE(lit()) << "drawn again when it comes back";
}
