#ifndef WIDGETTESTSUPPORT_H
#define WIDGETTESTSUPPORT_H

#include "engine/ui/gscreen.h"
#include "engine/ui/gstyle.h"
#include "engine/ui/gwidget.h"
#include "tests/support/timerpass.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Stands in for the game's look: remembers every widget handed to it and the kind it came
// with, so a test can see what a frame would have drawn.
class RecordingStyle : public GStyle
{
public:
    struct Call
    {
        int kind;
        GWidget *widget;
    };
    void draw(int kind, GWidget *widget) override { calls.push_back({kind, widget}); }
    int kindFor(const GWidget *w) const
    {
        for (const Call &c : calls)
            if (c.widget == w)
                return c.kind;
        return -1;
    }
    std::vector<Call> calls;
};

// A screen state without a view, a recording style and a clock the test moves by hand.
class WidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        screen = std::make_unique<GScreen>(GScreen::WithoutView);
        screen->setClock([this] { return now; });
        style = new RecordingStyle;
        screen->setStyle(style);
    }
    void TearDown() override { screen.reset(); }

    void press(int x, int y, Qt::MouseButton b = Qt::LeftButton) { screen->mousePress(QPointF(x, y), b, b); }
    void release(int x, int y, Qt::MouseButton b = Qt::LeftButton)
    {
        screen->mouseRelease(QPointF(x, y), b, Qt::NoButton);
    }
    void move(int x, int y, Qt::MouseButtons held = Qt::LeftButton)
    {
        screen->mouseMove(QPointF(x, y), Qt::NoButton, held);
    }
    // A press as the window sends it; unless it is a repeat, the previous key counts as released.
    bool key(int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &text = QString(),
             bool repeat = false)
    {
        screen->keyReleased = !repeat;
        QKeyEvent e(QEvent::KeyPress, k, m, text, repeat);
        return screen->keyPress(e);
    }
    bool keyUp(int k)
    {
        QKeyEvent e(QEvent::KeyRelease, k, Qt::NoModifier);
        return screen->keyRelease(e);
    }
    // Lets every top-level widget's timers, and their children's, run once the clock has
    // moved on.
    void advance(qint64 ms)
    {
        now += ms;
        QCoreApplication::processEvents();
        for (const QPointer<GWidget> &w : guardWidgets(screen->topLevels)) {
            if (w)
                fireTimersBelow(w);
        }
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<GScreen> screen;
    RecordingStyle *style = nullptr;
    qint64 now = 1000;
};

#endif
