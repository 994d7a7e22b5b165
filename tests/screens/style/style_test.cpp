// The game style's decisions, checked without a display: the recording OpenGL stand-in
// linked into this test catches every quad the real drawing code emits.
#include "tests/screens/style/recordinggl.h"

#include "game/data/assets.h"
#include "game/data/drawhelpers.h"
#include "screens/gamestyle.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/gdialog.h"
#include "engine/ui/glabel.h"
#include "engine/ui/glineedit.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gscrollbar.h"
#include "engine/ui/gslider.h"

#include <QMap>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Absolute tolerance in virtual units for positions and sizes. EXPECT_POINT applies it to texture
// coordinates as well, where the expected values are 0 or 1, so it is still far finer than the
// difference being tested.
const float Tol = 0.01f;

// The do-while wrapper makes the two checks one statement, so the macro can stand as the body of a
// loop or an if without braces. The point expression is evaluated twice and must have no side
// effects.
#define EXPECT_POINT(p, ex, ey)                                                                    \
    do {                                                                                           \
        EXPECT_NEAR((p).x(), (ex), Tol);                                                           \
        EXPECT_NEAR((p).y(), (ey), Tol);                                                           \
    } while (0)

// Evaluates the colour expression four times, so pass a plain value. It is used as the unbraced
// body of several loops below, which works only because the do-while makes it a single statement.
#define EXPECT_RGBA(c, r, g, b, a)                                                                 \
    do {                                                                                           \
        EXPECT_NEAR((c).red, (r), 1e-6);                                                           \
        EXPECT_NEAR((c).green, (g), 1e-6);                                                         \
        EXPECT_NEAR((c).blue, (b), 1e-6);                                                          \
        EXPECT_NEAR((c).alpha, (a), 1e-6);                                                         \
    } while (0)

// A button whose pressed state a test can set without a mouse.
class TestButton : public GButton
{
public:
    using GButton::GButton;
    // Sets the Down flag directly, with no click or toggle involved; the flag stays set until it
    // is cleared the same way.
    void setDown(bool on) { setState(Down, on); }
};

// The same hook for the toggle class. TestButton cannot serve here because it derives from GButton
// directly and would not be drawn with a box and mark.
class TestToggle : public GToggleButton
{
public:
    using GToggleButton::GToggleButton;
    void setDown(bool on) { setState(Down, on); }
};

// Ties a readable name to the address of a global texture, so one table lets SetUp fill the
// textures, TearDown empty them and the frame tests check the drawing order.
struct Piece
{
    const char *name;
    GTexture *texture;
};

// In the order drawFrame draws them.
const Piece framePieces[8] = {
    {"top-left", &frameTopLeftTexture},       {"bottom-left", &frameBottomLeftTexture},
    {"bottom-right", &frameBottomRightTexture}, {"top-right", &frameTopRightTexture},
    {"top", &frameTopTexture},                {"bottom", &frameBottomTexture},
    {"left", &frameLeftTexture},              {"right", &frameRightTexture},
};

// Runs the real style on a screen without a view. A test makes a widget, sets its glow, calls
// drawn() and sorts the recorded quads with piecesOf, glyphsOf and fillsOf. These filters keep the
// drawing order, which several tests index into.
class StyleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder is shared by the tests, so quads and matrix state from an earlier one are
        // dropped before anything is set up.
        recordingGL().reset();
        screen = std::make_unique<GScreen>(GScreen::WithoutView);
        // The screen takes this over: resetting the screen deletes the style, so it must not be
        // deleted here or in TearDown.
        style = new GameStyle;
        screen->setStyle(style);
        // Each piece gets a texture object of its own, so a quad tells which piece it is.
        const unsigned char white[4] = {255, 255, 255, 255};
        for (const Piece &p : framePieces) {
            p.texture->setPixels(white, 1, 1, BlendAlpha);
            // Quads carry only the texture's GL name, so this map is what turns a recorded quad
            // back into a piece. It relies on setPixels having run first, since the name is read
            // from the filled texture.
            pieceNames[p.texture->glName()] = p.name;
        }
        arrowTexture.setPixels(white, 1, 1, BlendAlpha);
        pieceNames[arrowTexture.glName()] = "arrow";
        // Only a to z get glyphs, so texts in these tests keep to lower case letters. Each is one
        // character width wide, which with the format below makes a glyph 100 units wide: "ok"
        // measures 200.
        for (char c = 'a'; c <= 'z'; ++c)
            font.addGlyph(QChar(c), 1.0f, 0, 0, 0, 0);
        // 100 wide, 80 high and no slant. Without a slant the glyph quads stay upright rectangles,
        // so their bounds can be compared with exact numbers.
        format = GTextFormat(100, 80, 0);
        // Forgets whatever the texture and font setup recorded, so a test that calls a drawing
        // helper directly starts with an empty list.
        recordingGL().reset();
    }
    void TearDown() override
    {
        // Takes the style down with the screen while the textures still exist; they are emptied
        // only afterwards.
        screen.reset();
        // The textures are globals that outlive the fixture. Putting null textures back keeps this
        // test's one-pixel images from showing up in the next.
        for (const Piece &p : framePieces)
            *p.texture = nullTexture();
        arrowTexture = nullTexture();
    }

    // Gives the widget the test font and format, places it in virtual units and shows it. It
    // returns the pointer with its own type, so a call can wrap the new expression and the test
    // can still set class-specific fields.
    template <class W> W *make(W *w, int x, int y, int width, int height)
    {
        w->setFont(font);
        w->setTextFormat(format);
        w->setGeometry(x, y, width, height);
        w->show();
        return w;
    }
    // Writes the level in thousandths straight into the table, 0 to 1000, without waiting for a
    // glow pass. A widget never set here counts as 0.
    void setGlow(GWidget *w, int level) { style->glowTable[w] = level; }

    // Draws the widget as a frame would and returns what came out.
    const std::vector<RecordedQuad> &drawn(GWidget *w)
    {
        // Starts each drawing from an empty recorder. The returned reference is to the recorder's
        // own list, which the next call refills, so a test that compares two drawings must copy
        // the first; storing it in a plain auto does that.
        recordingGL().reset();
        w->draw();
        EXPECT_EQ(recordingGL().pushDepth(), 0) << "the matrix stack is left as it was found";
        return recordingGL().quads;
    }
    QString nameOf(const RecordedQuad &q) const
    {
        // Fills and glyphs give an empty name. A textured quad whose texture is not in the map
        // gives "?", so it is not mistaken for either.
        return q.textured && !q.fromList ? pieceNames.value(q.texture, "?") : QString();
    }
    // Keeps the frame pieces and also any "?" quad. A quad with an unexpected texture therefore
    // breaks the counts of 8 or 0 that the tests assert instead of slipping through.
    std::vector<RecordedQuad> piecesOf(const std::vector<RecordedQuad> &quads) const
    {
        std::vector<RecordedQuad> out;
        for (const RecordedQuad &q : quads)
            if (!nameOf(q).isEmpty() && nameOf(q) != "arrow")
                out.push_back(q);
        return out;
    }
    // A glyph is recognised by having come out of a display list, whatever its texture. The check
    // button's mark counts as one too.
    static std::vector<RecordedQuad> glyphsOf(const std::vector<RecordedQuad> &quads)
    {
        std::vector<RecordedQuad> out;
        for (const RecordedQuad &q : quads)
            if (q.fromList)
                out.push_back(q);
        return out;
    }
    // Untextured quads are the plain fills: the slider's bar, the dialog's panel and the scroll
    // bar's handle.
    static std::vector<RecordedQuad> fillsOf(const std::vector<RecordedQuad> &quads)
    {
        std::vector<RecordedQuad> out;
        for (const RecordedQuad &q : quads)
            if (!q.textured)
                out.push_back(q);
        return out;
    }

    std::unique_ptr<GScreen> screen;
    // Not owned. It dangles once the screen has been reset, so a test that does that early may use
    // only the static functions afterwards.
    GameStyle *style = nullptr;
    qint64 now = 0; // the screen's clock, where a test sets it
    QMap<unsigned, QString> pieceNames;
    GFont font;
    GTextFormat format;
};

// --- glow ----------------------------------------------------------------------------------

TEST_F(StyleTest, GlowReadsTheTableInThousandthsAndIsZeroForWidgetsOutsideIt)
{
    GWidget *a = make(new GWidget, 0, 0, 10, 10);
    GWidget *b = make(new GWidget, 0, 0, 10, 10);
    EXPECT_EQ(GameStyle::glow(a), 0.0f);
    EXPECT_EQ(GameStyle::glow(nullptr), 0.0f);
    setGlow(a, 500);
    setGlow(b, 1000);
    EXPECT_FLOAT_EQ(GameStyle::glow(a), 0.5f);
    EXPECT_FLOAT_EQ(GameStyle::glow(b), 1.0f);

    screen.reset(); // deletes the style
    // Destroying the style must clear the global pointer, because the static glow() looks the
    // table up through it.
    EXPECT_EQ(gameStyle, nullptr);
    EXPECT_EQ(GameStyle::glow(a), 0.0f) << "no style, no glow, no crash";
}

// The glow timer's passes move the levels by the milliseconds on the screen state's clock,
// never by the real ones: a test that steps that clock sees the same glow on any machine.
TEST_F(StyleTest, GlowPassesMoveByTheMillisecondsOnTheScreensClock)
{
    // The clock reads the fixture's counter, so time moves only when the test adds to it.
    screen->setClock([this] { return now; });
    style->updateGlow(nullptr); // a clock set back counts as no time
    GWidget *a = make(new GWidget, 0, 0, 10, 10);
    GWidget *b = make(new GWidget, 0, 0, 10, 10);
    setGlow(a, 500);
    setGlow(b, 1000);
    // 100 ms lift the focused widget from 500 by 300 to 800 and lower the other from 1000 by 100
    // to 900.
    now += 100;
    style->updateGlow(a);
    EXPECT_FLOAT_EQ(GameStyle::glow(a), 0.8f) << "the focus rises by 3 a millisecond";
    EXPECT_FLOAT_EQ(GameStyle::glow(b), 0.9f) << "the rest falls by 1 a millisecond";
    style->updateGlow(a);
    EXPECT_FLOAT_EQ(GameStyle::glow(a), 0.8f) << "no time passed on the screen's clock";
    EXPECT_FLOAT_EQ(GameStyle::glow(b), 0.9f);
    // A whole minute overshoots both ends by far: the levels must stop at 1000 and at 0 rather
    // than run past them.
    now += 60000;
    style->updateGlow(a);
    EXPECT_FLOAT_EQ(GameStyle::glow(a), 1.0f);
    EXPECT_EQ(GameStyle::glow(b), 0.0f);
}

// Both are straight lines in the glow: alpha is 0.5 + 0.5 g and scale is 0.9 + 0.1 g. The middle
// row, 0.75 and 0.95, would catch a curve that only meets the ends. No fixture is needed since
// both functions are static.
TEST(GlowLook, AlphaAndScaleRunFromHalfAndNinetyPercentToFull)
{
    const struct { float g, alpha, scale; } cases[] = {
        {0.0f, 0.5f, 0.9f}, {0.5f, 0.75f, 0.95f}, {1.0f, 1.0f, 1.0f}};
    for (const auto &c : cases) {
        EXPECT_FLOAT_EQ(GameStyle::glowAlpha(c.g), c.alpha) << c.g;
        EXPECT_FLOAT_EQ(GameStyle::glowScale(c.g), c.scale) << c.g;
    }
}

// SetUp has already built the style, so these globals are checked as its constructor left them.
TEST_F(StyleTest, ConstructionSetsTheOneStyleAndTheRowLabelFormat)
{
    EXPECT_EQ(gameStyle, style);
    EXPECT_FLOAT_EQ(labelTextFormat.width(), 340);
    EXPECT_FLOAT_EQ(labelTextFormat.height(), 180);
    EXPECT_FLOAT_EQ(labelTextFormat.slant(), 0.15f);
}

// --- drawFrame -------------------------------------------------------------------------------

TEST_F(StyleTest, FrameIsEightPiecesPointSymmetricWithTallTopLeftAndBottomRight)
{
    // The arguments are x, y, width, height and corner size. Two of the corners are 1.8 times as
    // high as wide: the top-left ends at 200 + 180 = 380 and the bottom-right starts at 800 - 180
    // = 620. The other two are 100 square, which leaves each side 600 - 280 = 320 long.
    drawFrame(100, 200, 1000, 600, 100);
    const auto pieces = piecesOf(recordingGL().quads);
    ASSERT_EQ(pieces.size(), 8u);
    // x1, y1, x2, y2 of each piece in drawing order.
    const float rects[8][4] = {
        {100, 200, 200, 380},  {100, 700, 200, 800},  {1000, 620, 1100, 800}, {1000, 200, 1100, 300},
        {200, 200, 1000, 300}, {200, 700, 1000, 800}, {100, 380, 200, 700},   {1000, 300, 1100, 620},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(framePieces[i].name);
        const RecordedQuad &q = pieces[size_t(i)];
        EXPECT_EQ(nameOf(q), framePieces[i].name);
        // Corners top-left, bottom-left, bottom-right, top-right, like every painter quad.
        EXPECT_POINT(q.corners[0], rects[i][0], rects[i][1]);
        EXPECT_POINT(q.corners[1], rects[i][0], rects[i][3]);
        EXPECT_POINT(q.corners[2], rects[i][2], rects[i][3]);
        EXPECT_POINT(q.corners[3], rects[i][2], rects[i][1]);
        EXPECT_TRUE(q.blend) << "the pieces blend with what lies behind";
    }
}

TEST_F(StyleTest, FrameSidesVanishAtTwoPointEightCornersAndTurnOverBelow)
{
    // A side's length is the height minus 2.8 corners, so the second row gives 300 - 350 = -50.
    // The signed height is checked because plain bounds would hide that the side is turned over.
    const struct { float h, side; } cases[] = {
        {280, 0},   // the corners meet exactly
        {300, -50}, // a game button: 300 high with corner 125 would be 2.8 x 125 = 350
    };
    for (const auto &c : cases) {
        recordingGL().reset();
        const float corner = c.h == 280 ? 100 : 125;
        drawFrame(0, 0, 1000, c.h, corner);
        const auto pieces = piecesOf(recordingGL().quads);
        ASSERT_EQ(pieces.size(), 8u);
        EXPECT_NEAR(pieces[6].signedHeight(), c.side, Tol) << "left side at h " << c.h;
        EXPECT_NEAR(pieces[7].signedHeight(), c.side, Tol) << "right side at h " << c.h;
    }
    // At h = 2.8 c the top-left corner's foot is the bottom-left corner's head.
    recordingGL().reset();
    // On the left the tall corner ends at 180 and the low one starts at 280 - 100 = 180. On the
    // right the low corner ends at 100 and the tall one starts at 280 - 180 = 100.
    drawFrame(0, 0, 1000, 280, 100);
    const auto pieces = piecesOf(recordingGL().quads);
    EXPECT_NEAR(pieces[0].corners[1].y(), pieces[1].corners[0].y(), Tol);
    EXPECT_NEAR(pieces[3].corners[1].y(), pieces[2].corners[0].y(), Tol);
}

TEST_F(StyleTest, FrameTakesThePaintersColour)
{
    // A temporary painter is enough: the colour stays current after it is gone, and drawFrame sets
    // none of its own. Callers therefore choose the frame's colour beforehand.
    GPainter().setColor(0.2f, 0.4f, 0.6f, 0.8f);
    drawFrame(0, 0, 500, 500, 50);
    for (const RecordedQuad &q : recordingGL().quads)
        EXPECT_RGBA(q.color, 0.2f, 0.4f, 0.6f, 0.8f);
}

// --- small helpers ---------------------------------------------------------------------------

TEST_F(StyleTest, TextureRectMirrorsForNegativeSizesAndCentredSquareSitsOnTheOrigin)
{
    // A negative width makes x run leftwards while the texture coordinates still go from 0 to 1,
    // and that mirrors the picture.
    drawTextureRect(300, 10, -200, 50, arrowTexture);
    // The size given is half the side: 40 draws a square from -40 to 40, 80 units across.
    drawCenteredSquare(40, arrowTexture);
    const auto &q = recordingGL().quads;
    ASSERT_EQ(q.size(), 2u);
    // The first corner carries the texture's top-left whatever the sign: x runs 300 -> 100.
    EXPECT_POINT(q[0].corners[0], 300, 10);
    EXPECT_POINT(q[0].corners[2], 100, 60);
    EXPECT_POINT(q[0].texCoords[0], 0, 0);
    EXPECT_POINT(q[0].texCoords[2], 1, 1);
    EXPECT_EQ(q[1].bounds(), QRectF(-40, -40, 80, 80));
    EXPECT_POINT(q[1].corners[0], -40, -40);
}

TEST_F(StyleTest, RotateRadiansTurnsAboutTheScreenNormal)
{
    // map() sends a point through the current matrix. Since y grows downwards, a positive angle
    // looks clockwise on the screen.
    rotateRadians(float(M_PI / 2));
    const QPointF p = recordingGL().map(100, 0);
    EXPECT_NEAR(p.x(), 0, 1e-3);
    EXPECT_NEAR(p.y(), 100, 1e-3) << "x turns onto y: down the screen";
}

TEST_F(StyleTest, CharInRectDrawsExactlyOneGlyph)
{
    GPainter painter;
    painter.setFont(font);
    painter.setTextFormat(format);
    const QString text = "abc";
    // Takes a pointer to a single character, not a terminated string, so "bc" behind it must be
    // ignored. The glyph is 100 x 80 in a 300 x 100 rectangle, which leaves 100 units at each side
    // and 10 above and below.
    drawCharInRect(QRect(0, 0, 300, 100), text.constData(), Qt::AlignCenter);
    const auto glyphs = glyphsOf(recordingGL().quads);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].bounds(), QRectF(100, 10, 100, 80)) << "centred in the rectangle";
}

// --- labels ----------------------------------------------------------------------------------

TEST_F(StyleTest, LabelIsWhiteAndNeitherGlowsNorScales)
{
    GLabel *label = make(new GLabel("ab"), 1000, 500, 1000, 200);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Level 0 is the telling case: a button would be at half alpha and 90 % size here, while the
    // label must stay at full alpha and size.
    setGlow(label, 0);
    const auto glyphs = glyphsOf(drawn(label));
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_RGBA(glyphs[0].color, 1, 1, 1, 1);
    EXPECT_TRUE(glyphs[0].blend);
    EXPECT_EQ(glyphs[0].bounds(), QRectF(1000, 500, 100, 80));
    EXPECT_EQ(glyphs[1].bounds(), QRectF(1100, 500, 100, 80));
}

// --- push buttons ----------------------------------------------------------------------------

TEST_F(StyleTest, ButtonColourByStateWithAlphaFromGlow)
{
    // Frame and text share one colour. Its grey or green depends on the state alone and its alpha
    // on the glow alone: level 500 gives 0.5 + 0.25 = 0.75.
    const struct { bool enabled, checked; int glow; float r, g, b, a; } cases[] = {
        {true, false, 0, 0.9f, 0.9f, 0.9f, 0.5f},
        {true, true, 0, 0.8f, 1.0f, 0.8f, 0.5f},
        {false, true, 1000, 0.6f, 0.6f, 0.6f, 1.0f}, // disabled wins over checked
        {false, false, 500, 0.6f, 0.6f, 0.6f, 0.75f},
        {true, false, 1000, 0.9f, 0.9f, 0.9f, 1.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " checked " << c.checked
                                        << " glow " << c.glow);
        TestButton *b = make(new TestButton("ok"), 1000, 1000, 600, 300);
        b->framed = 1;
        b->setCheckable(true);
        b->setChecked(c.checked);
        b->setEnabled(c.enabled);
        setGlow(b, c.glow);
        const auto quads = drawn(b);
        ASSERT_EQ(piecesOf(quads).size(), 8u);
        ASSERT_EQ(glyphsOf(quads).size(), 2u);
        for (const RecordedQuad &q : quads)
            EXPECT_RGBA(q.color, c.r, c.g, c.b, c.a);
        delete b;
    }
}

TEST_F(StyleTest, ButtonGrowsFromNinetyPercentAboutItsCentre)
{
    TestButton *b = make(new TestButton("ok"), 1000, 1000, 600, 300);
    b->framed = 1;
    // The centre is (1300, 1150). At glow 0 the halves 300 and 150 shrink to 270 and 135, so the
    // frame runs from (1030, 1015) to (1570, 1285) and its corner measures 112.5.
    const struct { int glow; float scale; } cases[] = {{0, 0.9f}, {500, 0.95f}, {1000, 1.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.glow);
        setGlow(b, c.glow);
        const auto pieces = piecesOf(drawn(b));
        ASSERT_EQ(pieces.size(), 8u);
        // The corner is 5/12 of the height: 125 for 300.
        EXPECT_POINT(pieces[0].corners[0], 1300 - 300 * c.scale, 1150 - 150 * c.scale);
        EXPECT_NEAR(pieces[0].bounds().width(), 125 * c.scale, Tol);
        EXPECT_POINT(pieces[2].corners[2], 1300 + 300 * c.scale, 1150 + 150 * c.scale);
    }
}

TEST_F(StyleTest, OddSizedButtonIsFramedOverTheEvenSize)
{
    // The frame is worked out from even dimensions, 600 x 300 here, and still starts exactly at
    // the widget's top-left corner.
    TestButton *b = make(new TestButton("ok"), 1000, 1000, 601, 301);
    b->framed = 1;
    setGlow(b, 1000);
    const auto pieces = piecesOf(drawn(b));
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_POINT(pieces[0].corners[0], 1000, 1000);
    EXPECT_POINT(pieces[2].corners[2], 1600, 1300); // one unit short on both sides
    EXPECT_NEAR(pieces[3].bounds().width(), 125, Tol) << "corner 5/12 of the even height 300";
}

TEST_F(StyleTest, UnframedButtonDrawsOnlyItsCentredText)
{
    TestButton *b = make(new TestButton("ok"), 1000, 1000, 600, 300);
    b->framed = 0;
    setGlow(b, 1000);
    const auto quads = drawn(b);
    EXPECT_TRUE(piecesOf(quads).empty());
    const auto glyphs = glyphsOf(quads);
    ASSERT_EQ(glyphs.size(), 2u);
    // "ok" is 200 x 80, centred in 600 x 300.
    EXPECT_POINT(glyphs[0].corners[0], 1200, 1110);
    EXPECT_POINT(glyphs[1].corners[2], 1400, 1190);
}

TEST_F(StyleTest, PressedButtonTextShrinksToNinetyTwoPercentAndTheFrameStays)
{
    TestButton *b = make(new TestButton("ok"), 1000, 1000, 600, 300);
    b->framed = 1;
    setGlow(b, 1000);
    // Kept as a copy, because the second drawing refills the recorder's list.
    const auto up = drawn(b);
    b->setDown(true);
    const auto down = drawn(b);
    ASSERT_EQ(glyphsOf(down).size(), 2u);
    EXPECT_NEAR(glyphsOf(up)[0].bounds().height(), 80, Tol);
    // 80 becomes 73.6 and the width 100 becomes 92.
    EXPECT_NEAR(glyphsOf(down)[0].bounds().height(), 80 * 0.92f, 0.05);
    EXPECT_NEAR(glyphsOf(down)[0].bounds().width(), 100 * 0.92f, 0.05);
    const auto upPieces = piecesOf(up), downPieces = piecesOf(down);
    ASSERT_EQ(downPieces.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(upPieces[i].bounds(), downPieces[i].bounds());
    // The widget's own format is untouched for whatever draws next.
    EXPECT_EQ(GPainter().textFormat(), format);
}

// --- check buttons ---------------------------------------------------------------------------

TEST_F(StyleTest, CheckButtonBoxAlwaysDrawnMarkOnlyWhileChecked)
{
    TestToggle *t = make(new TestToggle("ab"), 1000, 1000, 2000, 200);
    // Left unframed on purpose of the check: the eight box pieces must appear all the same.
    t->framed = 0;
    const struct { bool checked; int glow; size_t glyphs; } cases[] = {
        {false, 0, 2}, {true, 0, 3}, {true, 1000, 3}, {false, 1000, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "checked " << c.checked << " glow " << c.glow);
        t->setChecked(c.checked);
        setGlow(t, c.glow);
        // At glow 0 this is 0.9: the box runs from 1045 to 1225 across and from 1010 to 1190 down,
        // its corner is 72 and the text starts at 1270. The left edge's middle is the fixed point,
        // unlike a push button, which scales about its centre.
        const float s = GameStyle::glowScale(c.glow * 0.001f);
        const auto quads = drawn(t);
        const auto pieces = piecesOf(quads);
        ASSERT_EQ(pieces.size(), 8u) << "the box ignores framed";
        // Box drawFrame(50, -h/2, h, h, 80), scaled about the left edge's middle (1000, 1100).
        EXPECT_POINT(pieces[0].corners[0], 1000 + 50 * s, 1100 - 100 * s);
        EXPECT_POINT(pieces[2].corners[2], 1000 + 250 * s, 1100 + 100 * s);
        EXPECT_NEAR(pieces[3].bounds().width(), 80 * s, Tol);
        const auto glyphs = glyphsOf(quads);
        ASSERT_EQ(glyphs.size(), c.glyphs);
        // The text starts 300 in, scaled; the mark comes first at 320 x 160.
        const RecordedQuad &first = glyphs[c.glyphs - 2];
        EXPECT_NEAR(first.bounds().left(), 1000 + 300 * s, Tol);
        EXPECT_NEAR(first.bounds().height(), 80 * s, Tol);
        if (c.checked) {
            EXPECT_NEAR(glyphs[0].bounds().height(), 160 * s, Tol);
        }
        // A checked check button keeps the light grey.
        for (const RecordedQuad &q : quads)
            EXPECT_RGBA(q.color, 0.9f, 0.9f, 0.9f, GameStyle::glowAlpha(c.glow * 0.001f));
    }
}

// The order is mark, then "a", then "b". At full glow the mark keeps its 160 while the letters
// drop to 73.6.
TEST_F(StyleTest, PressedCheckButtonShrinksItsTextNotItsMark)
{
    TestToggle *t = make(new TestToggle("ab"), 0, 0, 2000, 200);
    t->setChecked(true);
    t->setDown(true);
    setGlow(t, 1000);
    const auto glyphs = glyphsOf(drawn(t));
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_NEAR(glyphs[0].bounds().height(), 160, Tol);
    EXPECT_NEAR(glyphs[1].bounds().height(), 80 * 0.92f, 0.05);
}

// --- line edits, sliders, dialogs --------------------------------------------------------------

TEST_F(StyleTest, LineEditFrameOnlyWhenFramedWithABorderAndNeverScaled)
{
    // The frame needs both the flag and a border width above 0; either one missing leaves no
    // pieces at all.
    const struct { int framed, border; bool frame; } cases[] = {
        {1, 100, true}, {0, 100, false}, {1, 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "framed " << c.framed << " border " << c.border);
        GLineEdit *e = make(new GLineEdit, 500, 600, 2000, 300);
        e->framed = c.framed;
        e->borderWidth = c.border;
        // At level 0 the frame fades to half alpha yet still spans the full 500 to 2500, so glow
        // changes a line edit's brightness but not its size.
        setGlow(e, 0);
        const auto pieces = piecesOf(drawn(e));
        ASSERT_EQ(pieces.size(), c.frame ? 8u : 0u);
        if (c.frame) {
            EXPECT_POINT(pieces[0].corners[0], 500, 600);
            EXPECT_POINT(pieces[2].corners[2], 2500, 900);
            EXPECT_NEAR(pieces[3].bounds().width(), 100, Tol);
            EXPECT_RGBA(pieces[0].color, 1, 1, 1, 0.5f);
        }
        delete e;
    }
}

TEST_F(StyleTest, SliderBarIsTheValuesShareOfTheTrack)
{
    // The track is 1000 - 2 x 20 = 960 units long, so 1 of 3 gives 320. At glow 0 the length
    // shrinks with the widget: 480 x 0.9 = 432. The last row has minimum and maximum both 0, where
    // a plain division by the range would fail.
    const struct { int value, maximum, glow; float length; } cases[] = {
        {0, 100, 1000, 0},     {100, 100, 1000, 960}, {50, 100, 1000, 480},
        {50, 100, 0, 480 * 0.9f}, {1, 3, 1000, 320},  {5, 0, 1000, 0}, // no range: no bar
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.maximum << " glow " << c.glow);
        GSlider *s = make(new GSlider(0, c.maximum, c.value, false), 1000, 1000, 1000, 200);
        s->margin = 20;
        s->framed = 1;
        s->borderWidth = 50;
        setGlow(s, c.glow);
        const float k = GameStyle::glowScale(c.glow * 0.001f);
        const auto quads = drawn(s);
        EXPECT_EQ(piecesOf(quads).size(), 8u);
        const auto bars = fillsOf(quads);
        // The bar is emitted even at length 0, so there is one fill in each row.
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_TRUE(std::isfinite(bars[0].signedWidth()));
        EXPECT_NEAR(bars[0].signedWidth(), c.length, 0.05);
        // The bar is scaled about the widget's centre (1500, 1100). Its unscaled half sizes are
        // 480 and 80, the widget's 500 and 100 less the margin of 20.
        EXPECT_POINT(bars[0].corners[0], 1500 - 480 * k, 1100 - 80 * k);
        EXPECT_NEAR(bars[0].signedHeight(), 160 * k, Tol);
        EXPECT_RGBA(bars[0].color, 1, 1, 1, GameStyle::glowAlpha(c.glow * 0.001f));
        delete s;
    }
}

TEST_F(StyleTest, UnframedSliderStillDrawsItsBar)
{
    GSlider *s = make(new GSlider(0, 10, 10, false), 0, 0, 1000, 200);
    s->framed = 1;
    // Border width 0 removes the frame even though framed is set. At the maximum value and with no
    // margin given, the bar covers the whole widget.
    s->borderWidth = 0;
    setGlow(s, 1000);
    const auto quads = drawn(s);
    EXPECT_TRUE(piecesOf(quads).empty());
    ASSERT_EQ(fillsOf(quads).size(), 1u);
    EXPECT_EQ(fillsOf(quads)[0].bounds(), QRectF(0, 0, 1000, 200));
}

TEST_F(StyleTest, DialogIsAnInsetPanelUnderAWhiteFrameAndDoesNotGlow)
{
    const struct { int framed, border; } cases[] = {{1, 100}, {0, 100}, {1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "framed " << c.framed << " border " << c.border);
        GDialog *d = make(new GDialog(0), 500, 500, 2000, 1000);
        d->framed = c.framed;
        d->borderWidth = c.border;
        // Level 0 would halve the alpha and shrink the size if the dialog followed the glow; the
        // checks below expect full size and unchanged alphas.
        setGlow(d, 0);
        const auto quads = drawn(d);
        ASSERT_FALSE(quads.empty());
        // The panel has to be the first quad, since the frame is blended over it. It is inset by
        // 40 on each side: 2000 - 80 = 1920 and 1000 - 80 = 920. It is drawn in all three rows,
        // with or without a frame.
        EXPECT_FALSE(quads[0].textured);
        EXPECT_TRUE(quads[0].blend);
        EXPECT_EQ(quads[0].bounds(), QRectF(540, 540, 1920, 920));
        EXPECT_RGBA(quads[0].color, 0.3f, 0.2f, 0.2f, 0.8f);
        const auto pieces = piecesOf(quads);
        const bool frame = c.framed && c.border;
        ASSERT_EQ(pieces.size(), frame ? 8u : 0u);
        if (frame) {
            EXPECT_POINT(pieces[0].corners[0], 500, 500);
            EXPECT_POINT(pieces[2].corners[2], 2500, 1500);
            EXPECT_RGBA(pieces[0].color, 1, 1, 1, 1);
        }
        delete d;
    }
}

// --- scroll bars -------------------------------------------------------------------------------

class ScrollBarStyle : public StyleTest
{
protected:
    // Lays out a bar at value 0, so the thumb starts right behind the first arrow button, 100
    // units in. The caller gives the width and height already matching the orientation.
    GScrollBar *bar(int orientation, int w, int h)
    {
        GScrollBar *b = make(new GScrollBar, 0, 0, w, h);
        b->orientation = orientation;
        b->buttonExtent = 100;
        b->minimum = 0;
        b->maximum = 80; // ten track units per value unit
        b->pageStep = 10;
        b->value = 0;
        return b;
    }
    // Arrow, mirrored arrow, handle.
    void split(const std::vector<RecordedQuad> &quads, RecordedQuad &start, RecordedQuad &end,
               RecordedQuad &handle)
    {
        // The ASSERT macros return from the function they stand in and so need a void one, which
        // is why the three quads come back through references.
        ASSERT_EQ(quads.size(), 3u);
        ASSERT_EQ(nameOf(quads[0]), "arrow");
        ASSERT_EQ(nameOf(quads[1]), "arrow");
        ASSERT_FALSE(quads[2].textured);
        start = quads[0];
        end = quads[1];
        handle = quads[2];
    }
};

TEST_F(ScrollBarStyle, HorizontalBarDrawsArrowsAtTheEndsAndAShrunkenHandle)
{
    GScrollBar *b = bar(Qt::Horizontal, 1000, 100);
    setGlow(b, 1000);
    RecordedQuad start, end, handle;
    split(drawn(b), start, end, handle);
    EXPECT_EQ(start.bounds(), QRectF(0, 0, 100, 100));
    EXPECT_POINT(start.texCoords[0], 0, 0);
    EXPECT_POINT(start.corners[0], 0, 0);
    // The end arrow is mirrored: its texture's left edge lies at the bar's right end.
    EXPECT_POINT(end.corners[0], 999, 0);
    EXPECT_POINT(end.corners[2], 899, 100);
    // Thumb rectangle (100, 0)-(199, 99), shrunk by 20 on every side.
    EXPECT_POINT(handle.corners[0], 120, 20);
    EXPECT_POINT(handle.corners[2], 179, 79);
}

TEST_F(ScrollBarStyle, VerticalBarTurnsTheHorizontalLayoutAQuarterRound)
{
    // W is 100 here: the handle's corner (120, 20) lands at (80, 120) and (179, 79) at (21, 179).
    // No glow is set, so the level is 0, and yet the sizes are full: a scroll bar does not scale.
    GScrollBar *b = bar(Qt::Vertical, 100, 1000);
    RecordedQuad start, end, handle;
    split(drawn(b), start, end, handle);
    // (x, y) of the horizontal layout lands at (W - y, x).
    EXPECT_EQ(start.bounds().toRect(), QRect(0, 0, 100, 100));
    EXPECT_POINT(end.corners[0], 100, 999);
    EXPECT_EQ(end.bounds().toRect(), QRect(0, 899, 100, 100));
    EXPECT_POINT(handle.corners[0], 80, 120);
    EXPECT_POINT(handle.corners[2], 21, 179);
}

TEST_F(ScrollBarStyle, PartGreysFollowPressAndHoverWithTheGlowAlpha)
{
    // As the rows show, part 1 is the start arrow, 3 the thumb, 5 the end arrow and 0 none. A part
    // is 0.6 at rest, 0.8 under the pointer and 1.0 while pressed; in the fourth row the hovered
    // thumb stays at 0.6 because another part is held.
    const struct { int pressed, hover; float start, end, thumb; } cases[] = {
        {0, 0, 0.6f, 0.6f, 0.6f}, {0, 3, 0.6f, 0.6f, 0.8f}, {0, 5, 0.6f, 0.8f, 0.6f},
        {1, 3, 1.0f, 0.6f, 0.6f}, // a press outranks the hover
        {3, 3, 0.6f, 0.6f, 1.0f},
    };
    GScrollBar *b = bar(Qt::Horizontal, 1000, 100);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " hover " << c.hover);
        b->pressedPart = c.pressed;
        b->hoverPart = c.hover;
        RecordedQuad start, end, handle;
        split(drawn(b), start, end, handle);
        EXPECT_RGBA(start.color, c.start, c.start, c.start, 0.5f);
        EXPECT_RGBA(end.color, c.end, c.end, c.end, 0.5f);
        EXPECT_RGBA(handle.color, c.thumb, c.thumb, c.thumb, 0.5f);
        // The colour function itself returns alpha 1. The 0.5 above comes from the glow and is
        // applied only when drawing.
        const GColor plain = scrollPartColor(b, GScrollBar::Thumb);
        EXPECT_RGBA(plain, c.thumb, c.thumb, c.thumb, 1.0f);
    }
}

// --- kinds -----------------------------------------------------------------------------------

TEST_F(StyleTest, UnknownKindsAndMismatchedWidgetsDrawNothing)
{
    TestButton *b = make(new TestButton("ok"), 0, 0, 600, 300);
    b->framed = 1;
    // Numbers without a drawing routine must fall through silently, including negative ones.
    for (int kind : {-1, 6, 7, 9, 100}) {
        recordingGL().reset();
        style->draw(kind, b);
        EXPECT_TRUE(recordingGL().quads.empty()) << "kind " << kind;
    }
    GWidget *plain = make(new GWidget, 0, 0, 600, 300);
    // These kinds each want a certain widget class. A bare GWidget is none of them, so the style
    // must turn it down before reading fields it does not have.
    for (int kind : {0, 1, 2, 3, 4, 5, 8}) {
        recordingGL().reset();
        style->draw(kind, plain);
        EXPECT_TRUE(recordingGL().quads.empty()) << "kind " << kind << " on a bare widget";
    }
    // Nothing is left to compare here; the check is that the call returns.
    style->draw(GStyle::Button, nullptr);
}

}

// Works on a table of its own with no screen or style. The arguments are the table, the focus
// widget, the widgets held lit and the milliseconds passed.
TEST(FocusGlow, RisesWithTheFocusAndFadesWithoutIt)
{
    QHash<GWidget *, int> table;
    GWidget *a = reinterpret_cast<GWidget *>(0x10);   // keys are never followed
    GWidget *b = reinterpret_cast<GWidget *>(0x20);
    GWidget *held = reinterpret_cast<GWidget *>(0x30);

    // Reading with -1 as the default tells an entry at 0 from a missing one.
    updateGlowTable(table, a, {}, 0);
    EXPECT_EQ(table.value(a, -1), 0) << "the focus widget joins at 0";
    updateGlowTable(table, a, {}, 333);
    EXPECT_EQ(table.value(a), 999);
    // 999 + 3 would be 1002, so the level is capped at 1000.
    updateGlowTable(table, a, {}, 1);
    EXPECT_EQ(table.value(a), 1000) << "fully lit after 334 ms";
    updateGlowTable(table, a, {}, 50);
    EXPECT_EQ(table.value(a), 1000);

    table.insert(held, 10);
    // The old focus falls from 1000 to 600, the new one joins and rises by 1200 to the cap, and
    // the held one rises from 10 at the focus's rate although it has no focus.
    updateGlowTable(table, b, {held}, 400);
    EXPECT_EQ(table.value(a), 600);
    EXPECT_EQ(table.value(b), 1000);
    EXPECT_EQ(table.value(held), 1000) << "a checked puzzle button stays lit";

    table.insert(a, 5);
    // 5 - 4 leaves 1, which keeps the entry; the next millisecond brings it to 0 and removes it.
    // Removal keeps the table from collecting widgets that no longer glow.
    updateGlowTable(table, b, {}, 4);
    EXPECT_TRUE(table.contains(a));
    updateGlowTable(table, b, {}, 1);
    EXPECT_FALSE(table.contains(a)) << "gone at 0";
    // With no focus and nothing held, 1000 ms is enough to fade even a full level. The null focus
    // must not be entered as a key, or the table would not end up empty.
    updateGlowTable(table, nullptr, {}, 1000);
    EXPECT_TRUE(table.isEmpty());
}
