// Measuring and placing text needs no drawing: these run without a display.
#include <QString>

#include <gtest/gtest.h>

#include "engine/graphics/gfont.h"
#include "engine/graphics/gpainter.h"
#include "engine/graphics/gtextformat.h"

namespace {

// 'A' is half a glyph unit wide, 'B' a quarter; '?' has no glyph.
GFont twoGlyphFont()
{
    GFont font;
    font.addGlyph(QLatin1Char('A'), 0.5f, 0, 0, 0.5f, 1);
    font.addGlyph(QLatin1Char('B'), 0.25f, 0.5f, 0, 0.25f, 1);
    return font;
}

// "AB?A" gives 0.5 + 0.25 + 0 + 0.5 = 1.25, the unknown character adding nothing. A length of -1
// means up to the terminator, while -2, 0 and null text give zero.
TEST(FontMeasure, TextWidthSumsTheAdvancesOfKnownCharacters)
{
    const GFont font = twoGlyphFont();
    const QString text = QStringLiteral("AB?A");
    EXPECT_FLOAT_EQ(1.25f, font.textWidth(text.constData(), text.size()));
    EXPECT_FLOAT_EQ(0.5f, font.textWidth(text.constData(), 1));
    EXPECT_FLOAT_EQ(1.25f, font.textWidth(text.constData(), -1));   // up to the terminator
    EXPECT_FLOAT_EQ(0.0f, font.textWidth(nullptr, 3));
    EXPECT_FLOAT_EQ(0.0f, font.textWidth(text.constData(), 0));
    EXPECT_FLOAT_EQ(0.0f, font.textWidth(text.constData(), -2));
}

// A character owns its left edge but not its right one: in "AB" the position 0.5 already belongs
// to B. Left of the text the answer is -1, and from the end onwards, here 0.75, it is the text's
// length.
TEST(FontMeasure, IndexAtFindsTheCharacterUnderAPosition)
{
    const GFont font = twoGlyphFont();
    struct Case
    {
        const char *text;
        float x;
        int expected;
    };
    const Case cases[] = {
        {"AB", 0.2f, 0},  {"AB", 0.5f, 1},   {"AB", 0.74f, 1}, {"AB", 0.75f, 2},
        {"AB", -0.1f, -1}, {"AB", 9.0f, 2},
        {"A?B", 0.5f, 2},   // the glyphless character is zero wide
        {"A?B", 0.6f, 2},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(c.expected, font.indexAt(text.constData(), text.size(), c.x))
            << c.text << " at " << c.x;
    }
    const QString ab = QStringLiteral("AB");
    // Null text or a length of zero or less gives 0. Unlike in textWidth, -1 does not mean up to
    // the terminator here.
    EXPECT_EQ(0, font.indexAt(nullptr, 2, 0.3f));
    EXPECT_EQ(0, font.indexAt(ab.constData(), 0, 0.3f));
    EXPECT_EQ(0, font.indexAt(ab.constData(), -1, 0.3f));
}

// Equality means sharing the same data, not having equal contents: two empty fonts differ, and a
// copy equals its source.
TEST(FontMeasure, NewFontsAreEmptyAndSeparate)
{
    GFont a;
    GFont b;
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(1.0f, a.baseline());
    EXPECT_TRUE(a.texture().isNull());
    EXPECT_EQ(nullptr, a.glyph(QLatin1Char('A')));
    GFont copy = a;
    EXPECT_EQ(a, copy);
}

TEST(FontMeasure, ChangingASharedFontLeavesTheOtherHolders)
{
    GFont font = twoGlyphFont();
    GFont copy = font;
    // The first change gives the copy data of its own, carrying A and B along, so it ends with
    // three glyphs while the source keeps two.
    copy.addGlyph(QLatin1Char('C'), 2.0f, 0, 0, 1, 1);
    copy.setBaseline(0.8f);
    EXPECT_EQ(nullptr, font.glyph(QLatin1Char('C')));
    EXPECT_FLOAT_EQ(1.0f, font.baseline());
    ASSERT_NE(nullptr, copy.glyph(QLatin1Char('A')));
    EXPECT_FLOAT_EQ(0.5f, copy.glyph(QLatin1Char('A'))->advance);
    EXPECT_EQ(3, copy.glyphCount());
    EXPECT_EQ(2, font.glyphCount());
}

// A default-constructed format refers to the one shared default, which has zero sizes and no
// display list.
TEST(TextFormatValues, DefaultIsSharedAndEmpty)
{
    GTextFormat a;
    EXPECT_TRUE(a.isDefault());
    EXPECT_EQ(defaultTextFormat(), a);
    EXPECT_EQ(0.0f, a.width());
    EXPECT_EQ(0.0f, a.height());
    EXPECT_EQ(0.0f, a.slant());
    EXPECT_EQ(0u, a.displayList());
}

// Resizing separates this holder from the others first, so the copy still reads 10.
TEST(TextFormatValues, SetSizeKeepsTheSlantAndLeavesOtherHolders)
{
    GTextFormat slanted(10, 20, 0.3f);
    const GTextFormat other = slanted;
    slanted.setSize(100, 80);
    EXPECT_FLOAT_EQ(100, slanted.width());
    EXPECT_FLOAT_EQ(80, slanted.height());
    EXPECT_FLOAT_EQ(0.3f, slanted.slant());
    EXPECT_FLOAT_EQ(10, other.width());

    GTextFormat fromDefault;
    // The shared default must not be written to; otherwise every default format would take on the
    // new width.
    fromDefault.setSize(100, 80);
    EXPECT_FALSE(fromDefault.isDefault());
    EXPECT_EQ(0.0f, fromDefault.slant());
    EXPECT_EQ(0.0f, defaultTextFormat().width());
}

// With width 100, height 80 and slant 0.2 the point (1, 1) lands at x = 100 - 0.2 * 80 = 84 and y
// = 80. The shift grows with y, so the bottom moves left while the top stays.
TEST(TextFormatValues, MatrixScalesAndShears)
{
    float m[16];
    GTextFormat::matrix(100, 80, 0.2f, m);
    // Column-major: x' = m0 x + m4 y + m12, y' = m1 x + m5 y + m13.
    const float x = 1, y = 1;
    EXPECT_FLOAT_EQ(84.0f, m[0] * x + m[4] * y + m[12]);
    EXPECT_FLOAT_EQ(80.0f, m[1] * x + m[5] * y + m[13]);
    EXPECT_FLOAT_EQ(100.0f, m[0] * 1 + m[4] * 0);   // the top edge is not shifted
    EXPECT_FLOAT_EQ(1.0f, m[10]);
    EXPECT_FLOAT_EQ(1.0f, m[15]);
}

// Centring gives x = 100 + (400 - 150) / 2 = 225 and y = 200 + (100 - 40) / 2 = 230. Right
// alignment gives 100 + 400 - 150 = 350, and bottom alignment 200 + 100 - 40 = 260. An axis
// without a flag is centred, as 0x02 shows with y = 230.
TEST(TextAlignment, PlacesTextInItsRectangle)
{
    const QRectF rect(100, 200, 400, 100);
    const double w = 150, h = 40;
    struct Case
    {
        int alignment;
        int x, y;
    };
    const Case cases[] = {
        {0, 225, 230},      // centred both ways
        {0x84, 225, 230},
        {0x81, 100, 230},   // labels: left, vertically centred
        {0x22, 350, 200},   // right, top
        {0x41, 100, 260},   // left, bottom
        {0x44, 225, 260},
        {0x24, 225, 200},
        {0x02, 350, 230},
    };
    for (const Case &c : cases) {
        const QPoint p = GPainter::alignedPosition(rect, w, h, c.alignment);
        EXPECT_EQ(QPoint(c.x, c.y), p) << std::hex << c.alignment;
    }
}

// Text of width 200 in a rectangle of width 100 may start left of it: 10 + 100 - 200 = -90 for
// right alignment, and 10 - 50 = -40 when centred.
TEST(TextAlignment, WideTextIsNotClampedAndHalvesTruncate)
{
    const QRectF rect(10, 10, 100, 50);
    EXPECT_EQ(QPoint(-90, 10), GPainter::alignedPosition(rect, 200, 40, 0x22));
    EXPECT_EQ(QPoint(-40, 15), GPainter::alignedPosition(rect, 200, 40, 0));
    // 10 + (100 - 33) / 2 = 43.5, and toward zero below zero.
    EXPECT_EQ(QPoint(43, 10), GPainter::alignedPosition(rect, 33, 0, 0x24));
    EXPECT_EQ(QPoint(-1, 0), GPainter::alignedPosition(QRectF(-1.5, 0, 1, 1), 0, 1, 0x21));
}

}
