// What the still layer must not take from its picture: a frame whose first draw changed, and
// any frame drawn into another part of the window than the picture was made from.
#include "tests/engine/graphics/painter/paintrecordfixture.h"

namespace {

// A window-filling background in the given grey, a see-through green square over it and a
// yellow one: the background alone is the frame's first draw.
Scene greyBackground(float grey)
{
    return [=](GPainter &p) {
        p.setColor(grey, grey, grey, 1);
        p.fillRect(0, 0, 64, 64);
        p.setBlendMode(BlendAlpha);
        p.setColor(0, 1, 0, 0.5f);
        p.fillRect(8, 8, 20, 20);
        p.setBlendMode(BlendOpaque);
        p.setColor(1, 1, 0, 1);
        p.fillRect(40, 40, 10, 10);
    };
}

TEST_F(StillLayerTest, AFrameWhoseFirstDrawChangedIsNotTakenFromThePicture)
{
    for (int i = 0; i < 5; ++i)
        present(greyBackground(0.25f), "still");
    ASSERT_EQ(layer.lastFrame().fromLayer, 3);
    // Only the first draw differs, and nothing the names stand for changed.
    const GStillLayer::FrameReport r = present(greyBackground(0.75f), "a lighter background");
    EXPECT_EQ(r.fromLayer, 0);
}

TEST_F(StillLayerTest, AFirstDrawThatChangesEveryFrameIsNeverHeld)
{
    for (int i = 0; i < 12; ++i) {
        const GStillLayer::FrameReport r =
            present(greyBackground(i % 2 ? 0.25f : 0.75f), "a blinking background");
        EXPECT_FALSE(r.made) << "frame " << i << ": the frames have no draw in common";
        EXPECT_EQ(r.fromLayer, 0) << "frame " << i;
    }
}

// The picture holds the pixels of one viewport; the same draws in another one (smaller, or of
// the same size elsewhere) land on other pixels, so the picture goes and the frame is drawn draw by draw, and a
// new picture of the new viewport is made as before.
TEST_F(StillLayerTest, APictureIsLetGoWhenTheViewportChanges)
{
    const GTexture background = halfTexture();
    for (int i = 0; i < 5; ++i)
        present(backgroundAndSquare(background, 30), "the whole view");
    ASSERT_EQ(layer.lastFrame().fromLayer, 3);
    const struct
    {
        const char *what;
        QRect viewport;
    } cases[] = {
        {"a smaller viewport", QRect(0, 0, 32, 32)},
        {"one of the same size moved", QRect(32, 16, 32, 32)},
        {"the whole view again", QRect(0, 0, 64, 64)},
    };
    for (const auto &c : cases) {
        GStillLayer::FrameReport r = present(backgroundAndSquare(background, 30), c.what, c.viewport);
        EXPECT_EQ(r.fromLayer, 0) << c.what << ": the first frame in it";
        for (int i = 0; i < 5; ++i)
            r = present(backgroundAndSquare(background, 30), c.what, c.viewport);
        EXPECT_EQ(r.fromLayer, 3) << c.what << ": held again";
    }
}

} // namespace
