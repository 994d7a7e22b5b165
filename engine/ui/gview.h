#ifndef GVIEW_H
#define GVIEW_H

#include <QGLWidget>
#include <QPointF>

#include "engine/graphics/gpaintrecord.h"
#include "engine/graphics/gstilllayer.h"

// The program's only toolkit window. It maps window pixels onto the 4000 x 3000 virtual screen
// and hands input to the screen state's routing; it draws one frame per repaint.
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

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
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
    void drawFrame();
    void followPointer();

    GPaintRecord m_frame;
    GStillLayer m_still;
};

#endif
