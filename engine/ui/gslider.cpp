/*
 * Turns pointer and arrow-key input into a bounded integer and leaves the drawing to the style.
 * Pointer positions pass through valueAt; held arrows are kept as bits in m_keys while a timer
 * moves the value by elapsed time. Both paths end in setValueClamped, which emits the signal. The
 * timer runs from the first arrow press until both are up, focus goes, or a tick finds the slider
 * unfocused or disabled.
 */
#include "engine/ui/gslider.h"

#include "engine/ui/gclock.h"
#include "engine/ui/grange.h"
#include "engine/ui/gstyle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>

namespace {
// Shared by every slider; at most one has the focus and repeats.
GClock &sliderRepeatClock()
{
    static GClock clock;
    return clock;
}

int heldBit(int key)
{
    if (key == Qt::Key_Left)
        return 0x1;
    if (key == Qt::Key_Right)
        return 0x2;
    return 0;
}
}

GSlider::GSlider(int min, int max, int v, bool flag, GWidget *parent, int flags)
    : GFrame(parent, flags), value(v), minimum(min), maximum(max), m_keys(flag ? Flag : 0)
{
    framed = 1;
    setFocusPolicy(Qt::StrongFocus);
}

int GSlider::valueAt(int x) const
{
    const int room = width() - 2 * margin;
    // A slider narrower than its margins has no bar to point into.
    if (room <= 0)
        return value;
    const int a = qBound(0, x - margin, room);
    // With range 0 to 100, margin 10 and width 220, room is 200 and x = 60 gives 100 * 50 / 200 =
    // 25. The product is taken in double so that a wide range cannot overflow it.
    const int v = minimum + qRound(double(maximum - minimum) * a / room);
    return qBound(minimum, v, maximum);
}

void GSlider::setValueClamped(int v)
{
    if (storeInRange(value, minimum, maximum, v))
        emit valueChanged(value);
}

void GSlider::setFromPointer(int x)
{
    if (minimum == maximum || width() - 2 * margin <= 0)
        return;
    setValueClamped(valueAt(x));
}

void GSlider::paintEvent(QPaintEvent *)
{
    if (style())
        style()->draw(GStyle::Slider, this);
}

void GSlider::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        setFromPointer(e->pos().x());
}

void GSlider::mouseMoveEvent(QMouseEvent *e)
{
    if (e->buttons() & Qt::LeftButton)
        setFromPointer(e->pos().x());
}

void GSlider::keyPressEvent(QKeyEvent *e)
{
    const int bit = heldBit(e->key());
    if (!bit)
        return;
    e->accept();
    m_keys |= bit;
    // Repeated presses and a second arrow join the running timer without restarting the clock.
    if (m_timerId == 0) {
        sliderRepeatClock().restart();
        m_timerId = startTimer(animationTimerMs, Qt::PreciseTimer);
    }
}

void GSlider::keyReleaseEvent(QKeyEvent *e)
{
    const int bit = heldBit(e->key());
    if (!bit)
        return;
    e->accept();
    m_keys &= ~bit;
    if (!(m_keys & (LeftHeld | RightHeld)))
        stopRepeat();
}

void GSlider::stopRepeat()
{
    m_keys &= ~(LeftHeld | RightHeld);
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

void GSlider::focusOutEvent(QFocusEvent *) { stopRepeat(); }

void GSlider::timerEvent(QTimerEvent *e)
{
    if (e->timerId() != m_timerId) {
        GFrame::timerEvent(e);
        return;
    }
    // The release of a key can go elsewhere once the slider is hidden, disabled or has lost
    // the focus (none of which sends it a FocusOut): stop instead of running on.
    if (!hasFocus() || !isEnabled()) {
        stopRepeat();
        return;
    }
    // Capped so that a late tick of 100 ms moves the value by 20, not 100.
    const qint64 dt = qMin<qint64>(sliderRepeatClock().lap(), 20);
    const int held = m_keys & (LeftHeld | RightHeld);
    if (dt <= 0 || held == (LeftHeld | RightHeld))
        return;
    // Computed in 64 bits, so a value near the int limits cannot wrap before it is bounded. The
    // qMax keeps the upper bound from falling below the lower one.
    const qint64 moved = (held & LeftHeld) ? qint64(value) - dt : qint64(value) + dt;
    setValueClamped(int(qBound<qint64>(minimum, moved, qMax(minimum, maximum))));
}
