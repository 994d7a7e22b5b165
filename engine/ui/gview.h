#ifndef GVIEW_H
#define GVIEW_H

#include <QGLWidget>
#include <QPointF>
#include <QPointer>
#include <QRect>

#include "engine/graphics/gpaintrecord.h"
#include "engine/graphics/gstilllayer.h"

// The program's only toolkit window. It maps window pixels onto the 4000 x 3000 virtual screen
// and hands input to the screen state's routing; it records one frame per repaint, and draws
// and sends it unless it is the picture the screen shows already.
class GView : public QGLWidget
{
public:
    GView();

    // The toolkit's default OpenGL format with the swaps synced to the display.
    static QGLFormat viewFormat();

    // Window pixel -> virtual units for a window of the given size; the whole virtual screen
    // always fills the window, whatever its aspect ratio.
    static QPointF toVirtual(const QPointF &pixel, const QSize &windowSize);
    // What closing the window asks for; the host installs its quit request. Without a host
    // closing the window does nothing more.
    static void (*closeRequest)();
    QPointF toVirtual(const QPointF &pixel) const { return toVirtual(pixel, size()); }

    // Runs the GL set-up and first resize while the window is still hidden, so that textures,
    // display lists and GLEW work from the module's constructor on.
    void initializeNow();

    // The frame buffer of one frame rendered without swapping.
    QImage grabFrame(bool withAlpha);

    // What the last frame drew from the picture of its still beginning.
    GStillLayer::FrameReport lastFrame() const { return m_still.lastFrame(); }
    // The last frame drawn again draw by draw, none from the still layer: the same moment as
    // grabFrame's, to hold the two side by side.
    QImage grabLastFrameDrawByDraw(bool withAlpha);

    // The next repaint draws and sends a whole frame even if it equals the one on the screen:
    // for whatever times frames, and for changes the view cannot see for itself.
    void requestWholeFrame() { m_wholeAsked = true; }
    // Repaints drawn and sent to the screen, and repaints that equalled the picture on the
    // screen and sent nothing, since the view was made.
    quint64 framesSent() const { return m_framesSent; }
    quint64 framesSkipped() const { return m_framesSkipped; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // Everything besides its draws that the picture of a frame depends on.
    struct Surroundings
    {
        quint64 contentGeneration = 0;
        QRect viewport;
        float projection[16] = {};
        QRect geometry;
        QPointer<QOpenGLContext> context;
        bool operator==(const Surroundings &o) const;
    };
    Surroundings surroundingsNow() const;

    void recordFrame();
    void drawFrame();
    void followPointer();

    GPaintRecord m_frame;
    GStillLayer m_still;
    // The frame last sent to the screen, which the screen shows while nothing asks for more.
    GPaintRecord m_sent;
    Surroundings m_sentAmid;
    bool m_wholeAsked = true;
    quint64 m_framesSent = 0;
    quint64 m_framesSkipped = 0;
};

#endif
