#ifndef BRIMVALE_TESTS_PAINTERFIXTURE_H
#define BRIMVALE_TESTS_PAINTERFIXTURE_H

#include <QImage>

#include <gtest/gtest.h>

#include "engine/graphics/gpainter.h"
#include "tests/engine/graphics/glsupport/gltestview.h"

// A suite drawing into one 64 x 64 test view; every case starts from a cleared view and a
// painter in its starting state: unclipped, opaque white, no font, the default format.
class PainterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.begin();
        GPainter::forgetSentState();
        p.setClip(-1, 0, 0, 0);
        p.setColor(1, 1, 1, 1);
        p.setBlendMode(BlendOpaque);
        p.setFont(GFont());
        p.setTextFormat(defaultTextFormat());
    }

    static void SetUpTestSuite() { s_view = new GLTestView; }
    static void TearDownTestSuite()
    {
        delete s_view;
        s_view = nullptr;
    }

    static inline GLTestView *s_view = nullptr;
    GLTestView &view = *s_view;
    GPainter p;
};

// A font of solid blocks: every glyph shows the whole white texture, so text
// is a row of filled rectangles whose edges can be read back.
inline GFont blockFont()
{
    QImage white(4, 4, QImage::Format_ARGB32);
    white.fill(qRgba(255, 255, 255, 255));
    GFont font = GFont::fromTexture(GTexture(white, BlendOpaque));
    font.addGlyph(QLatin1Char('A'), 1.0f, 0, 0, 1, 1);
    font.addGlyph(QLatin1Char('i'), 0.5f, 0, 0, 1, 1);
    return font;
}

#endif
