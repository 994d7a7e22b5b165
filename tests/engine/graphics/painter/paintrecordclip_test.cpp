// A clip rectangle is fixed in the matrix it was set in: a recorded draw keeps both, two draws
// whose rectangles read alike but were set in other matrices clip other pixels, and a replay
// hands the painter back the clip its caller had set.
#include "tests/engine/graphics/painter/paintrecordfixture.h"

namespace {

// A window-filling blue background, then a red fill clipped to a 24 x 24 rectangle set while
// the matrix was moved dx to the right, and drawn after the move was undone: the fill's own
// matrix and the rectangle's numbers are the same for every dx, only the clip's matrix is not.
Scene clipSetMovedBy(float dx)
{
    return [=](GPainter &p) {
        p.setColor(0, 0, 1, 1);
        p.fillRect(0, 0, 64, 64);
        glPushMatrix();
        glTranslatef(dx, 0, 0);
        p.setClip(0, 0, 24, 24);
        glPopMatrix();
        p.setColor(1, 0, 0, 1);
        p.fillRect(0, 0, 64, 64);
        p.setClip(-1, 0, 0, 0);
    };
}

using ClipTest = StillLayerTest;

TEST_F(ClipTest, DrawsClippedToTheSameNumbersInAnotherMatrixAreOtherDraws)
{
    const GPaintRecord here = recorded(clipSetMovedBy(0));
    const GPaintRecord moved = recorded(clipSetMovedBy(30));
    ASSERT_EQ(here.size(), 2);
    EXPECT_TRUE(here.sameCommand(0, moved, 0));
    EXPECT_FALSE(here.sameCommand(1, moved, 1)) << "the clip's matrix differs";
    EXPECT_EQ(here.commonPrefix(moved), 1);

    // Held by the still layer, the fill clipped here must not stand in for the one clipped
    // further right.
    for (int i = 0; i < 5; ++i)
        present(clipSetMovedBy(0), "clipped at the left");
    ASSERT_EQ(layer.lastFrame().fromLayer, 2);
    const QVector<quint32> expected = drawn(clipSetMovedBy(30));
    view.begin();
    layer.present(moved);
    EXPECT_EQ(pixels(view), expected) << "the clip moved with its matrix";
    EXPECT_EQ(layer.lastFrame().fromLayer, 0);
}

// Two fills in a row, each clipped to (0, 0, 16, 16) set in its own matrix: the replay sends
// each clip in the matrix it was set in, not in the one of the draw before.
TEST_F(ClipTest, EachReplayedClipIsSentInItsOwnMatrix)
{
    const Scene scene = [](GPainter &p) {
        const float places[][3] = {{0, 0, 0}, {32, 8, 1}, {8, 40, 0.5f}};
        for (const auto &place : places) {
            glPushMatrix();
            glTranslatef(place[0], place[1], 0);
            p.setClip(0, 0, 16, 16);
            glPopMatrix();
            p.setColor(1, place[2], 0, 1);
            p.fillRect(0, 0, 64, 64);
        }
        p.setClip(-1, 0, 0, 0);
    };
    const QVector<quint32> expected = drawn(scene);
    const GPaintRecord record = recorded(scene);
    ASSERT_EQ(record.size(), 3);
    record.replay(0, record.size());
    EXPECT_EQ(pixels(view), expected);
}

// After a replay the painter clips as its caller had set it, in the caller's matrix, whatever
// the replayed draws were clipped to: a direct draw after the replay lands where it would have
// without the replay.
TEST_F(ClipTest, AfterAReplayThePainterClipsAsItsCallerHadSetIt)
{
    // Every draw clipped otherwise, the last one under a moved matrix.
    const GPaintRecord record = recorded([](GPainter &p) {
        p.setClip(2, 2, 10, 10);
        p.setColor(0, 1, 0, 1);
        p.fillRect(0, 0, 64, 64);
        glPushMatrix();
        glTranslatef(20, 30, 0);
        p.setClip(0, 0, 30, 30);
        p.setColor(1, 1, 0, 1);
        p.fillRect(0, 0, 64, 64);
        glPopMatrix();
    });
    ASSERT_EQ(record.size(), 2);
    struct Case
    {
        const char *what;
        bool on;
    };
    for (const Case &c : {Case{"clipping off", false}, Case{"a clip set in a moved matrix", true}}) {
        // The caller's clip: off, or (8, 4, 24, 20) set while the matrix was moved by (8, 12).
        const auto callersClip = [&](GPainter &p) {
            glPushMatrix();
            glTranslatef(8, 12, 0);
            if (c.on)
                p.setClip(8, 4, 24, 20);
            else
                p.setClip(-1, 0, 0, 0);
            glPopMatrix();
        };
        const auto directFill = [](GPainter &p) {
            p.setColor(1, 1, 1, 1);
            p.fillRect(0, 0, 64, 64);
        };
        const QVector<quint32> expected = drawn([&](GPainter &p) {
            callersClip(p);
            directFill(p);
        });
        SetUp();
        callersClip(p);
        const GClipRect before = p.clipRect();
        record.replay(0, record.size());
        EXPECT_EQ(p.isClipping(), c.on) << c.what;
        const GClipRect after = p.clipRect();
        EXPECT_TRUE(before.left == after.left && before.right == after.right &&
                    before.top == after.top && before.bottom == after.bottom)
            << c.what;
        EXPECT_EQ(glIsEnabled(GL_CLIP_PLANE0) == GL_TRUE, c.on) << c.what;
        view.begin();
        directFill(p);
        EXPECT_EQ(pixels(view), expected) << c.what << ": the fill after the replay";
        p.setClip(-1, 0, 0, 0);
    }
}

} // namespace
