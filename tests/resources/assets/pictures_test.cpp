// Pictures keep the rules the loader and the board drawing rely on.
#include "tests/resources/assets/treeaccess.h"
#include "game/data/fontmetrics.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {

struct Masked { const char *picture; const char *mask; };

// Masks that are smaller than their pictures are tiled over them (ball frames, spike halves).
const Masked kMasked[] = {
    {"ballblack.jpg", "ballmask.jpg"}, {"ballred.jpg", "ballmask.jpg"}, {"ballgreen.jpg", "ballmask.jpg"},
    {"ballblue.jpg", "ballmask.jpg"}, {"ballwhite.jpg", "ballmask.jpg"}, {"ballyellow.jpg", "ballmask.jpg"},
    {"ballspikered.jpg", "ballspikemask.jpg"}, {"ballspikegreen.jpg", "ballspikemask.jpg"},
    {"ballspikeblue.jpg", "ballspikemask.jpg"}, {"ballspikewhite.jpg", "ballspikemask.jpg"},
    {"ballspikeyellow.jpg", "ballspikemask.jpg"},
    {"splinterred.jpg", "splintermask.jpg"}, {"splintergreen.jpg", "splintermask.jpg"},
    {"splinterblue.jpg", "splintermask.jpg"}, {"splinterwhite.jpg", "splintermask.jpg"},
    {"splinteryellow.jpg", "splintermask.jpg"},
    {"wall.jpg", "wallmask.jpg"},
    {"buttonarcade.jpg", "buttonmask.jpg"}, {"buttonpuzzle.jpg", "buttonmask.jpg"}, {"buttonrace.jpg", "buttonmask.jpg"},
    {"buttonoptions.jpg", "buttonmask.jpg"}, {"buttonscore.jpg", "buttonmask.jpg"}, {"buttonquit.jpg", "buttonmask.jpg"},
    {"buttonback.jpg", "buttonmask.jpg"}, {"buttonplay.jpg", "buttonmask.jpg"}, {"buttontriangle.jpg", "buttonmask.jpg"},
    {"buttonarcadescore.jpg", "buttonmask.jpg"}, {"buttonracescore.jpg", "buttonmask.jpg"},
    {"buttonmainmenu.jpg", "buttonmask.jpg"}, {"buttonrestart.jpg", "buttonmask.jpg"},
    {"buttonrestartgrey.jpg", "buttonmask.jpg"},
};

TEST(Pictures, MasksFitTheirPictures)
{
    for (const Masked &m : kMasked) {
        SCOPED_TRACE(m.picture);
        QImage pic = treeaccess::image(m.picture), mask = treeaccess::image(m.mask);
        ASSERT_FALSE(pic.isNull());
        ASSERT_FALSE(mask.isNull());
        QString mname = m.mask;
        if (mname == "ballmask.jpg") {
            EXPECT_EQ(pic.width(), mask.width() * 8);
            EXPECT_EQ(pic.height(), mask.height() * 8);
        } else if (mname == "ballspikemask.jpg") {
            EXPECT_EQ(pic.width(), mask.width());
            EXPECT_EQ(pic.height(), mask.height() * 2);
        } else {
            // a mask of another size is skipped without a word and the sprite shows as a rectangle
            EXPECT_EQ(pic.size(), mask.size());
        }
    }
}

TEST(Pictures, MaskedSpritesAreBothTransparentAndOpaque)
{
    for (const Masked &m : kMasked) {
        SCOPED_TRACE(m.picture);
        QImage sprite = treeaccess::applyMask(treeaccess::image(m.picture), treeaccess::image(m.mask));
        bool clear = false, solid = false;
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x) {
                int a = qAlpha(sprite.pixel(x, y));
                clear |= a == 0;
                solid |= a == 255;
            }
        EXPECT_TRUE(clear);
        EXPECT_TRUE(solid);
    }
}

TEST(Pictures, ColourRunsOnPastTheMaskEdge)
{
    // Under linear filtering a dark texel beside the edge shows as a dark fringe.
    for (const Masked &m : kMasked) {
        SCOPED_TRACE(m.picture);
        QImage pic = treeaccess::image(m.picture).convertToFormat(QImage::Format_RGB32);
        QImage mask = treeaccess::image(m.mask);
        int darkTexels = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                auto maskAt = [&](int xx, int yy) {
                    return qGray(mask.pixel(((xx % mask.width()) + mask.width()) % mask.width(),
                                            ((yy % mask.height()) + mask.height()) % mask.height()));
                };
                if (maskAt(x, y) > 8)
                    continue;
                bool nearEdge = false;
                for (int dy = -2; dy <= 2 && !nearEdge; ++dy)
                    for (int dx = -2; dx <= 2 && !nearEdge; ++dx)
                        if (x + dx >= 0 && y + dy >= 0 && x + dx < pic.width() && y + dy < pic.height())
                            nearEdge = maskAt(x + dx, y + dy) > 128;
                if (nearEdge && qGray(pic.pixel(x, y)) < 12 && QString(m.picture) != "ballblack.jpg")
                    ++darkTexels;
            }
        EXPECT_EQ(darkTexels, 0) << m.picture;
    }
}

int worstInBorders(const QImage &img, int cw, int ch, int margin)
{
    int worst = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            int cx = x % cw, cy = y % ch;
            if (cx < margin || cy < margin || cx >= cw - margin || cy >= ch - margin)
                worst = std::max(worst, qGray(img.pixel(x, y)));
        }
    return worst;
}

TEST(Pictures, SheetCellsKeepClearGutters)
{
    // Filtering reads half a texel across every cell border.
    EXPECT_LE(worstInBorders(treeaccess::image("ballmask.jpg"), 64, 64, 1), 3);
    EXPECT_LE(worstInBorders(treeaccess::image("ballspikemask.jpg"), 64, 64, 1), 3);
    EXPECT_LE(worstInBorders(treeaccess::image("splintermask.jpg"), 32, 32, 4), 3);
    EXPECT_LE(worstInBorders(treeaccess::image("balllight.jpg"), 64, 64, 1), 3);
    QImage blow = treeaccess::image("blow.png").convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int y = 0; y < blow.height(); ++y)
        for (int x = 0; x < blow.width(); ++x)
            if (x % 64 == 0 || x % 64 == 63 || y % 64 == 0 || y % 64 == 63)
                worst = std::max(worst, qAlpha(blow.pixel(x, y)));
    EXPECT_EQ(worst, 0);
}

TEST(Pictures, FlashFadesOutAndKeepsItsAlpha)
{
    QImage blow = treeaccess::image("blow.png").convertToFormat(QImage::Format_ARGB32);
    auto meanAlpha = [&](int cell) {
        double s = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                s += qAlpha(blow.pixel((cell % 8) * 64 + x, (cell / 8) * 64 + y));
        return s / (64 * 64 * 255);
    };
    EXPECT_GT(meanAlpha(2), 0.1);      // a real flash early on
    EXPECT_LT(meanAlpha(23), 0.02);    // the last frame is held until the record goes
    for (int cell = 24; cell < 32; ++cell)
        EXPECT_EQ(meanAlpha(cell), 0.0) << cell;
}

TEST(Pictures, BallsRollTowardTheirDirectionOfTravel)
{
    // The sprite's +u is its heading and the roll angle only grows, so each frame must carry the
    // surface toward +u: frame i+1 is frame i moved right by about 3 px near the centre.
    for (const char *name : {"ballred.jpg", "ballblack.jpg", "ballwhite.jpg"}) {
        SCOPED_TRACE(name);
        QImage sheet = treeaccess::image(name).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(sheet.size(), QSize(512, 512));
        auto at = [&](int frame, int x, int y) { return QColor(sheet.pixel((frame % 8) * 64 + x, (frame / 8) * 64 + y)); };
        double forward = 0, backward = 0;
        for (int f = 0; f < 63; ++f)
            for (int y = 18; y < 46; ++y)
                for (int x = 18; x < 46; ++x) {
                    QColor now = at(f + 1, x, y), ahead = at(f, x - 3, y), behind = at(f, x + 3, y);
                    auto d2 = [&](const QColor &a) {
                        int r = a.red() - now.red(), g = a.green() - now.green(), b = a.blue() - now.blue();
                        return double(r * r + g * g + b * b);
                    };
                    forward += d2(ahead);
                    backward += d2(behind);
                }
        EXPECT_LT(forward * 2, backward);
    }
}

TEST(Pictures, SpikedSilhouettesAreSymmetricAboutTheHorizontalAxis)
{
    // The sprite is drawn mirrored and its shadow is not: both must have one shape.
    QImage mask = treeaccess::image("ballspikemask.jpg");
    int worst = 0;
    for (int cell = 0; cell < 32; ++cell)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                int cx = (cell % 8) * 64 + x, cy = (cell / 8) * 64;
                worst = std::max(worst, std::abs(qGray(mask.pixel(cx, cy + y)) - qGray(mask.pixel(cx, cy + 63 - y))));
            }
    EXPECT_LE(worst, 12);
}

TEST(Pictures, AdditivePicturesAreBlackWhereNothingShows)
{
    auto at = [](const char *name, int x, int y) { return qGray(treeaccess::image(name).pixel(x, y)); };
    EXPECT_LE(at("shock.jpg", 64, 64), 3);
    EXPECT_LE(at("shock.jpg", 0, 0), 3);
    EXPECT_GT(at("shock.jpg", 64 + 54, 64), 60);
    EXPECT_LE(at("balllight.jpg", 0, 0), 3);
    EXPECT_LE(at("balldark.jpg", 0, 0), 3);
    // the highlight sits at the upper left, the shading at the lower right
    EXPECT_GT(at("balllight.jpg", 20, 20), at("balllight.jpg", 44, 44));
    EXPECT_GT(at("balldark.jpg", 50, 50), at("balldark.jpg", 20, 20));
    // the meter glass is black inside the tube, over the glow bar
    EXPECT_LE(at("progressmask.jpg", 85, 512), 6);
}

TEST(Pictures, FontInkStaysInsideEveryAdvanceBox)
{
    QImage page = treeaccess::image("oz.jpg");
    ASSERT_EQ(page.format(), QImage::Format_Grayscale8);
    int printable = 0;
    for (int code = 0; code < 128; ++code) {
        SCOPED_TRACE(code);
        int cx = (code % 16) * 64, cy = (code / 16) * 64;
        int box = int(std::floor(fontmetrics::advance(code) * 64)) - 1;   // 1 px clear at the right
        int outside = 0, inside = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                int v = page.constScanLine(cy + y)[cx + x];
                bool margin = y < 2 || y >= 62 || x >= box || code <= 32 || code == 127;
                if (margin)
                    outside = std::max(outside, v);
                else
                    inside = std::max(inside, v);
            }
        EXPECT_LE(outside, 12);
        if (code > 32 && code < 127 && inside > 200)
            ++printable;
    }
    EXPECT_EQ(printable, 94);   // every printable character has solid ink
}

TEST(Pictures, AtlasBandsAreUniformWhereFramesStretchThem)
{
    // Edge pieces are a few texels tall and stretched, and tall corners overlap on short
    // buttons: along these runs the band profile must not change, or frames show steps.
    QImage atlas = treeaccess::image("elements.jpg");
    struct Run { int across0, across1, along0, along1; bool vertical; const char *what; };
    const Run runs[] = {
        {0, 32, 50, 71, true, "left band"}, {64, 96, 26, 45, true, "right band"},
        {0, 32, 26, 71, false, "top band"}, {64, 96, 26, 71, false, "bottom band"},
    };
    for (const Run &r : runs) {
        SCOPED_TRACE(r.what);
        int spread = 0;
        for (int a = r.across0; a < r.across1; ++a) {
            int lo = 255, hi = 0;
            for (int b = r.along0; b < r.along1; ++b) {
                int v = qGray(r.vertical ? atlas.pixel(a, b) : atlas.pixel(b, a));
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            spread = std::max(spread, hi - lo);
        }
        EXPECT_LE(spread, 8);
    }
}

TEST(Pictures, AtlasArrowCellKeepsItsBorderClear)
{
    QImage atlas = treeaccess::image("elements.jpg");
    int worst = 0, ink = 0;
    for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 64; ++x) {
            int v = qGray(atlas.pixel(x, y));
            if (x < 34 || x >= 62 || y < 34 || y >= 62)
                worst = std::max(worst, v);
            ink = std::max(ink, v);
        }
    EXPECT_LE(worst, 12);
    EXPECT_GT(ink, 200);
    // the arrow points right: more ink near its tail's row centre than above and below at the tip
    EXPECT_GT(qGray(atlas.pixel(60, 48)), 100);
    EXPECT_LT(qGray(atlas.pixel(60, 40)), 40);
}

} // namespace

namespace {

TEST(Pictures, PartnerBannerTextIsTallEnoughToRead)
{
    // shown 200 units tall from a 32-texel picture: its letters need 20 texels
    QImage banner = treeaccess::image("vn_cindral.jpg");
    int first = -1, last = -1;
    for (int y = 0; y < banner.height(); ++y)
        for (int x = 0; x < banner.width(); ++x)
            if (qGray(banner.pixel(x, y)) > 225) {
                if (first < 0) first = y;
                last = y;
            }
    ASSERT_GE(first, 0);
    EXPECT_GE(last - first + 1, 20);
}

} // namespace
