#ifndef BRIMVALE_TESTS_TESTCLOCK_H
#define BRIMVALE_TESTS_TESTCLOCK_H

// A screen state's clock that stands still until the test moves it, and the game's frames
// drawn on it one at a time. Every animation moves by the milliseconds on that clock, so what
// a run of frames shows, and what the still layer makes of it, follows from the steps the test
// takes alone: the same counts on a quick, a slow or a loaded machine.

#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "tests/support/timerpass.h"

#include <QHash>
#include <QImage>
#include <QObject>

class TestClock
{
public:
    explicit TestClock(qint64 start = 0) : m_now(start) {}
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    // The screen reads this clock from now on; it must not read it once the clock is gone.
    void drive(GScreen *screen)
    {
        screen->setClock([this] { return m_now; });
    }
    qint64 now() const { return m_now; }

    // Moves the clock on by `ms`. Then each timer `timers` has started whose interval has
    // passed on this clock since it last fired here, or that never fired here, gets one event,
    // as the event loop would deliver it: an animation moves by the milliseconds on the clock,
    // so one event for several intervals takes it as far.
    void advance(qint64 ms, QObject *timers = nullptr)
    {
        m_now += ms;
        if (!timers)
            return;
        fireTimersIf(timers, [this](int id, int interval) {
            const auto last = m_fired.constFind(id);
            if (last != m_fired.constEnd() && m_now - *last < interval)
                return false;
            m_fired.insert(id, m_now);
            return true;
        });
    }

private:
    qint64 m_now;
    QHash<int, qint64> m_fired; // timer id -> this clock when it last fired here
};

// One frame at the test's pace: the clock moves on by `ms`, the due timers of `timers` fire
// and the view draws one frame, the still layer standing in where it holds the frame's
// beginning, into its back buffer, which is returned unswapped. `view->lastFrame()` then tells
// what came from the layer, and `view->grabLastFrameDrawByDraw` draws the same frame without it.
inline QImage stepFrame(TestClock &clock, qint64 ms, QObject *timers, GView *view)
{
    clock.advance(ms, timers);
    return view->grabFrame(false);
}

// Steps frames until the still layer has stood in for whole frames for longer than it keeps a
// picture before it forgets how soon the pictures before were let go (120 frames): from there
// on it stands as it would after any other history, however many frames the event loop drew
// on the real clock before. Returns the frames it took, or -1 when it got there in none of
// `limit` frames (a screen that never stands still).
inline int stepUntilStill(TestClock &clock, qint64 ms, QObject *timers, GView *view,
                          int limit = 1000)
{
    constexpr int wholeFrames = 130;
    int run = 0;
    for (int frames = 1; frames <= limit; ++frames) {
        stepFrame(clock, ms, timers, view);
        const GStillLayer::FrameReport report = view->lastFrame();
        run = report.commands > 0 && report.fromLayer == report.commands ? run + 1 : 0;
        if (run > wholeFrames)
            return frames;
    }
    return -1;
}

#endif
