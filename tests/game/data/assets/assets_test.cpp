/*
 * Loads the game's pictures and sounds once through the real loader and checks the globals it
 * fills: that the textures and sounds are there, that sheets are cut into the right frames, and
 * that unreadable pictures leave empty ones. The Assets tests share one screen, one sound system
 * and these globals, so a test that replaces a sheet affects those that run after it. Positions
 * are compared as texture coordinates, by way of rectOf and expectRect. The glow image is tested
 * outside the fixture, as it needs none of this setup.
 */
#include "game/data/assets.h"
#include "game/data/boarddrawing.h"

#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "engine/sound/gsoundsystem.h"
#include "engine/ui/gview.h"
#include "tests/support/shownsuite.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One GL context and one OpenAL context for the whole program, as the game has them.
class Assets : public ShownScreenSuite
{
protected:
    // Runs once, before the first Assets test. The sound context and the screen come before
    // loadAssets, which fills sound buffers and textures in one go.
    static void SetUpTestSuite()
    {
        sound = new GSoundSystem;
        soundOn = sound->createContext();
        openSuiteScreen();
        loadAssets();
    }
    static void TearDownTestSuite()
    {
        // Undoes the setup in reverse: the screen goes first and the sound system last.
        closeSuiteScreen();
        delete sound;
        sound = nullptr;
    }

    static inline GSoundSystem *sound = nullptr;
    static inline bool soundOn = false;
};

void expectFrames(const TextureFrames &frames, int count, const char *what)
{
    // An ASSERT in a helper leaves the helper, not the calling test, which goes on with its next
    // check. Here it keeps the loop from reading past a short list.
    ASSERT_EQ(count, frames.size()) << what;
    for (int i = 0; i < count; ++i)
        EXPECT_FALSE(frames[i].isNull()) << what << " frame " << i;
}

// (u, v, w, h) of a handle, from its corner coordinates.
QRectF rectOf(const GTexture &t)
{
    // The first corner is c[0], c[1]; the width comes from the x at c[4] and the height from the y
    // at c[3]. A texture flipped upside down therefore gives a negative height.
    const float *c = t.coords();
    return QRectF(c[0], c[1], c[4] - c[0], c[3] - c[1]);
}

void expectRect(const QRectF &expected, const GTexture &t)
{
    const QRectF r = rectOf(t);
    EXPECT_NEAR(expected.x(), r.x(), 1e-6);
    EXPECT_NEAR(expected.y(), r.y(), 1e-6);
    EXPECT_NEAR(expected.width(), r.width(), 1e-6);
    EXPECT_NEAR(expected.height(), r.height(), 1e-6);
}

TEST_F(Assets, EveryTextureGlobalIsLoaded)
{
    const GTexture *singles[] = {
        &frameTopLeftTexture, &frameTopTexture, &frameTopRightTexture, &frameLeftTexture,
        &frameRightTexture, &frameBottomLeftTexture, &frameBottomTexture, &frameBottomRightTexture,
        &arrowTexture, &buttonArcadeTexture, &buttonPuzzleTexture, &buttonRaceTexture,
        &buttonOptionsTexture, &buttonScoreTexture, &buttonQuitTexture, &buttonBackTexture,
        &buttonPlayTexture, &buttonTriangleTexture, &buttonArcadeScoreTexture,
        &buttonRaceScoreTexture, &buttonMainMenuTexture, &buttonRestartTexture,
        &buttonRestartGreyTexture, &ballShadowTexture, &ballLightTexture, &ballDarkTexture,
        &progressMaskTexture, &wallTexture, &glowTexture, &shockTexture};
    for (const GTexture *t : singles)
        EXPECT_FALSE(t->isNull()) << "texture " << (t - singles[0]);

    // Sheets are indexed by colour number, so slot 0 exists but stays empty.
    ASSERT_EQ(7, ballSheets.size());
    EXPECT_TRUE(ballSheets[0].isEmpty());
    for (int colour = 1; colour <= 6; ++colour)
        expectFrames(ballSheets[colour], 64, "ball sheet");
    ASSERT_EQ(7, spikedBallSheets.size());
    EXPECT_TRUE(spikedBallSheets[0].isEmpty());
    EXPECT_TRUE(spikedBallSheets[1].isEmpty());
    for (int colour = 2; colour <= 6; ++colour)
        expectFrames(spikedBallSheets[colour], 64, "spiked sheet");
    expectFrames(spikedShadowFrames, 64, "spiked shadow");
    expectFrames(blowFrames, 24, "flash");
    ASSERT_EQ(4, splinterShadowSheets.size());
    ASSERT_EQ(4, splinterSheets.size());
    for (int kind = 0; kind < 4; ++kind) {
        expectFrames(splinterShadowSheets[kind], 32, "splinter shadow");
        ASSERT_EQ(7, splinterSheets[kind].size());
        EXPECT_TRUE(splinterSheets[kind][0].isEmpty());
        EXPECT_TRUE(splinterSheets[kind][1].isEmpty());
        for (int colour = 2; colour <= 6; ++colour)
            expectFrames(splinterSheets[kind][colour], 32, "splinter");
    }
    // HUD backgrounds wait until a game needs one.
    ASSERT_EQ(4, hudTextures.size());
    // Holds as long as no earlier test in this program has loaded HUD picture 2, since the
    // textures are globals.
    EXPECT_TRUE(hudTextures[2].isNull());
    loadHudTexture(2);
    EXPECT_FALSE(hudTextures[2].isNull());
    EXPECT_EQ(1024, hudTextures[2].width());
    const GTexture first = hudTextures[2];
    loadHudTexture(2);
    EXPECT_EQ(first, hudTextures[2]);
    // Indices just outside 0 to 3 must neither fail nor grow the list.
    loadHudTexture(4);
    loadHudTexture(-1);
    EXPECT_EQ(4, hudTextures.size());
}

TEST_F(Assets, EverySoundIsLoaded)
{
    ASSERT_TRUE(soundOn);
    const GSoundBuffer *buffers[] = {&buttonClickSound, &buttonFocusSound, &chpokSound, &comboSound,
                                     &explosionSound, &explosion2Sound, &looseSound, &stoneHitSound,
                                     &moveSound, &pammSound, &slowdownSound};
    for (const GSoundBuffer *b : buffers)
        EXPECT_FALSE(b->isNull()) << "sound " << (b - buffers[0]);
    ASSERT_EQ(3, hlopSounds.size());
    for (const GSoundBuffer &b : hlopSounds)
        EXPECT_FALSE(b.isNull());
    for (const GSound *s : {&timeWarningSound, &rollingSound}) {
        EXPECT_FALSE(s->isNull());
        EXPECT_TRUE(s->isPreloaded());
        EXPECT_TRUE(s->isLooping());
    }
}

TEST_F(Assets, SheetsAreCutInReadingOrder)
{
    // There are eight frames to a row, each 0.125 wide: frame i stands in column i % 8 and row i /
    // 8, so frame 8 opens the second row and frame 63 is the last corner.
    expectRect(QRectF(0, 0, 0.125, 0.125), ballSheets[1][0]);
    expectRect(QRectF(0.875, 0, 0.125, 0.125), ballSheets[1][7]);
    expectRect(QRectF(0, 0.125, 0.125, 0.125), ballSheets[1][8]);
    expectRect(QRectF(0.875, 0.875, 0.125, 0.125), spikedBallSheets[6][63]);
    // The second 32 frames repeat the first 32, so each of the 64 ball frames has a shadow of the
    // same index.
    for (int i = 0; i < 32; ++i)
        expectRect(rectOf(spikedShadowFrames[i]), spikedShadowFrames[i + 32]);
    // Flash frames are twice as high: 23 = 2 * 8 + 7 puts the last one in row 2, column 7, at u =
    // 7 * 0.125 and v = 2 * 0.25.
    expectRect(QRectF(0.875, 0.5, 0.125, 0.25), blowFrames[23]);
    expectRect(QRectF(0.25, 0.25, 0.25, 0.25), arrowTexture);
    expectRect(QRectF(0.5, 0.3, 0.25, 0.45), frameBottomRightTexture);
    // Highlight and shading are flipped upside down.
    expectRect(QRectF(0, 1, 1, -1), ballLightTexture);
    EXPECT_EQ(BlendAdditive, ballLightTexture.blendMode());
    EXPECT_EQ(BlendAlpha, ballDarkTexture.blendMode());
}

TEST_F(Assets, SplinterKindsUseSmallerPictures)
{
    const int widths[4] = {32, 64, 128, 256};
    // The width doubles from kind to kind and the height is half of it, so kind 3 is 256 by 128.
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(widths[kind], splinterSheets[kind][2][0].width()) << kind;
        EXPECT_EQ(widths[kind] / 2, splinterSheets[kind][6][0].height()) << kind;
        EXPECT_EQ(widths[kind], splinterShadowSheets[kind][0].width()) << kind;
    }
}

TEST_F(Assets, FontGlyphsFollowTheFixedAdvances)
{
    const GFont font = buildFont();
    EXPECT_FALSE(font.texture().isNull());
    EXPECT_EQ(128, font.glyphCount());
    EXPECT_FLOAT_EQ(0.792f, font.baseline());
    // The glyphs fill a grid of 16 columns and 8 rows in code order. A is 65 = 4 * 16 + 1, so u =
    // 1 / 16 and v = 4 / 8. The width du is the advance / 16: 0.264 / 16 = 0.0165.
    const struct {
        char c;
        float advance, u, v, du, dv;
    } cases[] = {
        {' ', 0.144f, 0.0f, 0.25f, 0.009f, 0.125f},
        {'A', 0.264f, 0.0625f, 0.5f, 0.0165f, 0.125f},
        {'o', 0.24f, 0.9375f, 0.755f, 0.015f, 0.12f}, // its cell starts a little lower
        {'\x7f', 0.504f, 0.9375f, 0.875f, 0.0315f, 0.125f},
    };
    for (const auto &c : cases) {
        const GGlyph *g = font.glyph(QChar(c.c));
        ASSERT_NE(nullptr, g) << c.c;
        EXPECT_FLOAT_EQ(c.advance, g->advance) << c.c;
        EXPECT_FLOAT_EQ(c.u, g->u) << c.c;
        EXPECT_FLOAT_EQ(c.v, g->v) << c.c;
        EXPECT_FLOAT_EQ(c.du, g->du) << c.c;
        EXPECT_FLOAT_EQ(c.dv, g->dv) << c.c;
    }
}

TEST(GlowImage, IsWhiteAtItsCentreAndFallsToNothing)
{
    const QImage glow = makeGlowImage(128, 1.4f);
    ASSERT_EQ(QSize(128, 128), glow.size());
    EXPECT_EQ(qRgba(255, 255, 255, 255), glow.pixel(64, 64));
    // The white core still holds 18 pixels from the centre and has ended at 20.
    EXPECT_EQ(qRgba(255, 255, 255, 255), glow.pixel(64 + 18, 64));
    EXPECT_LT(qAlpha(glow.pixel(64 + 20, 64)), 255);
    EXPECT_EQ(0u, glow.pixel(0, 64));
    EXPECT_EQ(0u, glow.pixel(0, 0));
    EXPECT_EQ(0u, glow.pixel(64, 0));
    EXPECT_EQ(0u, glow.pixel(127, 127));
    // Premultiplied white: every channel equals alpha.
    const QRgb mid = glow.pixel(64 + 40, 64);
    // Without this the equalities below would also hold for an empty pixel.
    EXPECT_GT(qAlpha(mid), 0);
    EXPECT_EQ(qAlpha(mid), qRed(mid));
    EXPECT_EQ(qAlpha(mid), qBlue(mid));
}

// A picture that cannot be read leaves empty frames in place: they draw nothing, and the
// loader and the drawing go on.
TEST_F(Assets, DamagedPicturesLeaveEmptyFrames)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xff\xd8\xff\xe0 not really a picture");
    // Closing writes the buffered bytes out before the loader opens the file by its path.
    file.close();

    // Keeps the loaded frames, which go back into the shared global at the end.
    const TextureFrames good = ballSheets[4];
    loadSpriteSheet(4, QImage(), broken);
    // The list keeps its full length with null handles, so drawing can still index a frame.
    ASSERT_EQ(64, ballSheets[4].size());
    EXPECT_TRUE(ballSheets[4][0].isNull());
    loadSpikedSheet(4, QImage(), dir.filePath(QStringLiteral("missing.jpg")));
    ASSERT_EQ(64, spikedBallSheets[4].size());
    EXPECT_TRUE(spikedBallSheets[4][10].isNull());
    drawBall(4, 1.0f, 1.0f, 0.0f, false);
    drawBall(4, 1.0f, 1.0f, 0.0f, true);

    // A mask of the wrong kind is left out: the sheet loads with its own alpha.
    loadSpriteSheet(4, QImage(), QStringLiteral(":/ballblue.jpg"));
    EXPECT_FALSE(ballSheets[4][0].isNull());
    ballSheets[4] = good;
}

} // namespace
