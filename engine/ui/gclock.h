#ifndef GCLOCK_H
#define GCLOCK_H

#include <QtGlobal>

// How often an animation's timer fires. Every animation moves by the milliseconds that passed,
// so this sets only how smooth it is; a timer of 0 would fire on every turn of the event loop
// and keep a processor busy in a still menu.
constexpr int animationTimerMs = 10;

// A restartable millisecond stopwatch on the screen state's clock, which tests replace, so the
// caret pulse and the slider repeat can be driven step by step without waiting.
class GClock
{
public:
    GClock();

    void restart();
    qint64 elapsed() const;
    // Returns the time since the last restart and restarts, reading the clock once.
    qint64 lap();

    // Milliseconds on the current screen's clock; 0 without a screen.
    static qint64 now();

private:
    qint64 m_start;
};

#endif
