/*
 * Divides a scroll bar into arrows, track and thumb from its value, range and page step, leaves
 * the drawing to the style, and signals when a new value has been stored.
 */
#include "engine/ui/gscrollbar.h"

#include "engine/ui/grange.h"
#include "engine/ui/gstyle.h"

GScrollBar::GScrollBar(GWidget *parent, int flags) : GWidget(parent, flags) {}

QRect GScrollBar::subControlRect(int part) const
{
    const int length = orientation == Qt::Horizontal ? width() : height();
    const int breadth = orientation == Qt::Horizontal ? height() : width();
    const int a = buttonExtent;
    const int track = length - 2 * a;
    const int range = maximum - minimum;
    // Track units per value unit; 0 when there is nothing to scroll.
    const float s = (range == 0 || pageStep > range) ? 0.0f : float(track) / float(range);

    // With buttonExtent 10, length 220, range 0 to 100, pageStep 10 and value 30, the track is 200
    // and s is 2: TrackBefore spans 10 to 70, the thumb 70 to 90, TrackAfter 90 to 210, and
    // EndArrow starts at 210.
    switch (part) {
    case StartArrow:
        return QRect(0, 0, a, breadth);
    case TrackBefore:
        return QRect(a, 0, int(value * s), breadth);
    case Thumb:
        if (s == 0.0f)
            return QRect(a, 0, track, breadth);
        return QRect(int(a + value * s), 0, int(pageStep * s), breadth);
    case TrackAfter:
        if (s == 0.0f) // the thumb fills the track: nothing after it
            return QRect(a + track, 0, 0, breadth);
        return QRect(int(a + (pageStep + value) * s), 0, int(track - (pageStep + value) * s), breadth);
    case EndArrow:
        return QRect(track + a, 0, a, breadth);
    default:
        return QRect();
    }
}

void GScrollBar::setValue(int v)
{
    if (storeInRange(value, minimum, maximum, v))
        emit valueChanged(value);
}

void GScrollBar::paintEvent(QPaintEvent *)
{
    if (style())
        style()->draw(GStyle::ScrollBarPart, this);
}
