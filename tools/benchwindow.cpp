// A reference window for tools/bench.sh, with the same toolkit window and swap request as the
// game's view, so that whatever the machine is doing at the time costs it as much as the game:
//
//   bare     only clears and swaps
//   quad     draws one window-filling quad of a linearly filtered 1024 x 1024 picture, the
//            size of the game's backgrounds
//   picture  draws one picture of the window's size texel for pixel (nearest, GL_REPLACE, no
//            blending), as the still layer puts back a still frame: what a still screen costs
//
// Paced (the default), it keeps the display's beat as the game's tick does: after each swap it
// waits out the rest of the display's period with the game's own frame pacer. Spinning, it
// repaints on a zero-interval timer, as fast as the event loop goes.
#include "engine/ui/gframepacer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGLWidget>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace {

enum class Drawing { Bare, Quad, Picture };

class ReferenceWindow : public QGLWidget
{
public:
    explicit ReferenceWindow(Drawing drawing) : QGLWidget(requestedFormat()), m_drawing(drawing) {}

    static QGLFormat requestedFormat()
    {
        QGLFormat format = QGLFormat::defaultFormat();
        format.setSwapInterval(1);
        return format;
    }

protected:
    void initializeGL() override
    {
        if (m_drawing == Drawing::Bare)
            return;
        // Quad: a background-sized picture. Picture: the power-of-two texture the still layer
        // makes for a 640 x 480 window.
        const bool quad = m_drawing == Drawing::Quad;
        QImage image(1024, quad ? 1024 : 512, QImage::Format_RGBA8888);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba(x / 4, y / 4, (x ^ y) & 0xff, 255));
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        const GLint filter = quad ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexImage2D(GL_TEXTURE_2D, 0, quad ? GL_RGBA : GL_RGBA8, image.width(), image.height(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, image.constBits());
        if (!quad)
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }

    void resizeGL(int w, int h) override
    {
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (m_drawing == Drawing::Picture)
            glOrtho(0.0, w, 0.0, h, -1.0, 1.0);   // window pixels, bottom up
        else
            glOrtho(0.0, 1.0, 1.0, 0.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_width = w;
        m_height = h;
    }

    void paintGL() override
    {
        switch (m_drawing) {
        case Drawing::Bare:
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        case Drawing::Quad: {
            static const float corners[8] = {0, 0, 0, 1, 1, 1, 1, 0};
            glVertexPointer(2, GL_FLOAT, 0, corners);
            glTexCoordPointer(2, GL_FLOAT, 0, corners);
            glDrawArrays(GL_QUADS, 0, 4);
            return;
        }
        case Drawing::Picture: {
            const float w = float(m_width);
            const float h = float(m_height);
            const float u = w / 1024.0f;
            const float v = h / 512.0f;
            const float corners[8] = {0, 0, 0, h, w, h, w, 0};
            const float coords[8] = {0, 0, 0, v, u, v, u, 0};
            glVertexPointer(2, GL_FLOAT, 0, corners);
            glTexCoordPointer(2, GL_FLOAT, 0, coords);
            glDrawArrays(GL_QUADS, 0, 4);
            return;
        }
        }
    }

private:
    Drawing m_drawing;
    GLuint m_texture = 0;
    int m_width = 1;
    int m_height = 1;
};

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s bare|quad|picture [paced|spin]\n", program);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3)
        return usage(argv[0]);
    Drawing drawing;
    if (std::strcmp(argv[1], "bare") == 0)
        drawing = Drawing::Bare;
    else if (std::strcmp(argv[1], "quad") == 0)
        drawing = Drawing::Quad;
    else if (std::strcmp(argv[1], "picture") == 0)
        drawing = Drawing::Picture;
    else
        return usage(argv[0]);
    const bool spin = argc == 3 && std::strcmp(argv[2], "spin") == 0;
    if (argc == 3 && !spin && std::strcmp(argv[2], "paced") != 0)
        return usage(argv[0]);

    ReferenceWindow window(drawing);
    window.setWindowTitle(QString::fromLatin1(argv[1]));
    window.setFixedSize(640, 480);
    window.move(0, 0);
    window.show();

    QTimer frames;
    if (spin) {
        QObject::connect(&frames, &QTimer::timeout, &window, &QGLWidget::updateGL);
        frames.start(0);
        return app.exec();
    }
    // The game's tick: draw and swap, then wait what the pacer leaves of the display's period.
    GFramePacer pacer;
    const QWindow *handle = window.windowHandle();
    const QScreen *screen = handle ? handle->screen() : QGuiApplication::primaryScreen();
    pacer.setRefreshRate(screen ? screen->refreshRate() : 0.0);
    QElapsedTimer clock;
    clock.start();
    frames.setSingleShot(true);
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, &window, [&] {
        const double startMs = double(clock.nsecsElapsed()) / 1e6;
        window.updateGL();
        frames.start(pacer.waitAfterFrame(startMs, double(clock.nsecsElapsed()) / 1e6));
    });
    frames.start(0);
    return app.exec();
}
