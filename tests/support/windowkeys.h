#ifndef BRIMVALE_TESTS_WINDOWKEYS_H
#define BRIMVALE_TESTS_WINDOWKEYS_H

// Keys sent to the view as the X11 window system hands them over: a key held down repeats as
// pairs of a release and a press, both marked auto-repeated, and one plain release comes when
// it really goes up.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline void sendWindowKey(QWidget *view, QEvent::Type type, int key, bool autoRepeat = false,
                          const QString &text = QString())
{
    QKeyEvent e(type, key, Qt::NoModifier, text, autoRepeat);
    QCoreApplication::sendEvent(view, &e);
}

// Presses the key and lets it repeat; it stays down.
inline void holdWindowKey(QWidget *view, int key, int repeats, const QString &text = QString())
{
    sendWindowKey(view, QEvent::KeyPress, key, false, text);
    for (int i = 0; i < repeats; ++i) {
        sendWindowKey(view, QEvent::KeyRelease, key, true, text);
        sendWindowKey(view, QEvent::KeyPress, key, true, text);
    }
}

inline void releaseWindowKey(QWidget *view, int key, const QString &text = QString())
{
    sendWindowKey(view, QEvent::KeyRelease, key, false, text);
}

#endif
