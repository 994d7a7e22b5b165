#include "engine/ui/gdialog.h"

#include "engine/ui/gscreen.h"
#include "engine/ui/gstyle.h"

#include <QKeyEvent>
#include <QPointer>

GDialog::GDialog(int flags, QObject *receiver, const char *slot)
    : GFrame(nullptr, flags | StayOnTop | Modal)
{
    framed = 1;
    if (receiver && slot)
        connect(this, SIGNAL(ret(int)), receiver, slot);
}

void GDialog::exec()
{
    QPointer<GDialog> self(this);
    show();
    if (self)
        setFocus(false);
}

void GDialog::accept() { done(Accepted); }

void GDialog::reject() { done(Rejected); }

void GDialog::done(int code)
{
    QPointer<GDialog> self(this);
    close();
    if (self)
        emit ret(code);
}

void GDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() != Qt::Key_Escape || escapeDisabled)
        return;
    e->accept();
    // An Escape held down closes the dialog it went down in and no more: its repeats would
    // go on to whatever comes up next (the pause menu again, the dialog beneath).
    if (repeatsHeldKey(*e))
        return;
    reject();
}

void GDialog::paintEvent(QPaintEvent *)
{
    if (style())
        style()->draw(GStyle::Dialog, this);
}
