#ifndef GCLOCK_H
#define GCLOCK_H

#include <QtGlobal>
#include <functional>

// A restartable millisecond stopwatch. All stopwatches read one time source: the monotonic
// clock of the process, or whatever a test installs with setSource, so the caret pulse and the
// slider repeat can be driven step by step without waiting.
class GClock
{
public:
    GClock();

    void restart();
    qint64 elapsed() const;
    // Returns the time since the last restart and restarts, reading the source once.
    qint64 lap();

    // Milliseconds on the current source.
    static qint64 now();
    // An empty function puts the monotonic clock back.
    static void setSource(std::function<qint64()> source);

private:
    qint64 m_start;
};

#endif
