// The view's frames on a real window: whatever was done to OpenGL between two frames by
// anyone but the painter, the next frame shows what its widgets draw.
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "engine/ui/gwidget.h"
#include "tests/support/shownview.h"

#include <QImage>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A full-screen opaque picture (so the view clears nothing under it): a blue-grey ground, a
// see-through orange band and a patch of the ground's colour, drawn last, so that the frame
// ends with the colour and blend mode it begins with.
class Ground : public GWidget
{
public:
    bool isOpaque() const override { return true; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        GPainter p;
        p.setBlendMode(BlendOpaque);
        p.setColor(0.2f, 0.4f, 0.6f, 1);
        p.fillRect(0, 0, 4000, 3000);
        p.setBlendMode(BlendAlpha);
        p.setColor(1, 0.5f, 0, 0.5f);
        p.fillRect(1000, 1000, 2000, 1000);
        p.setBlendMode(BlendOpaque);
        p.setColor(0.2f, 0.4f, 0.6f, 1);
        p.fillRect(500, 2200, 800, 400);
    }
};

// What the toolkit may leave in the shared context between two frames: its own colour,
// blending, alpha test, shading, texture colour and texture, and pixels in the back buffer.
void meddleWithOpenGL()
{
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glColor4f(1, 0, 0, 1);
    const float green[4] = {0, 1, 0, 1};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, green);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_LESS, 0.5f);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST(ViewFrames, StateLeftInOpenGLBetweenFramesChangesNoFrame)
{
    std::unique_ptr<GScreen> screen(openShownScreen());
    ASSERT_TRUE(screen->viewUsable);
    screen->cursorVisible = false;
    Ground ground;
    ground.setGeometry(0, 0, 4000, 3000);
    ground.show();
    const QImage first = screen->view->grabFrame(false);
    ASSERT_EQ(first.pixel(40, 40) & 0xffffff, qRgb(51, 102, 153) & 0xffffff) << "the ground";
    // Enough frames for the still layer to hold the whole frame and put it back as its picture.
    for (int i = 1; i <= 6; ++i) {
        screen->view->makeCurrent();
        meddleWithOpenGL();
        EXPECT_EQ(screen->view->grabFrame(false), first) << "frame " << i;
    }
}

} // namespace
