#ifndef GBUTTON_H
#define GBUTTON_H

#include "engine/ui/gframe.h"

#include <QString>

// The push button, optionally checkable. Signals come in the order released(), toggled(bool),
// clicked(), so a receiver of clicked() already sees the new checked state.
class GButton : public GFrame
{
    Q_OBJECT

public:
    explicit GButton(const QString &text, GWidget *parent = nullptr, int flags = 0);
    explicit GButton(GWidget *parent = nullptr, int flags = 0);

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    bool isDown() const { return m_state & Down; }
    bool isCheckable() const { return m_state & Checkable; }
    bool isChecked() const { return m_state & Checked; }
    // Ignored unless checkable; emits toggled(on) even when the state was already on.
    void setChecked(bool on);

public slots:
    // Switching it off also clears the checked bit, without a signal.
    virtual void setCheckable(bool on);

signals:
    void pressed();
    void released();
    void clicked();
    void toggled(bool checked);

protected:
    enum State { Down = 0x1, Checkable = 0x2, Checked = 0x4, PressSeen = 0x8 };

    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

    void setState(int bit, bool on) { m_state = on ? (m_state | bit) : (m_state & ~bit); }

private:
    // Inverts the checked bit of a checkable button and emits toggled, then clicked.
    void click();

    QString m_text;
    unsigned char m_state = 0;
};

// A button that is checkable from the start and stays so, drawn as a check box.
class GToggleButton : public GButton
{
public:
    explicit GToggleButton(const QString &text, GWidget *parent = nullptr, int flags = 0);

    void setCheckable(bool on) override;

protected:
    void paintEvent(QPaintEvent *e) override;
};

#endif
