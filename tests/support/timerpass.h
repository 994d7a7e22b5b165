#ifndef BRIMVALE_TESTS_TIMERPASS_H
#define BRIMVALE_TESTS_TIMERPASS_H

// One event of every timer an object has started, as the event loop delivers it once the
// timer's interval is up: tests that move a replaced clock on need not wait for the real one.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>

// One event of each timer of an object that due(id, interval) lets through.
template <class Due> void fireTimersIf(QObject *object, Due due)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(object->thread());
    if (!dispatcher)
        return;
    QPointer<QObject> guard(object);
    for (const QAbstractEventDispatcher::TimerInfo &timer : dispatcher->registeredTimers(object)) {
        if (!guard)
            return;
        if (!due(timer.timerId, timer.interval))
            continue;
        QTimerEvent e(timer.timerId);
        QCoreApplication::sendEvent(object, &e);
    }
}

inline void fireTimers(QObject *object)
{
    fireTimersIf(object, [](int, int) { return true; });
}

// The same for an object and everything under it in the object tree.
inline void fireTimersBelow(QObject *root)
{
    QList<QPointer<QObject>> objects{root};
    for (QObject *child : root->findChildren<QObject *>())
        objects.append(child);
    for (const QPointer<QObject> &o : objects) {
        if (o)
            fireTimers(o);
    }
}

#endif
