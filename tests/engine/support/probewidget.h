/*
 * Turns the events a GWidget receives into text entries in a list that the test supplies. Several
 * widgets can share one list, which then shows the order of events across them. A handler notes
 * the event first, then settles acceptance from the public flags, and runs its hook last if it has
 * one. Tests may change flags and hooks between events.
 */
#ifndef PROBEWIDGET_H
#define PROBEWIDGET_H

#include "engine/ui/gwidget.h"
#include "tests/engine/support/qtprint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QWheelEvent>

#include <functional>

// A widget that writes every handler call to a shared log ("name:event") and accepts or
// ignores input as a test tells it. onPress/onKey let a test act from inside a handler.
class ProbeWidget : public GWidget
{
public:
    ProbeWidget(const QString &name, QStringList *log, GWidget *parent = nullptr, int flags = 0)
        : GWidget(parent, flags), name(name), log(log)
    {
        setObjectName(name);
    }
    ~ProbeWidget() override { note("deleted"); }

    QString name;
    // Not owned, and may be null to log nothing. It must outlive the widget, since the destructor
    // still writes to it.
    QStringList *log;
    bool acceptMouse = true;
    bool acceptKeys = false;
    bool acceptWheel = false;
    bool refuseClose = false;
    std::function<void()> onPress;
    std::function<void()> onKey;
    // Gains one entry per key press, in step with the "key" entries in the log.
    QList<bool> keyRepeats;

    void note(const QString &what) { if (log) log->append(name + ':' + what); }

protected:
    // Only ever ignores: with acceptMouse set, the event keeps the state it arrived in.
    void mouse(const char *what, QMouseEvent *e)
    {
        note(QString("%1(%2,%3)").arg(what).arg(e->pos().x()).arg(e->pos().y()));
        if (!acceptMouse)
            e->ignore();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        mouse("press", e);
        if (onPress)
            onPress();
    }
    void mouseReleaseEvent(QMouseEvent *e) override { mouse("release", e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { mouse("double", e); }
    void mouseMoveEvent(QMouseEvent *e) override { mouse("move", e); }
    void wheelEvent(QWheelEvent *e) override
    {
        note(QString("wheel(%1)").arg(e->angleDelta().y()));
        // When the flag is off the event is left as it came, not ignored; the key handlers do the
        // same.
        if (acceptWheel)
            e->accept();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        note("key");
        keyRepeats.append(e->isAutoRepeat());
        if (acceptKeys)
            e->accept();
        if (onKey)
            onKey();
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        note("keyup");
        if (acceptKeys)
            e->accept();
    }
    void focusInEvent(QFocusEvent *) override { note("focusin"); }
    void focusOutEvent(QFocusEvent *) override { note("focusout"); }
    void enterEvent(QEvent *) override { note("enter"); }
    void leaveEvent(QEvent *) override { note("leave"); }
    void resizeEvent(QResizeEvent *e) override
    {
        note(QString("resize(%1x%2)").arg(e->size().width()).arg(e->size().height()));
    }
    void moveEvent(QMoveEvent *e) override
    {
        note(QString("move(%1,%2)").arg(e->pos().x()).arg(e->pos().y()));
    }
    void closeEvent(QCloseEvent *e) override
    {
        // Both answers are set outright, so the result does not depend on the state the event
        // arrived in.
        note("close");
        if (refuseClose)
            e->ignore();
        else
            e->accept();
    }
};

#endif
