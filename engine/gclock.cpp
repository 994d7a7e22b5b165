/*
 * Each stopwatch stores only its starting reading of one shared source, so a reading taken before
 * the source is swapped can't be compared with one taken after.
 */
#include "gclock.h"

#include <QElapsedTimer>

namespace {

std::function<qint64()> &source()
{
    // Built on first use, so a clock that is itself a global can already read it.
    static std::function<qint64()> s;
    return s;
}

qint64 monotonicNow()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

}

GClock::GClock() : m_start(now()) {}

void GClock::restart() { m_start = now(); }

qint64 GClock::elapsed() const { return now() - m_start; }

qint64 GClock::lap()
{
    const qint64 t = now();
    const qint64 dt = t - m_start;
    m_start = t;
    return dt;
}

qint64 GClock::now()
{
    const auto &s = source();
    return s ? s() : monotonicNow();
}

void GClock::setSource(std::function<qint64()> s) { source() = std::move(s); }
