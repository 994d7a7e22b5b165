/*
 * Keeps a string and its alignment flags together; painting passes the label itself to the style,
 * which can read both back through the accessors. The setters only store the value, and neither
 * measures the text nor changes the geometry.
 */
#ifndef GLABEL_H
#define GLABEL_H

#include "engine/ui/gwidget.h"

#include <QString>

// A line of text. It ignores the mouse, so clicks reach whatever lies below it.
class GLabel : public GWidget
{
public:
    explicit GLabel(const QString &text, GWidget *parent = nullptr, int flags = 0);
    explicit GLabel(GWidget *parent = nullptr, int flags = 0);

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    int alignment() const { return m_alignment; }
    void setAlignment(int flags) { m_alignment = flags; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    QString m_text;
    int m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

#endif
