/*
 * Checks GPainter against a live OpenGL context: each case sets state or draws through the
 * painter, then reads back either OpenGL's own state or pixels of the 64 x 64 test view. Painters
 * share one state object, so what one sets another sees, and the fixture puts that state back to
 * its starting values before each of its cases. The first test stands outside the fixture because
 * it needs a program in which no painter has been made yet. Raw OpenGL calls are mixed in on
 * purpose, to show what the painter sends, skips or leaves alone.
 */
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "engine/graphics/gimage.h"
#include "tests/engine/graphics/glsupport/gltestview.h"
#include "engine/graphics/gpainter.h"
#include "tests/engine/graphics/painter/painterfixture.h"

namespace {

// Runs before any other painter exists in this program.
TEST(PainterFreshState, IsUnclippedOpaqueWhiteWithTheDefaultFormat)
{
    // The shared state comes into being with the first painter, not at program start, so this case
    // has to stay ahead of everything else that constructs a GPainter.
    ASSERT_EQ(nullptr, painterState);
    GPainter p;
    ASSERT_NE(nullptr, painterState);
    EXPECT_EQ(GColor(1, 1, 1, 1), p.color());
    EXPECT_FALSE(p.isClipping());
    EXPECT_EQ(0, p.clipDepth());
    EXPECT_TRUE(p.textFormat().isDefault());
    EXPECT_EQ(0, p.font().glyphCount());
    // A second painter must join the existing state instead of replacing it; otherwise making a
    // temporary painter would lose the colour, clip and font set so far.
    GPainterState *state = painterState;
    GPainter another;
    EXPECT_EQ(state, painterState);
}

class PainterTest : public PainterFixture
{
protected:
    // The first lit pixel of a row from the left, -1 when none is.
    int firstLit(int y)
    {
        for (int x = 0; x < view.width(); ++x)
            if (view.isLit(x, y))
                return x;
        return -1;
    }
    // The result is inclusive: a run 20 pixels wide that starts at 22 ends at 41, which is why the
    // text checks below add 19 and not 20.
    int lastLit(int y)
    {
        for (int x = view.width() - 1; x >= 0; --x)
            if (view.isLit(x, y))
                return x;
        return -1;
    }
};

bool enabled(GLenum cap)
{
    return glIsEnabled(cap) == GL_TRUE;
}

// Starts from 0 because a query that OpenGL rejects writes nothing; such a query then reads as 0
// instead of as stack contents.
GLint integer(GLenum what)
{
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

TEST_F(PainterTest, BlendModesSetAlphaTestAndBlending)
{
    struct Case
    {
        int mode;
        bool alphaTest, blend;
        GLenum source, destination;
    };
    // The factors are 0 in the rows without blending, where they are not checked.
    const Case cases[] = {
        {BlendOpaque, false, false, 0, 0},
        {BlendCutOut, true, false, 0, 0},
        {BlendAlpha, false, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {BlendAlphaCut, true, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {BlendMultiply, false, true, GL_DST_COLOR, GL_ZERO},
        {BlendAdditive, false, true, GL_SRC_ALPHA, GL_ONE},
    };
    for (const Case &c : cases) {
        // Sets functions that no row expects as a pair, so a value left by the row before cannot
        // satisfy the checks. The first row repeats the mode SetUp has set and may therefore send
        // nothing, but it looks only at the two enable flags.
        glAlphaFunc(GL_ALWAYS, 0.0f);
        glBlendFunc(GL_ONE, GL_ONE);
        p.setBlendMode(c.mode);
        EXPECT_EQ(c.alphaTest, enabled(GL_ALPHA_TEST)) << c.mode;
        EXPECT_EQ(c.blend, enabled(GL_BLEND)) << c.mode;
        if (c.alphaTest) {
            EXPECT_EQ(GL_GREATER, integer(GL_ALPHA_TEST_FUNC)) << c.mode;
            float ref = 0;
            glGetFloatv(GL_ALPHA_TEST_REF, &ref);
            EXPECT_NEAR(0.2f, ref, 1e-3f) << c.mode;
        }
        if (c.blend) {
            EXPECT_EQ(GLint(c.source), integer(GL_BLEND_SRC)) << c.mode;
            EXPECT_EQ(GLint(c.destination), integer(GL_BLEND_DST)) << c.mode;
        }
    }
    // Unknown modes leave everything as it was.
    p.setBlendMode(BlendAlphaCut);
    // BlendAlphaCut is the mode to start from because it has both the alpha test and blending on:
    // a fallback to any other mode in the table would switch at least one of them off.
    for (int mode : {-1, 6, 42}) {
        p.setBlendMode(mode);
        EXPECT_TRUE(enabled(GL_ALPHA_TEST));
        EXPECT_TRUE(enabled(GL_BLEND));
    }
}

TEST_F(PainterTest, ColourGoesToGlAndTheTextureEnvironment)
{
    // The colour has to arrive in two places, the current colour and the constant colour of the
    // texture environment. Its components differ enough to show a swapped order.
    p.setColor(GColor(0.0f, 1.0f, 0.0f, 0.5f));
    float current[4], env[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(p.color().data()[i], current[i]);
        EXPECT_FLOAT_EQ(p.color().data()[i], env[i]);
    }
    p.setColor(0, 1, 0, 1);
    p.fillRect(QRectF(8, 8, 16, 16));
    EXPECT_EQ(qRgba(0, 255, 0, 255), view.pixel(10, 10));
    // The rectangle covers x 8 to 23, so 30 lies outside it. The mask leaves alpha out of the
    // comparison.
    EXPECT_EQ(0u, view.pixel(30, 10) & RGB_MASK);
}

// A frame sets the same colour and blend mode hundreds of times: only a change reaches
// OpenGL, until the painter is told that something else touched that state.
TEST_F(PainterTest, ColourAndBlendModeReachOpenGlOnlyWhenTheyChange)
{
    p.setColor(0.25f, 0.5f, 0.75f, 1.0f);
    p.setBlendMode(BlendAlpha);
    // Behind the painter's back.
    glColor4f(0, 0, 0, 0);
    // OpenGL now disagrees with what the painter last sent. The setters that follow repeat the old
    // values, so the zero blue and the disabled blending still standing afterwards prove that they
    // were skipped.
    glDisable(GL_BLEND);
    p.setColor(0.25f, 0.5f, 0.75f, 1.0f);
    p.setBlendMode(BlendAlpha);
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(current[2], 0.0f) << "the same colour was sent again";
    EXPECT_FALSE(enabled(GL_BLEND)) << "the same blend mode was sent again";

    // A change always goes through ...
    p.setColor(0.25f, 0.5f, 0.5f, 1.0f);
    // Blue alone went from 0.75 to 0.5: one differing component is enough to count as a change.
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(current[2], 0.5f);
    p.setBlendMode(BlendAdditive);
    EXPECT_TRUE(enabled(GL_BLEND));
    EXPECT_EQ(GL_ONE, integer(GL_BLEND_DST));
    // ... and after forgetSentState the same values are sent again.
    glColor4f(0, 0, 0, 0);
    glDisable(GL_BLEND);
    // Static, as it concerns the state all painters share. Code that touches the colour or
    // blending directly needs this call, or the next setter with an unchanged value is skipped and
    // the foreign state stays.
    GPainter::forgetSentState();
    p.setColor(0.25f, 0.5f, 0.5f, 1.0f);
    p.setBlendMode(BlendAdditive);
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(current[2], 0.5f);
    EXPECT_TRUE(enabled(GL_BLEND));
    EXPECT_FLOAT_EQ(p.color().blue, 0.5f);
}

// The two flags end up equal only when all four planes agree: with three on and one off, all is
// false and any is true, which fails the running test.
bool planesOn()
{
    bool all = true, any = false;
    for (int i = 0; i < 4; ++i) {
        all = all && enabled(GL_CLIP_PLANE0 + i);
        any = any || enabled(GL_CLIP_PLANE0 + i);
    }
    EXPECT_EQ(all, any) << "the four planes go on and off together";
    return all;
}

// The planes as GL holds them, as the rectangle (left, right, top, bottom).
GClipRect planeRect()
{
    // Each plane keeps the points where ax + by + cz + d is not negative, and only d is read here.
    // The left plane is x - left, so its d is negated; the right one is right - x, so its d is
    // taken as it is. This gives the rectangle only while the matrix in force at setClip neither
    // moves nor scales, since OpenGL holds planes in eye coordinates.
    double e[4][4];
    for (int i = 0; i < 4; ++i)
        glGetClipPlane(GL_CLIP_PLANE0 + i, e[i]);
    return GClipRect{float(-e[0][3]), float(e[1][3]), float(-e[2][3]), float(e[3][3])};
}

// The assertion leaves only this helper, so a test goes on after it with the failure recorded.
void expectPlanes(float left, float right, float top, float bottom)
{
    ASSERT_TRUE(planesOn());
    const GClipRect r = planeRect();
    EXPECT_FLOAT_EQ(left, r.left);
    EXPECT_FLOAT_EQ(right, r.right);
    EXPECT_FLOAT_EQ(top, r.top);
    EXPECT_FLOAT_EQ(bottom, r.bottom);
}

TEST_F(PainterTest, ClipOffOnlyForMinusOneAndZeroWidth)
{
    // Clipping goes off for x -1 together with width 0, whatever y and height are. Either value
    // alone is a real clip: x -1 with width 1 spans -1 to 0, and width 0 at x 0 is an empty
    // rectangle that lets nothing through. The last call shows the order x, y, width, height: 10 +
    // 30 gives right 40, 20 + 40 gives bottom 60.
    p.setClip(-1, 123, 0, 456);
    EXPECT_FALSE(planesOn());
    EXPECT_FALSE(p.isClipping());
    p.setClip(-1, 0, 1, 0);
    expectPlanes(-1, 0, 0, 0);
    p.setClip(0, 0, 0, 0);
    expectPlanes(0, 0, 0, 0);
    p.setClip(10, 20, 30, 40);
    expectPlanes(10, 40, 20, 60);
}

TEST_F(PainterTest, ClipCutsDrawing)
{
    // Covers x 16 to 31 and y 16 to 23. The checks take the outermost pixels inside and their
    // neighbours just outside, so an edge off by one shows.
    p.setClip(16, 16, 16, 8);
    p.fillRect(0, 0, 64, 64);
    p.setClip(-1, 0, 0, 0);
    EXPECT_TRUE(view.isLit(16, 16));
    EXPECT_TRUE(view.isLit(31, 23));
    EXPECT_FALSE(view.isLit(15, 20));
    EXPECT_FALSE(view.isLit(32, 20));
    EXPECT_FALSE(view.isLit(20, 15));
    EXPECT_FALSE(view.isLit(20, 24));
}

TEST_F(PainterTest, PopRestoresClippingOff)
{
    // Being unclipped is saved like any rectangle, so the pop has to switch the planes off again
    // and not just bring back old numbers.
    p.pushClip();
    p.setClip(1, 2, 3, 4);
    p.popClip();
    EXPECT_FALSE(planesOn());
    EXPECT_FALSE(p.isClipping());
    EXPECT_EQ(0, p.clipDepth());
}

TEST_F(PainterTest, NestedClipsRestoreInTurn)
{
    p.setClip(0, 0, 40, 40);
    // pushClip saves the current rectangle and setClip then replaces it, so each pop brings back
    // the one before: 5, 5, 20, 20 returns as the edges 5, 25, 5, 25.
    p.pushClip();
    p.setClip(5, 5, 20, 20);
    p.pushClip();
    p.setClip(10, 10, 5, 5);
    EXPECT_EQ(2, p.clipDepth());
    p.popClip();
    expectPlanes(5, 25, 5, 25);
    p.popClip();
    expectPlanes(0, 40, 0, 40);
    EXPECT_EQ(0, p.clipDepth());
    p.popClip();   // unpaired: ignored
    expectPlanes(0, 40, 0, 40);
}

TEST_F(PainterTest, ClipStaysWhereItWasSetWhenTheMatrixMoves)
{
    glPushMatrix();
    glTranslatef(20, 0, 0);
    p.setClip(0, 0, 10, 64);   // screen x 20 to 30
    glTranslatef(-20, 0, 0);
    // The matrix is back where it began, so the fill reaches across the whole view and only the
    // clip limits it. The planes were transformed when they were set, which keeps them at 20 to
    // 30.
    p.fillRect(0, 0, 64, 64);
    glPopMatrix();
    p.setClip(-1, 0, 0, 0);
    EXPECT_FALSE(view.isLit(5, 10));
    EXPECT_TRUE(view.isLit(25, 10));
    EXPECT_FALSE(view.isLit(35, 10));
}

// Row 0 red and green, row 1 blue and white: the first row must be drawn at
// the top and the first column at the left, through the image loader's byte order.
GTexture quadrantTexture(QTemporaryDir &dir)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    const QString path = dir.filePath(QStringLiteral("quadrants.png"));
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(image.save(path));
    GTexture texture;
    EXPECT_TRUE(texture.load(path, BlendOpaque));
    // Nearest filtering keeps every texel one flat colour. With linear filtering the white cell
    // drawn at 32 x 32 would read a mix with its neighbours at (4, 4), which samples the sheet at
    // about 0.57, short of the texel's centre at 0.75.
    texture.setSmooth(false);
    return texture;
}

TEST_F(PainterTest, TextureDrawsUpright)
{
    QTemporaryDir dir;
    const GTexture texture = quadrantTexture(dir);
    p.drawTextureRect(QRectF(0, 0, 64, 64), texture);
    EXPECT_EQ(qRgb(255, 0, 0), view.pixel(8, 8) | 0xff000000);
    EXPECT_EQ(qRgb(0, 255, 0), view.pixel(56, 8) | 0xff000000);
    EXPECT_EQ(qRgb(0, 0, 255), view.pixel(8, 56) | 0xff000000);
    EXPECT_EQ(qRgb(255, 255, 255), view.pixel(56, 56) | 0xff000000);
}

TEST_F(PainterTest, TexturesAreTintedAndCanBeMirrored)
{
    QTemporaryDir dir;
    const GTexture texture = quadrantTexture(dir);
    p.setColor(1, 0, 0, 1);
    // The rectangle starts at x 64 and runs back to 0, so the texture's first column lands on the
    // right. Texel and colour are multiplied: green (0, 1, 0) times red (1, 0, 0) is black.
    p.drawTextureRect(64, 0, -64, 64, texture);   // mirrored left to right
    EXPECT_EQ(qRgb(0, 0, 0), view.pixel(8, 8) | 0xff000000);     // green through red
    EXPECT_EQ(qRgb(255, 0, 0), view.pixel(56, 8) | 0xff000000);
    EXPECT_EQ(qRgb(255, 0, 0), view.pixel(8, 56) | 0xff000000);  // white through red
}

TEST_F(PainterTest, SubTextureDrawsItsCell)
{
    QTemporaryDir dir;
    // The sheet is a temporary that is gone after this line; the cell shares its OpenGL texture
    // and keeps it alive for the draw.
    const GTexture cell = quadrantTexture(dir).subTexture(0.5f, 0.5f, 0.5f, 0.5f);
    p.drawTextureRect(QRectF(0, 0, 32, 32), cell);
    EXPECT_EQ(qRgb(255, 255, 255), view.pixel(4, 4) | 0xff000000);
    EXPECT_EQ(qRgb(255, 255, 255), view.pixel(28, 28) | 0xff000000);
}

TEST_F(PainterTest, NullTextureChangesNothing)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(qRgba(255, 255, 255, 255));
    const GTexture glow(image, BlendAdditive);
    // Leaves additive blending and this texture bound, a state that differs from the starting one,
    // so that any change made by the null draw would be seen.
    p.drawTextureRect(QRectF(0, 0, 4, 4), glow);
    p.drawTextureRect(QRectF(0, 0, 64, 64), nullTexture());
    EXPECT_TRUE(enabled(GL_BLEND));
    EXPECT_EQ(GL_ONE, integer(GL_BLEND_DST));
    EXPECT_EQ(GLint(glow.glName()), integer(GL_TEXTURE_BINDING_2D));
    EXPECT_FALSE(view.isLit(32, 32));
}

TEST_F(PainterTest, UntexturedQuadsDropTheCoordinateArray)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(qRgba(255, 255, 255, 255));
    // A textured draw has to come first, since it is what turns the coordinate array on. If the
    // array stayed on, the plain quad would be drawn with coordinates that are not its own.
    p.drawTextureRect(QRectF(0, 0, 4, 4), GTexture(image, BlendOpaque));
    EXPECT_TRUE(enabled(GL_TEXTURE_COORD_ARRAY));
    p.fillQuad(0, 0, 0, 10, 10, 10, 10, 0);
    EXPECT_FALSE(enabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(enabled(GL_TEXTURE_2D));
}

TEST_F(PainterTest, TextLandsWhereTheAlignmentSays)
{
    p.setFont(blockFont());
    p.setTextFormat(8, 10, 0);   // "AiA" is 20 x 10
    const QString text = QStringLiteral("AiA");
    struct Case
    {
        int alignment;
        int left, top;
    };
    // Horizontal bits are 1 left, 2 right, 4 centre; vertical ones are 0x20 top, 0x40 bottom, 0x80
    // centre; 0 centres both ways. With a text of 20 x 10 in 64 x 64, centring gives (64 - 20) / 2
    // = 22 and (64 - 10) / 2 = 27, right and bottom give 44 and 54.
    const Case cases[] = {{0, 22, 27}, {0x84, 22, 27}, {0x81, 0, 27}, {0x42, 44, 54}, {0x21, 0, 0}};
    for (const Case &c : cases) {
        view.begin();
        p.drawText(QRectF(0, 0, 64, 64), text.constData(), c.alignment, text.size());
        EXPECT_EQ(c.left, firstLit(c.top + 5)) << std::hex << c.alignment;
        EXPECT_EQ(c.left + 19, lastLit(c.top + 5)) << std::hex << c.alignment;
        EXPECT_TRUE(view.isLit(c.left + 10, c.top)) << std::hex << c.alignment;
        EXPECT_TRUE(view.isLit(c.left + 10, c.top + 9)) << std::hex << c.alignment;
        // The rows just above and below must be dark, but they exist only when the text does not
        // touch that side of the view: at top 54 the row below would be 64.
        if (c.top > 0) {
            EXPECT_FALSE(view.isLit(c.left + 10, c.top - 1)) << std::hex << c.alignment;
        }
        if (c.top + 10 < 64) {
            EXPECT_FALSE(view.isLit(c.left + 10, c.top + 10)) << std::hex << c.alignment;
        }
    }
}

TEST_F(PainterTest, MissingCharactersLeaveNoGap)
{
    p.setFont(blockFont());
    p.setTextFormat(8, 10, 0);
    const QString text = QStringLiteral("A?A");
    p.drawText(4, 4, text.constData(), text.size());
    // The font has no '?', which must add neither a block nor an advance: two glyphs of 8 fill x 4
    // to 19 without a hole.
    EXPECT_EQ(4, firstLit(8));
    EXPECT_EQ(19, lastLit(8));
    for (int x = 4; x < 20; ++x)
        EXPECT_TRUE(view.isLit(x, 8)) << x;
}

TEST_F(PainterTest, EmptyAndNullTextDrawNothing)
{
    p.setFont(blockFont());
    p.setTextFormat(8, 10, 0);
    const QString text = QStringLiteral("AAA");
    p.drawText(4, 4, text.constData(), 0);
    p.drawText(4, 4, nullptr, 3);
    p.drawText(QRectF(0, 0, 64, 64), nullptr, 0, 3);
    // Row 8 crosses the text placed at y 4, row 32 the text centred in the view, so each call
    // would show if it drew.
    EXPECT_EQ(-1, firstLit(8));
    EXPECT_EQ(-1, firstLit(32));
}

TEST_F(PainterTest, DefaultFormatDrawsOneUnitGlyphs)
{
    // No format is set here: the fixture's default makes each glyph 1 x 1, so two of them light
    // just x 10 and 11 in row 10.
    p.setFont(blockFont());
    const QString text = QStringLiteral("AA");
    p.drawText(10, 10, text.constData(), text.size());
    EXPECT_TRUE(view.isLit(10, 10));
    EXPECT_TRUE(view.isLit(11, 10));
    EXPECT_FALSE(view.isLit(12, 10));
    EXPECT_FALSE(view.isLit(10, 11));
}

TEST_F(PainterTest, SlantLeansTextRightFromTheBaseline)
{
    GFont font = blockFont();
    font.setBaseline(1.0f);
    p.setFont(font);
    p.setTextFormat(16, 20, 0.5f);
    const QString text = QStringLiteral("A");
    p.drawText(10, 10, text.constData(), text.size());
    // The top edge moves right by baseline x slant x width = 8; the bottom
    // edge lies slant x height = 10 further left.
    EXPECT_EQ(18, firstLit(10));
    // The glyph is 16 wide and starts at 18 in the top row, so it ends at 33. The last row lies
    // just above the bottom edge, at about 8.25, hence the tolerance of one pixel.
    EXPECT_EQ(33, lastLit(10));
    EXPECT_NEAR(8, firstLit(29), 1);
}

TEST_F(PainterTest, TextIsDrawnInTheCurrentColour)
{
    p.setFont(blockFont());
    p.setTextFormat(8, 10, 0);
    p.setColor(0, 0, 1, 1);
    const QString text = QStringLiteral("A");
    p.drawText(0, 0, text.constData(), 1);
    EXPECT_EQ(qRgba(0, 0, 255, 255), view.pixel(4, 4));
}

TEST_F(PainterTest, HandsOutSharedCopiesOfFontAndFormat)
{
    const GFont font = blockFont();
    p.setFont(font);
    EXPECT_EQ(font, p.font());
    p.setTextFormat(100, 80, 0.15f);
    const GTextFormat format = p.textFormat();
    EXPECT_FLOAT_EQ(100, format.width());
    EXPECT_FLOAT_EQ(0.15f, format.slant());
    // The temporary painter was never given a format; it reports this one because the state is
    // shared.
    EXPECT_EQ(format, GPainter().textFormat());
}

}
