/*
 * Checks that fonts and text formats create and free their OpenGL display lists at the right
 * moment. Copies share a list, which must live until the last holder lets go. The tests keep the
 * list's number and ask glIsList about it after the holders change, which needs the current
 * context that the fixture's view provides.
 */
#include <QString>

#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/gfont.h"
#include "tests/engine/graphics/glsupport/gltestview.h"
#include "engine/graphics/gtextformat.h"

namespace {

class FontGl : public ::testing::Test
{
protected:
    // Built before the test body and destroyed after its locals, so lists are freed while the
    // context still exists.
    GLTestView view;
};

TEST_F(FontGl, ReplacingAGlyphDeletesItsOldList)
{
    GFont font;
    font.addGlyph(QLatin1Char('A'), 0.5f, 0, 0, 0.5f, 1);
    const GLuint first = font.glyph(QLatin1Char('A'))->displayList;
    ASSERT_TRUE(glIsList(first));
    font.addGlyph(QLatin1Char('A'), 0.75f, 0, 0, 0.5f, 1);
    const GGlyph *glyph = font.glyph(QLatin1Char('A'));
    EXPECT_FLOAT_EQ(0.75f, glyph->advance);
    EXPECT_EQ(ushort('A'), glyph->character);
    EXPECT_TRUE(glIsList(glyph->displayList));
    // The new list must get a number of its own, not the old one reused.
    EXPECT_NE(first, glyph->displayList);
    EXPECT_FALSE(glIsList(first));
    EXPECT_EQ(1, font.glyphCount());
}

TEST_F(FontGl, LastHolderDeletesTheGlyphLists)
{
    GLuint list = 0;
    {
        GFont font;
        font.addGlyph(QLatin1Char('A'), 0.5f, 0, 0, 0.5f, 1);
        list = font.glyph(QLatin1Char('A'))->displayList;
        const GFont copy = font;
        // Drops one of two holders; the copy keeps the list alive until the block ends.
        font = GFont();
        EXPECT_TRUE(glIsList(list));
    }
    EXPECT_FALSE(glIsList(list));
}

TEST_F(FontGl, FormatListMultipliesItsMatrix)
{
    const GTextFormat format(100, 80, 0.2f);
    ASSERT_TRUE(glIsList(format.displayList()));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Starting from identity, the matrix read back is the list's own.
    glLoadIdentity();
    glCallList(format.displayList());
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    EXPECT_FLOAT_EQ(84.0f, m[0] + m[4]);
    EXPECT_FLOAT_EQ(80.0f, m[1] + m[5]);
}

TEST_F(FontGl, LastHolderDeletesTheFormatList)
{
    std::unique_ptr<GTextFormat> format(new GTextFormat(100, 80, 0));
    const GLuint list = format->displayList();
    GTextFormat copy = *format;
    format.reset();
    EXPECT_TRUE(glIsList(list));
    // Assigning the default releases the last holder of the old format.
    copy = defaultTextFormat();
    EXPECT_FALSE(glIsList(list));
}

}
