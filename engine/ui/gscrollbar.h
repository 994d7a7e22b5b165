#ifndef GSCROLLBAR_H
#define GSCROLLBAR_H

#include "engine/ui/gwidget.h"

#include <QRect>

// The geometry of a scroll bar: two arrow buttons at the ends and a thumb on the track
// between them. The game lays out and draws scroll-bar parts with it; no screen has one yet.
class GScrollBar : public GWidget
{
    Q_OBJECT

public:
    enum Part { StartArrow = 1, TrackBefore = 2, Thumb = 3, TrackAfter = 4, EndArrow = 5 };

    explicit GScrollBar(GWidget *parent = nullptr, int flags = 0);

    // Rectangles along the bar: x runs along its length, y across it, whatever the
    // orientation. Any other part gives the null rectangle.
    QRect subControlRect(int part) const;

    // Clamps to the range and emits valueChanged when the value moved.
    void setValue(int value);

    int buttonExtent = 0; // length of each arrow button along the bar
    int minimum = 0;
    int maximum = 99;
    int pageStep = 10;
    int value = 0;
    int orientation = Qt::Horizontal;
    int pressedPart = 0;  // the part being pressed, 0 for none
    int hoverPart = 0;    // the part under the pointer

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *e) override;
};

#endif
