/*
 * Plays the logos of splashImages one after another as a small state machine. The constructor
 * loads the first logo and starts a timer; each tick passes the elapsed time to advance(), which
 * counts m_msLeft down and moves on to the next phase at zero. paintEvent() only reads the phase,
 * the image index and alpha(). After the last dark gap finish() stops the timer, empties the list
 * and queues the call to the next object.
 */
#include "screens/splashwidget.h"

#include "game/data/assets.h"
#include "game/data/drawhelpers.h"
#include "engine/host/gmod.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gclock.h"

#include <QTimer>
#include <QTimerEvent>

QVector<GTexture> splashImages(1);

namespace {

// The first logo waits a second longer in the dark, so the window has settled before it shows.
const int firstFadeInMs = 2000;
// alpha() has this length built in as its 1000, so the two must change together.
const int fadeInMs = 1000;
const int holdMs = 1800;
// Tied to the factor 0.002 in alpha(): 500 * 0.002 is 1, so the fade starts at full brightness.
const int fadeOutMs = 500;
const int darkGapMs = 200;

void setCursorShown(bool shown)
{
    if (currentMod)
        currentMod->setCursorVisible(shown);
}

} // namespace

SplashWidget::SplashWidget(QObject *next) : GWidget(nullptr, 0), m_next(next)
{
    setGeometry(0, 0, int(GMod::screenWidth()), int(GMod::screenHeight()));
    // finish() leaves the list empty, so a second sequence needs its first slot back before index
    // 0 is written.
    if (splashImages.isEmpty())
        splashImages.resize(1);
    splashImages[0].setImage(decodedPicture(QStringLiteral(":/logo0.jpg")), BlendAlpha);
    setCursorShown(false);
    show();
    m_imageIndex = 0;
    m_phase = FadeIn;
    m_msLeft = firstFadeInMs;
    m_skip = false;
    m_clock.restart();
    m_timerId = startTimer(animationTimerMs, Qt::PreciseTimer);
}

float SplashWidget::alpha() const
{
    // With 2000 ms left the fade-in formula gives -1, which is clamped to 0, so the first logo
    // stays dark for its extra second. With 250 ms left it gives 0.75.
    switch (m_phase) {
    case FadeIn:
        return qMax(0.0f, (1000 - m_msLeft) / 1000.0f);
    case Hold:
        return 1.0f;
    case FadeOut:
        return m_msLeft * 0.002f;
    default:
        return 0.0f;
    }
}

void SplashWidget::advance(qint64 elapsedMs)
{
    if (!isRunning())
        return;
    // The cap keeps the 64-bit time within an int, and the subtraction from overflowing.
    m_msLeft -= int(qMin<qint64>(elapsedMs, 1 << 30));
    if (m_msLeft > 0)
        return;
    // Time that overshot a phase is dropped: after a stall the next phase still runs in full.
    switch (m_phase) {
    case FadeIn:
        m_phase = Hold;
        // A skip asked for during the fade-in takes effect here: the hold gets no time and ends on
        // the next step.
        m_msLeft = m_skip ? 0 : holdMs;
        break;
    case Hold:
        m_phase = FadeOut;
        m_msLeft = fadeOutMs;
        break;
    case FadeOut:
        m_phase = DarkGap;
        m_msLeft = darkGapMs;
        break;
    default:
        // The gap after the last logo ends the sequence; otherwise the next logo starts with a
        // fresh skip flag.
        if (m_imageIndex + 1 >= splashImages.size()) {
            finish();
            return;
        }
        ++m_imageIndex;
        m_skip = false;
        m_phase = FadeIn;
        m_msLeft = fadeInMs;
        break;
    }
}

void SplashWidget::timerEvent(QTimerEvent *e)
{
    if (e->timerId() != m_timerId)
        return;
    advance(m_clock.lap());
}

void SplashWidget::paintEvent(QPaintEvent *)
{
    GPainter p;
    // The index check also covers the list that finish() has emptied.
    const bool lit = m_phase != DarkGap && m_imageIndex < splashImages.size();
    const GTexture &texture = lit ? splashImages.at(m_imageIndex) : nullTexture();
    p.setColor(1, 1, 1, lit ? alpha() : 1.0f);
    drawTextureRect(0, 0, width(), height(), texture);
}

void SplashWidget::mousePressEvent(QMouseEvent *)
{
    skip();
}

void SplashWidget::keyPressEvent(QKeyEvent *)
{
    // The key is left unaccepted, so its bindings (the screenshot key) still work.
    skip();
}

void SplashWidget::skip()
{
    m_skip = true;
    if (m_phase == Hold)
        m_msLeft = 0;
}

void SplashWidget::finish()
{
    killTimer(m_timerId);
    // Zero makes isRunning() false, so a later advance() returns at once.
    m_timerId = 0;
    splashImages = QVector<GTexture>();
    hide();
    setCursorShown(true);
    if (m_next)
        QTimer::singleShot(0, m_next, SLOT(afterSplash()));
}
