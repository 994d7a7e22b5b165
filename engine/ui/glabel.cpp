/*
 * Leaves painting to the style, if there is one, and marks mouse presses, releases and moves as
 * unaccepted so that they can travel on.
 */
#include "engine/ui/glabel.h"

#include "engine/ui/gstyle.h"

#include <QMouseEvent>

GLabel::GLabel(const QString &text, GWidget *parent, int flags) : GWidget(parent, flags), m_text(text) {}

GLabel::GLabel(GWidget *parent, int flags) : GLabel(QString(), parent, flags) {}

void GLabel::paintEvent(QPaintEvent *)
{
    if (style())
        style()->draw(GStyle::Label, this);
}

void GLabel::mousePressEvent(QMouseEvent *e) { e->ignore(); }

void GLabel::mouseReleaseEvent(QMouseEvent *e) { e->ignore(); }

void GLabel::mouseMoveEvent(QMouseEvent *e) { e->ignore(); }
