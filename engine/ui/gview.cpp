#include "engine/ui/gview.h"

#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPointer>
#include <QWheelEvent>

#include <cstring>

void (*GView::closeRequest)() = nullptr;

namespace {

// Whether the first widget drawn paints every pixel of the screen opaque: a clear under it
// would only be painted over.
bool coversScreen(const GScreen *s)
{
    for (const GWidget *w : s->topLevels) {
        if (w->isVisible()) {
            const QRect screen(0, 0, int(s->virtualWidth), int(s->virtualHeight));
            return w->isOpaque() && w->geometry().contains(screen);
        }
    }
    return false;
}

} // namespace

GView::GView()
    : QGLWidget(viewFormat(), nullptr)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A repaint that would send the picture on the screen again sends nothing: the view swaps
    // only the frames it draws.
    setAutoBufferSwap(false);
}

QGLFormat GView::viewFormat()
{
    // Where the driver honours it, the swap waits for the display and paces the frames itself;
    // elsewhere the tick's frame pacer waits out the rest of the display's frame.
    QGLFormat format = QGLFormat::defaultFormat();
    format.setSwapInterval(1);
    return format;
}

QPointF GView::toVirtual(const QPointF &pixel, const QSize &windowSize)
{
    const double w = windowSize.width() > 0 ? windowSize.width() : 1;
    const double h = windowSize.height() > 0 ? windowSize.height() : 1;
    const GScreen *s = currentScreen;
    const double vw = s ? s->virtualWidth : 4000.0;
    const double vh = s ? s->virtualHeight : 3000.0;
    return QPointF(pixel.x() * vw / w, pixel.y() * vh / h);
}

void GView::initializeNow()
{
    makeCurrent();
    if (!isValid())
        return;
    glInit();
    resizeGL(width(), height());
}

void GView::initializeGL()
{
    glShadeModel(GL_FLAT);
    glEnableClientState(GL_VERTEX_ARRAY);
    m_still.drop();
    m_wholeAsked = true;
}

void GView::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 4000.0, 3000.0, 0.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.0f);
    m_still.drop();
}

bool GView::Surroundings::operator==(const Surroundings &o) const
{
    return contentGeneration == o.contentGeneration && viewport == o.viewport &&
           std::memcmp(projection, o.projection, sizeof projection) == 0 &&
           geometry == o.geometry && context == o.context;
}

GView::Surroundings GView::surroundingsNow() const
{
    Surroundings now;
    now.contentGeneration = GPaintRecord::contentGeneration();
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    now.viewport = QRect(v[0], v[1], v[2], v[3]);
    glGetFloatv(GL_PROJECTION_MATRIX, now.projection);
    now.geometry = geometry();
    now.context = QOpenGLContext::currentContext();
    return now;
}

void GView::paintEvent(QPaintEvent *e)
{
    // The toolkit asks for the window's pixels (an expose, a resize, the window shown): what it
    // showed before may be gone.
    m_wholeAsked = true;
    QGLWidget::paintEvent(e);
}

void GView::showEvent(QShowEvent *e)
{
    m_wholeAsked = true;
    QGLWidget::showEvent(e);
}

void GView::resizeEvent(QResizeEvent *e)
{
    QGLWidget::resizeEvent(e);
    followPointer();
}

void GView::moveEvent(QMoveEvent *e)
{
    QGLWidget::moveEvent(e);
    followPointer();
}

// A window resized, moved or switched to full screen under a pointer that stays where it is
// has that pointer over another point of the virtual screen, and no motion tells the view: the
// point is found again from the pointer's place in the window now, so that the cursor and the
// hover are under the pointer in the first frame after the change.
void GView::followPointer()
{
    GScreen *s = currentScreen;
    if (!s || !isVisible())
        return;
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (!rect().contains(at))
        return;
    const QPointF p = toVirtual(QPointF(at));
    s->cursorX = float(p.x());
    s->cursorY = float(p.y());
}

void GView::paintGL()
{
    if (isMinimized() || !isVisible()) {
        // Nothing of the window is on the screen; whatever it shows next is drawn whole.
        m_wholeAsked = true;
        return;
    }
    recordFrame();
    // The same draws amid the same names, matrices and window make the picture the screen
    // shows: sending it again would only keep the renderer busy. A swap leaves the back
    // buffer undefined, so a frame that is drawn is always drawn whole.
    const Surroundings now = surroundingsNow();
    if (!m_wholeAsked && now == m_sentAmid && m_frame.sameDraws(m_sent)) {
        ++m_framesSkipped;
        return;
    }
    m_still.present(m_frame, now.viewport, now.projection);
    swapBuffers();
    m_sent = m_frame;
    m_sentAmid = now;
    m_wholeAsked = false;
    ++m_framesSent;
}

void GView::drawFrame()
{
    recordFrame();
    m_still.present(m_frame);
}

void GView::recordFrame()
{
    GScreen *s = currentScreen;
    GPainter painter;
    // Between frames the toolkit may have drawn with the same context.
    GPainter::forgetSentState();
    // The widgets' draws are gathered first and sent afterwards, so that the ones the last
    // frames began with alike come from the still layer's one picture.
    m_frame.clear();
    {
        struct Recording
        {
            explicit Recording(GPaintRecord *record) { GPainter::beginRecording(record); }
            ~Recording() { GPainter::endRecording(); }
        } recording(&m_frame);
        if (!s || !coversScreen(s))
            painter.clear();
        if (s) {
            glPushMatrix();
            for (const QPointer<GWidget> &w : guardWidgets(s->topLevels)) {
                if (w)
                    w->draw();
            }
            if (s->cursorVisible && s->currentCursorDrawer && s->pointerInView) {
                const GLdouble planes[4][4] = {
                    {1, 0, 0, 0}, {-1, 0, 0, 4000}, {0, 1, 0, 0}, {0, -1, 0, 3000}};
                for (int i = 0; i < 4; ++i)
                    glClipPlane(GLenum(GL_CLIP_PLANE0 + i), planes[i]);
                glPushMatrix();
                s->currentCursorDrawer();
                glPopMatrix();
            }
            glPopMatrix();
        }
    }
}

QImage GView::grabFrame(bool withAlpha)
{
    makeCurrent();
    // One frame into the back buffer, not swapped, and read from there.
    drawFrame();
    glFinish();
    glReadBuffer(GL_BACK);
    return grabFrameBuffer(withAlpha);
}

QImage GView::grabLastFrameDrawByDraw(bool withAlpha)
{
    makeCurrent();
    GPainter::forgetSentState();
    m_frame.replay(0, m_frame.size());
    glFinish();
    glReadBuffer(GL_BACK);
    return grabFrameBuffer(withAlpha);
}

void GView::mousePressEvent(QMouseEvent *e)
{
    if (GScreen *s = currentScreen)
        s->mousePress(toVirtual(e->localPos()), e->button(), e->buttons());
}

void GView::mouseReleaseEvent(QMouseEvent *e)
{
    if (GScreen *s = currentScreen)
        s->mouseRelease(toVirtual(e->localPos()), e->button(), e->buttons());
}

void GView::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (GScreen *s = currentScreen)
        s->mouseDoubleClick(toVirtual(e->localPos()), e->button(), e->buttons());
}

void GView::mouseMoveEvent(QMouseEvent *e)
{
    if (GScreen *s = currentScreen) {
        s->pointerInView = true;
        s->mouseMove(toVirtual(e->localPos()), e->button(), e->buttons());
    }
}

void GView::wheelEvent(QWheelEvent *e)
{
    GScreen *s = currentScreen;
    if (!s)
        return;
    const QPoint angle = e->angleDelta();
    const bool horizontal = angle.y() == 0 && angle.x() != 0;
    s->wheel(toVirtual(e->position()), horizontal ? angle.x() : angle.y(), e->buttons(),
             horizontal ? Qt::Horizontal : Qt::Vertical);
}

void GView::keyPressEvent(QKeyEvent *e)
{
    GScreen *s = currentScreen;
    if (s && s->keyPress(*e))
        e->accept();
    else
        e->ignore();
}

void GView::keyReleaseEvent(QKeyEvent *e)
{
    GScreen *s = currentScreen;
    // X11 sends a held key's repeats as release+press pairs: the widgets see presses only,
    // and one release when the key really goes up.
    if (!s || e->isAutoRepeat()) {
        e->accept();
        return;
    }
    if (s->keyRelease(*e))
        e->accept();
    else
        e->ignore();
}

void GView::focusInEvent(QFocusEvent *e)
{
    QGLWidget::focusInEvent(e);
    if (GScreen *s = currentScreen) {
        // The keyboard may have gone without a focus-out: a key still held went up where this
        // window could not see it.
        s->releaseHeldKeys();
        s->keyReleased = true;
        s->viewFocusIn();
    }
}

void GView::focusOutEvent(QFocusEvent *e)
{
    QGLWidget::focusOutEvent(e);
    GScreen *s = currentScreen;
    if (!s)
        return;
    // X11 hands the releases of keys held now to the window that took the keyboard.
    s->releaseHeldKeys();
    s->viewFocusOut();
}

// Without a window manager X hands the keyboard to the window under the pointer, and Qt
// reports no focus change for that (the view never has the toolkit's focus then): the
// pointer leaving takes the keyboard, and the releases of the keys held, elsewhere.
void GView::enterEvent(QEvent *e)
{
    QGLWidget::enterEvent(e);
    GScreen *s = currentScreen;
    if (!s)
        return;
    s->pointerInView = true;
    if (!hasFocus()) {
        s->releaseHeldKeys();
        s->keyReleased = true;
    }
}

void GView::leaveEvent(QEvent *e)
{
    QGLWidget::leaveEvent(e);
    GScreen *s = currentScreen;
    if (!s)
        return;
    s->pointerInView = false;
    if (!hasFocus())
        s->releaseHeldKeys();
}

void GView::closeEvent(QCloseEvent *e)
{
    if (closeRequest)
        closeRequest();
    e->accept();
}
