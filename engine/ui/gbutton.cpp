#include "engine/ui/gbutton.h"

#include "engine/ui/gstyle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

GButton::GButton(const QString &text, GWidget *parent, int flags)
    : GFrame(parent, flags), m_text(text)
{
    setFocusPolicy(Qt::StrongFocus);
    framed = 1;
}

GButton::GButton(GWidget *parent, int flags) : GButton(QString(), parent, flags) {}

void GButton::setCheckable(bool on)
{
    setState(Checkable, on);
    if (!on)
        setState(Checked, false);
}

void GButton::setChecked(bool on)
{
    if (!isCheckable())
        return;
    setState(Checked, on);
    emit toggled(on);
}

bool GButton::event(QEvent *e)
{
    // The release of a press the button saw comes to it as the mouse grabber. One that comes
    // through an ancestor belongs to another press, or to one whose grab was taken away (the
    // button hidden or disabled while held): forget the press.
    if (e->type() == QEvent::MouseButtonRelease && !isMouseGrabber())
        setState(PressSeen, false);
    return GFrame::event(e);
}

void GButton::paintEvent(QPaintEvent *)
{
    if (style())
        style()->draw(GStyle::Button, this);
}

void GButton::mousePressEvent(QMouseEvent *)
{
    setState(Down | PressSeen, true);
    emit pressed();
}

void GButton::mouseMoveEvent(QMouseEvent *e)
{
    if (isMouseGrabber())
        setState(Down, rect().contains(e->pos()));
}

void GButton::mouseReleaseEvent(QMouseEvent *e)
{
    // A release whose press went elsewhere (outside a modal dialog, say) is not a click.
    const bool sawPress = m_state & PressSeen;
    setState(Down | PressSeen, false);
    if (!sawPress)
        return;
    QPointer<GButton> self(this);
    emit released();
    if (self && rect().contains(e->pos()))
        click();
}

void GButton::click()
{
    QPointer<GButton> self(this);
    if (isCheckable()) {
        setState(Checked, !isChecked());
        emit toggled(isChecked());
    }
    if (self)
        emit clicked();
}

void GButton::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || e->isAutoRepeat())
        return;
    e->accept();
    click();
}

GToggleButton::GToggleButton(const QString &text, GWidget *parent, int flags)
    : GButton(text, parent, flags)
{
    setState(Checkable, true);
}

void GToggleButton::setCheckable(bool) {}

void GToggleButton::paintEvent(QPaintEvent *)
{
    if (style())
        style()->draw(GStyle::CheckButton, this);
}
