// A reference window for tools/bench.sh. "bare" only clears and swaps; "quad" draws one
// window-filling textured quad. Both repaint on a zero-interval timer, as fast as the event
// loop goes, with the same toolkit window and swap request as the game's view: whatever the
// machine is doing at the time costs them as much as it costs the game.
#include <QApplication>
#include <QGLWidget>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

class ReferenceWindow : public QGLWidget
{
public:
    explicit ReferenceWindow(bool quad) : QGLWidget(requestedFormat()), m_quad(quad) {}

    static QGLFormat requestedFormat()
    {
        QGLFormat format = QGLFormat::defaultFormat();
        format.setSwapInterval(1);
        return format;
    }

protected:
    void initializeGL() override
    {
        if (!m_quad)
            return;
        // A picture the size of the game's backgrounds, sampled the same way.
        QImage image(1024, 1024, QImage::Format_RGBA8888);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba(x / 4, y / 4, (x ^ y) & 0xff, 255));
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.constBits());
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }

    void resizeGL(int w, int h) override
    {
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, 1.0, 1.0, 0.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void paintGL() override
    {
        if (!m_quad) {
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        static const float corners[8] = {0, 0, 0, 1, 1, 1, 1, 0};
        glVertexPointer(2, GL_FLOAT, 0, corners);
        glTexCoordPointer(2, GL_FLOAT, 0, corners);
        glDrawArrays(GL_QUADS, 0, 4);
    }

private:
    bool m_quad;
    GLuint m_texture = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool quad = argc > 1 && std::strcmp(argv[1], "quad") == 0;
    if (argc < 2 || (!quad && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: %s bare|quad\n", argv[0]);
        return 2;
    }
    ReferenceWindow window(quad);
    window.setWindowTitle(quad ? QStringLiteral("quad") : QStringLiteral("bare"));
    window.setFixedSize(640, 480);
    window.move(0, 0);
    window.show();
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, &window, &QGLWidget::updateGL);
    frames.start(0);
    return app.exec();
}
