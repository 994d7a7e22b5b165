/*
 * Cuts one atlas image into the frame and arrow textures and builds a font from a second image
 * that holds a glyph grid. The nine globals have no picture until the cutting function has run,
 * while the font is independent of them and is returned by value.
 */
#include "assetstandin.h"

#include "assets.h"
#include "fontmetrics.h"
#include "gimage.h"
#include "gpainter.h"

GTexture frameTopLeftTexture, frameTopTexture, frameTopRightTexture;
GTexture frameLeftTexture, frameRightTexture;
GTexture frameBottomLeftTexture, frameBottomTexture, frameBottomRightTexture;
GTexture arrowTexture;

void cutElementsAtlas()
{
    GImage image(QStringLiteral(":/elements.jpg"));
    // JPEG carries no alpha, so it is derived before the texture is made.
    image.setAlphaFromBrightness(1.0f);
    GTexture atlas(image, BlendAlpha);
    atlas.setSmooth(true);
    frameTopLeftTexture = atlas.subTexture(0, 0, 0.25f, 0.45f);
    frameBottomLeftTexture = atlas.subTexture(0, 0.5f, 0.25f, 0.25f);
    frameTopRightTexture = atlas.subTexture(0.5f, 0, 0.25f, 0.25f);
    frameBottomRightTexture = atlas.subTexture(0.5f, 0.3f, 0.25f, 0.45f);
    frameLeftTexture = atlas.subTexture(0, 0.45f, 0.25f, 0.05f);
    frameRightTexture = atlas.subTexture(0.5f, 0.25f, 0.25f, 0.05f);
    frameTopTexture = atlas.subTexture(0.25f, 0, 0.25f, 0.25f);
    frameBottomTexture = atlas.subTexture(0.25f, 0.5f, 0.25f, 0.25f);
    arrowTexture = atlas.subTexture(0.25f, 0.25f, 0.25f, 0.25f);
}

GFont standInFont()
{
    GImage image(QStringLiteral(":/oz.jpg"));
    image.setAlphaFromBrightness(1.0f);
    // Whitening comes after the alpha step, which needs the original brightness.
    image.whiten();
    GFont font = GFont::fromTexture(GTexture(image, BlendAlpha));
    font.setBaseline(float(fontmetrics::kBaseline));
    for (int c = 0; c < 128; ++c) {
        const float advance = float(fontmetrics::advance(c));
        // The grid has 16 columns and 8 rows. Code 65 sits in column 1, row 4, so its cell starts
        // at 0.0625, 0.5; an advance of 0.5 takes the left half of the cell.
        font.addGlyph(QChar(c), advance, (c % 16) * 0.0625f, (c / 16) * 0.125f, advance * 0.0625f,
                      0.125f);
    }
    return font;
}
