#ifndef GLTESTVIEW_H
#define GLTESTVIEW_H

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGLWidget>
#include <QWindow>

#include <GL/gl.h>

// A window with a current OpenGL context laid out like the game's view, but
// with one unit per pixel so that drawn positions can be read back exactly:
// x to the right, y downwards, vertex arrays on.
class GLTestView : public QGLWidget
{
public:
    explicit GLTestView(int width = 64, int height = 64)
    {
        setFixedSize(width, height);
        show();
        QElapsedTimer wait;
        wait.start();
        while (!(windowHandle() && windowHandle()->isExposed()) && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        begin();
    }

    // Makes the context current and resets the state a frame starts from.
    void begin()
    {
        makeCurrent();
        glViewport(0, 0, width(), height());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width(), height(), 0, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, 0, -0.5f);
        glShadeModel(GL_FLAT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // RGBA of the pixel at (x, y), y counted from the top.
    QRgb pixel(int x, int y)
    {
        glFinish();
        unsigned char p[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, height() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return qRgba(p[0], p[1], p[2], p[3]);
    }

    // Whether the pixel is lit in the red channel: the tests draw in pure colours.
    bool isRed(int x, int y) { return qRed(pixel(x, y)) > 200 && qGreen(pixel(x, y)) < 50; }
    bool isLit(int x, int y) { return qRed(pixel(x, y)) > 128; }

protected:
    void paintGL() override {}
};

#endif
