#ifndef GSLIDER_H
#define GSLIDER_H

#include "engine/ui/gframe.h"

// A horizontal value slider. The left button sets the value from the pointer; Left and Right
// move it by one unit per millisecond while held. The style draws it from value, range and
// margin, which callers read and write directly.
class GSlider : public GFrame
{
    Q_OBJECT

public:
    // The value is stored as given, not clamped; flag is kept and read by nothing.
    GSlider(int minimum, int maximum, int value, bool flag, GWidget *parent = nullptr, int flags = 0);

    // The value a pointer at x would give; the current value when the bar has no room.
    int valueAt(int x) const;
    bool isRepeating() const { return m_timerId != 0; }

    int value;
    int minimum;
    int maximum;
    int margin = 0; // left free at each end of the bar

signals:
    void valueChanged(int value);

protected:
    enum KeyState { LeftHeld = 0x1, RightHeld = 0x2, Flag = 0x4 };

    void timerEvent(QTimerEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void setFromPointer(int x);
    void setValueClamped(int v);
    void stopRepeat();

    int m_timerId = 0;
    unsigned char m_keys = 0;
};

#endif
