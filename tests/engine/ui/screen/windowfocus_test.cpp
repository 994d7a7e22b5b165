// The view losing the keyboard to another real window while keys are held on it. X11 hands
// the releases of those keys to the other window.
#include "engine/ui/gscreen.h"
#include "engine/ui/gslider.h"
#include "engine/ui/gview.h"
#include "tests/engine/support/probewidget.h"
#include "tests/support/shownview.h"
#include "tests/support/waitfor.h"
#include "tests/support/windowkeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <memory>

namespace {

class WindowFocus : public testing::Test
{
protected:
    void SetUp() override
    {
        screen.reset(openShownScreen());
        screen->setClock([this] { return now; });
        view = screen->view;
        panel = new GWidget;
        panel->setGeometry(0, 0, 4000, 3000);
        view->activateWindow();
        ASSERT_TRUE(waitFor([this] { return view->hasFocus(); })) << "the view has the keyboard";
    }
    void TearDown() override
    {
        other.reset();
        screen.reset();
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

    std::unique_ptr<GScreen> screen;
    std::unique_ptr<QWidget> other;
    GView *view = nullptr;
    GWidget *panel = nullptr;
    QStringList log;
    qint64 now = 1000;
};

} // namespace

TEST_F(WindowFocus, ASliderHeldWithAKeyStopsWhenAnotherWindowTakesTheKeyboard)
{
    GSlider *slider = new GSlider(0, 1000, 500, true, panel);
    slider->setGeometry(0, 1000, 2000, 300);
    panel->show();
    ASSERT_TRUE(slider->hasFocus());

    holdWindowKey(view, Qt::Key_Right, 3);
    // The clock moves on only until the slider has come that far.
    ASSERT_TRUE(waitFor([&] {
        if (slider->value >= 550)
            return true;
        now += 10;
        return false;
    }));
    const int held = slider->value;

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
