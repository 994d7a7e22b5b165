#ifndef SPLASHWIDGET_H
#define SPLASHWIDGET_H

#include "engine/ui/gclock.h"
#include "engine/graphics/gtexture.h"
#include "engine/ui/gwidget.h"

#include <QPointer>
#include <QVector>

// The logos shown before the main menu, in order. Emptied when the sequence ends, which
// frees the textures.
extern QVector<GTexture> splashImages;

// The opening sequence: each logo fades in out of black, holds, fades out and leaves a short
// dark gap; a key press or a click shortens the hold. When the last logo is gone the widget
// hides for good and the afterSplash() slot of `next` (the game's module) runs on the next pass
// of the event loop.
class SplashWidget : public GWidget
{
public:
    enum Phase { FadeIn = 0, Hold = 1, FadeOut = 2, DarkGap = 3 };

    // Shows itself at once over the whole screen and starts the clock.
    explicit SplashWidget(QObject *next = nullptr);

    int phase() const { return m_phase; }
    int msLeft() const { return m_msLeft; }
    bool skipRequested() const { return m_skip; }
    bool isRunning() const { return m_timerId != 0; }

    // The painter alpha of the logo in the current phase, below 0 while still dark; the dark
    // gap draws nothing.
    float alpha() const;

    // One step of the phase clock; the timer event runs it with the time since the last.
    void advance(qint64 elapsedMs);

protected:
    void timerEvent(QTimerEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void skip();
    void finish();

    QPointer<QObject> m_next;
    int m_timerId = 0;
    GClock m_clock;
    int m_imageIndex = 0;
    int m_phase = FadeIn;
    bool m_skip = false;
    int m_msLeft = 0;
};

#endif
