#ifndef BRIMVALE_TESTS_WAITFOR_H
#define BRIMVALE_TESTS_WAITFOR_H

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

// Runs the event loop until done() holds or five seconds have passed; returns done().
inline bool waitFor(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

#endif
