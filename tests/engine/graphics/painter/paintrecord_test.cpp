// Draws recorded and sent afterwards, and the still layer that puts the beginning frames share
// back as one picture: both must give the pixels of drawing straight away, exactly.
#include "tests/engine/graphics/painter/paintrecordfixture.h"

namespace {

// Each scene runs twice, once drawn at once and once into a record, and the replay of the whole
// record must match the first pixel for pixel. The scenes lean on state that is gone or changed by
// the time of the replay.
TEST_F(PaintRecordTest, RecordedDrawsReplayToThePixelsDrawnStraightAway)
{
    const GTexture half = halfTexture();
    const GTexture red = solidTexture(qRgba(255, 0, 0, 255), BlendOpaque);
    const GFont font = blockFont();
    const QChar text[] = {'A', 'i', 'A'};
    struct Case
    {
        const char *what;
        Scene scene;
    };
    const Case cases[] = {
        {"colours in every blend mode",
         [](GPainter &p) {
             p.setColor(1, 0, 0, 1);
             p.fillRect(0, 0, 64, 64);
             const int modes[] = {BlendAlpha, BlendAdditive, BlendMultiply, BlendOpaque};
             for (int i = 0; i < 4; ++i) {
                 p.setBlendMode(modes[i]);
                 p.setColor(0.2f * float(i), 0.7f, 0.4f, 0.5f);
                 // Each quad starts 14 to the right of the last and is 20 wide, so neighbours
                 // reach into each other and a blend also meets what the quad before it left. The
                 // fourth spans 42 to 62 and stays inside the 64 wide view.
                 p.fillQuad(float(i * 14), 4, float(i * 14 + 3), 60, float(i * 14 + 20), 50,
                            float(i * 14 + 12), 8);
             }
         }},
        {"textures cut out, blended, tinted and mirrored",
         [&](GPainter &p) {
             p.drawTextureRect(0, 0, 64, 64, red);
             p.setColor(0.5f, 1, 1, 0.8f);
             p.drawTextureRect(4, 4, 40, 40, half);
             // The negative width runs leftwards from 60 to 20, which mirrors the picture.
             p.drawTextureRect(60, 20, -40, 40, half);
             p.drawTexture(10, 50, 20, 64, 40, 60, 30, 40, half.subTexture(0.25f, 0, 0.5f, 1));
         }},
        {"slanted text in its colour, a missing character skipped",
         [&](GPainter &p) {
             // blockFont() has glyphs for 'A' and 'i' alone, so '?' is the missing one.
             const QChar withGap[] = {'A', '?', 'i'};
             p.setFont(font);
             p.setColor(0, 1, 0, 1);
             p.setTextFormat(8, 10, 0.3f);
             p.drawText(3, 5, text, 3);
             p.setBlendMode(BlendAlpha);
             p.setColor(1, 0, 1, 0.6f);
             p.setTextFormat(6, 14, 0);
             p.drawText(QRectF(0, 30, 64, 30), withGap, 0, 3);
         }},
        {"nested clips set under moved, turned and scaled matrices",
         [&](GPainter &p) {
             glPushMatrix();
             glTranslatef(10, 6, 0);
             p.pushClip();
             // Under the move by (10, 6) this clip covers 10 to 50 across and 6 to 46 down in the
             // view. The fill after it spans the whole view, so only the clip shapes the blue.
             p.setClip(0, 0, 40, 40);
             p.setColor(0, 0, 1, 1);
             p.fillRect(-10, -6, 64, 64);
             glPushMatrix();
             // Turned by 20 degrees, the inner clip is no upright rectangle in the view, so its
             // matrix matters as much as its numbers.
             glRotatef(20, 0, 0, 1);
             glScalef(1.5f, 0.8f, 1);
             p.pushClip();
             p.setClip(5, 5, 20, 30);
             p.setColor(1, 1, 0, 1);
             p.fillRect(0, 0, 64, 64);
             p.setFont(font);
             p.setTextFormat(5, 5, 0);
             p.drawText(2, 8, text, 3);
             p.popClip();
             glPopMatrix();
             // Back under the outer clip: the texture lands on 30 to 60 by 26 to 56 and must be
             // cut at 50 and 46.
             p.drawTextureRect(20, 20, 30, 30, half);
             p.popClip();
             glPopMatrix();
             p.setColor(1, 1, 1, 1);
             // This corner lies wholly outside the outer clip, so it shows only if the last
             // popClip() really ended the clipping.
             p.fillRect(50, 50, 14, 14);
         }},
        {"a clear between draws",
         [](GPainter &p) {
             p.setColor(1, 0, 0, 1);
             p.fillRect(0, 0, 30, 30);
             // The clear colour is set in OpenGL itself and put back before the scene ends, so a
             // replay can clear to green only if the record kept the colour in force at the clear.
             glClearColor(0, 0.5f, 0, 1);
             p.clear();
             glClearColor(0, 0, 0, 0);
             p.fillRect(30, 30, 30, 30);
         }},
    };
    for (const Case &c : cases) {
        const QVector<quint32> cleared = drawn([](GPainter &) {});
        const QVector<quint32> expected = drawn(c.scene);
        const GPaintRecord record = recorded(c.scene);
        // Also shows that the pixels of the direct drawing are gone, so the replay below can't
        // pass on what they left behind.
        EXPECT_EQ(pixels(view), cleared) << c.what << ": recording drew";
        ASSERT_GT(record.size(), 0) << c.what;
        record.replay(0, record.size());
        EXPECT_EQ(pixels(view), expected) << c.what;
        EXPECT_FALSE(p.isClipping()) << c.what;
        EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0)) << c.what << ": the replay leaves clipping off";
    }
}

// commonPrefix() counts the equal draws from the start and stops at the first difference. Setting
// a colour or font is no draw of its own; it counts as part of the draws that use it.
TEST_F(PaintRecordTest, DrawsCompareByWhatTheyDraw)
{
    const GFont font = blockFont();
    auto scene = [&](float red, const QChar *text, int x) {
        // Copies the pointer to the characters, not the characters, so the arrays passed in must
        // live until the scene has been recorded.
        return [=](GPainter &p) {
            p.setColor(1, 1, 1, 1);
            p.fillRect(0, 0, 64, 64);
            p.setColor(red, 0, 0, 1);
            p.fillRect(4, 4, 10, 10);
            p.setFont(font);
            p.drawText(x, 20, text, 2);
            p.fillRect(40, 40, 10, 10);
        };
    };
    const QChar ai[] = {'A', 'i'}, aa[] = {'A', 'A'};
    const GPaintRecord first = recorded(scene(1, ai, 3));
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first.commonPrefix(recorded(scene(1, ai, 3))), 4) << "the same frame again";
    EXPECT_EQ(first.commonPrefix(recorded(scene(0.5f, ai, 3))), 1) << "another colour";
    // The two fills match and the text does not. The last rectangle is the same again, but nothing
    // after a difference counts.
    EXPECT_EQ(first.commonPrefix(recorded(scene(1, aa, 3))), 2) << "another character";
    EXPECT_EQ(first.commonPrefix(recorded(scene(1, ai, 4))), 2) << "the text moved";
    EXPECT_EQ(first.commonPrefix(first.prefix(3)), 3);
}

TEST_F(StillLayerTest, ABeginningAlikeInThreeFramesIsHeldAndStandsInForItsDraws)
{
    const GTexture background = halfTexture();
    GStillLayer::FrameReport r;
    // The square's place changes with i, so only the two draws before it are alike from frame to
    // frame.
    for (int i = 0; i < 2; ++i) {
        r = present(backgroundAndSquare(background, i), "the first frames");
        EXPECT_FALSE(r.made);
        EXPECT_EQ(r.fromLayer, 0);
    }
    r = present(backgroundAndSquare(background, 2), "the third frame");
    EXPECT_TRUE(r.made) << "the background and the green square are the same in three frames";
    for (int x = 3; x < 10; ++x) {
        r = present(backgroundAndSquare(background, x), "the square moving on");
        EXPECT_FALSE(r.made);
        // Two of the three draws come from the picture; the moving square is left to be drawn.
        EXPECT_EQ(r.fromLayer, 2);
        EXPECT_EQ(r.commands, 3);
    }
    // Still altogether: the picture grows to the whole frame.
    for (int i = 0; i < 12; ++i)
        r = present(backgroundAndSquare(background, 10), "still");
    EXPECT_EQ(r.fromLayer, 3);
}

TEST_F(StillLayerTest, AChangeInTheHeldBeginningIsDrawnInTheFrameItComesIn)
{
    const GTexture background = halfTexture();
    for (int i = 0; i < 5; ++i)
        present(backgroundAndSquare(background, 30), "still");
    // Without a picture in use here, the 0 expected below would prove nothing.
    ASSERT_EQ(layer.lastFrame().fromLayer, 3);
    const GTexture other = solidTexture(qRgba(0, 0, 255, 255), BlendOpaque);
    // The very first draw differs, so no beginning is shared, although both squares are unchanged.
    const GStillLayer::FrameReport r = present(backgroundAndSquare(other, 30), "a new background");
    EXPECT_EQ(r.fromLayer, 0);
}

// The same draws can show other pixels when what a name stands for changes (a texture's
// filtering here; its pixels, or a name given back and made again, alike): the picture held of
// the old ones must not stand in for them.
TEST_F(StillLayerTest, DrawsOfANameThatNowDrawsOtherwiseAreNotTakenFromThePicture)
{
    GTexture background = halfTexture();
    background.setSmooth(true);
    for (int i = 0; i < 5; ++i)
        present(backgroundAndSquare(background, 30), "smooth");
    ASSERT_EQ(layer.lastFrame().fromLayer, 3);
    // The draws still name the same texture, so comparing them alone would find the whole frame
    // unchanged.
    background.setSmooth(false);
    const GStillLayer::FrameReport r = present(backgroundAndSquare(background, 30), "sharp");
    EXPECT_EQ(r.fromLayer, 0);
}

TEST_F(StillLayerTest, ABeginningThatDrawsLessThanTheWindowIsNotHeld)
{
    auto small = [](GPainter &p) {
        p.clear();
        p.setColor(1, 0, 0, 1);
        p.fillRect(0, 0, 40, 40);
        // Two fills of 40 x 40 make 3200 pixels, fewer than the 4096 of a 64 x 64 window.
        p.fillRect(10, 10, 40, 40);
    };
    for (int i = 0; i < 10; ++i) {
        const GStillLayer::FrameReport r = present(small, "small draws");
        EXPECT_FALSE(r.made) << "drawing them costs less than the picture would";
        EXPECT_EQ(r.fromLayer, 0);
    }
}

TEST_F(StillLayerTest, TurnedOffEveryFrameIsDrawnDrawByDrawAndThePictureWaits)
{
    const GTexture background = halfTexture();
    for (int i = 0; i < 5; ++i)
        present(backgroundAndSquare(background, 30), "still");
    GStillLayer::setEnabled(false);
    EXPECT_EQ(present(backgroundAndSquare(background, 30), "off").fromLayer, 0);
    // The switch belongs to the class and not to this layer, so leaving it off would reach into
    // the tests that run later.
    GStillLayer::setEnabled(true);
    // All three draws come from the picture in the first frame after the switch, so it was kept
    // meanwhile and not built anew over several frames.
    EXPECT_EQ(present(backgroundAndSquare(background, 30), "on again").fromLayer, 3);
}

} // namespace
