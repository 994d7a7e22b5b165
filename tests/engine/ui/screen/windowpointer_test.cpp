// The real pointer leaving the view and coming back, on an X server without a window manager.
// There the keyboard follows the pointer (the focus is PointerRoot) and the toolkit reports no
// focus change at all: a key let go while the pointer is outside goes up in another window.
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gslider.h"
#include "engine/ui/gview.h"
#include "tests/support/shownview.h"
#include "tests/support/waitfor.h"
#include "tests/support/windowkeys.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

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

class WindowPointer : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(focusFollowsPointer());

        screen.reset(openShownScreen());
        screen->setClock([this] { return now; });
        view = screen->view;
        view->move(100, 80);
        ASSERT_TRUE(waitFor([this] { return view->mapToGlobal(QPoint(0, 0)) == QPoint(100, 80); }));
        screen->defaultCursorDrawer = drawSquareCursor;
        panel = new GWidget;
        panel->setGeometry(0, 0, 4000, 3000);
    }
    void TearDown() override { screen.reset(); }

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
    // Lets the screen's clock run on by `ms`, the events handled on the way.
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
    qint64 now = 1000;
};

} // namespace

TEST_F(WindowPointer, ASliderHeldWhileThePointerTakesTheKeyboardAwayStaysPut)
{
    GSlider *slider = new GSlider(0, 1000, 500, true, panel);
    slider->setGeometry(0, 1000, 2000, 300);
    panel->show();
    ASSERT_TRUE(slider->hasFocus());
    pointerIn();
    ASSERT_FALSE(view->hasFocus()) << "the keyboard follows the pointer, unseen by the toolkit";

    holdWindowKey(view, Qt::Key_Right, 3);
    ASSERT_TRUE(waitFor([&] {
        if (slider->value >= 550)
            return true;
        now += 10;
        return false;
    }));
    const int held = slider->value;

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
    holdWindowKey(view, Qt::Key_Left, 3);
    ASSERT_TRUE(waitFor([&] {
        if (slider->value <= held - 50)
            return true;
        now += 10;
        return false;
    }));
    const int left = slider->value;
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
