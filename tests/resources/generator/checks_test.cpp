// Every rule the generator checks turns a broken entry into a failure, and a sound entry passes.
#include "resources/generator/gen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The generator counts failures for the whole process, so each test measures from the count found
// in SetUp. Output goes to a temporary directory that disappears with the fixture.
class GeneratorChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        gen::setOutDir(dir.path());
        before = gen::failureCount();
    }
    int newFailures() const { return gen::failureCount() - before; }
    QTemporaryDir dir;
    int before = 0;
};

QImage greyDisc(int size, double radius)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), radius, radius);
    p.end();
    return gen::toGrey(img);
}

TEST_F(GeneratorChecks, SizesMustBePowersOfTwoExceptTheSplash)
{
    gen::writeJpeg("odd.jpg", gen::newRgb(100, 64, Qt::red));
    EXPECT_EQ(newFailures(), 1);
    // The splash passes although neither 466 nor 203 is a power of two. newFailures() adds up over
    // the whole test, so the count must still be the 1 that odd.jpg caused.
    gen::writeJpeg("splash.jpg", gen::newRgb(466, 203, Qt::red));
    gen::writeJpeg("even.jpg", gen::newRgb(128, 64, Qt::red));
    EXPECT_EQ(newFailures(), 1);
}

TEST_F(GeneratorChecks, MasksMustBeWrittenGrey)
{
    gen::writeGreyJpeg("mask.jpg", greyDisc(64, 30));
    EXPECT_EQ(newFailures(), 0);
    EXPECT_EQ(gen::reload("mask.jpg").format(), QImage::Format_Grayscale8);
    gen::writeGreyJpeg("colourmask.jpg", gen::newRgb(64, 64, Qt::white));
    EXPECT_GT(newFailures(), 0);
}

TEST_F(GeneratorChecks, LowJpegQualityIsRefused)
{
    // 64 x 64 is a valid size, which leaves the quality of 80 as the reason for the one failure.
    gen::writeJpeg("blurry.jpg", gen::newRgb(64, 64, Qt::blue), 80);
    EXPECT_EQ(newFailures(), 1);
}

TEST_F(GeneratorChecks, CellGuttersMustStayClear)
{
    QImage sheet = gen::newGrey(128, 64);
    QPainter p(&sheet);
    p.drawImage(0, 0, greyDisc(64, 30));
    p.drawImage(64, 0, greyDisc(64, 30));
    p.end();
    // The discs reach 30 pixels from the centre of a 64-pixel cell, so about 2 pixels stay black
    // on each side and the sheet passes.
    gen::checkGutters("clear.jpg", sheet, 64, 64, 1, 0);
    EXPECT_EQ(newFailures(), 0);
    sheet.scanLine(20)[63] = 200;   // ink on the border between the two cells
    gen::checkGutters("bleeding.jpg", sheet, 64, 64, 1, 0);
    EXPECT_EQ(newFailures(), 1);
}

TEST_F(GeneratorChecks, DilationCarriesColourPastTheSilhouette)
{
    QImage argb = gen::newArgb(64, 64);
    QPainter p(&argb);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QPointF(32, 32), 20, 20);
    p.end();
    QImage colour = gen::dilatedColour(argb);
    QImage mask = gen::alphaMask(argb);
    EXPECT_EQ(colour.size(), mask.size());
    // The disc is painted with red 200. Any pixel under 150 would mean that black from the empty
    // background had survived in the colour picture, where filtering could draw it into the
    // sprite's edge.
    int dark = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (qRed(colour.pixel(x, y)) < 150)
                ++dark;
    EXPECT_EQ(dark, 0);   // no black anywhere, least of all just outside the edge
    EXPECT_EQ(mask.scanLine(32)[32], 255);
    EXPECT_EQ(mask.scanLine(0)[0], 0);
}

TEST_F(GeneratorChecks, PngKeepsItsAlpha)
{
    QImage argb = gen::newArgb(64, 64);
    argb.setPixel(10, 10, qRgba(255, 255, 255, 255));
    gen::writePng("flash.png", argb);
    EXPECT_EQ(newFailures(), 0);
    QImage back = gen::reload("flash.png");
    EXPECT_TRUE(back.hasAlphaChannel());
    EXPECT_EQ(back.depth(), 32);
}

// A sine with a whole number of periods joins its own start. The offset adds a ramp from 0 to
// almost the full offset at the last frame: with 0.4, the step from the end back to the start is
// about 0.4, far above the steps between neighbouring samples.
gen::Stereo tone(size_t frames, double periods, double offset)
{
    gen::Stereo s(frames);
    for (size_t i = 0; i < frames; ++i) {
        double v = 0.5 * std::sin(2 * gen::kPi * periods * double(i) / frames) + offset * double(i) / frames;
        s.l[i] = s.r[i] = float(v);
    }
    return s;
}

TEST_F(GeneratorChecks, LoopsMustJoinWithoutASeam)
{
    gen::writeOgg("smooth.ogg", tone(44100, 220, 0), true);
    EXPECT_EQ(newFailures(), 0);
    // a one-shot effect may end where it likes
    gen::writeOgg("oneshot.ogg", tone(22050, 110, 0.4), false);
    EXPECT_EQ(newFailures(), 0);
    gen::writeOgg("jump.ogg", tone(44100, 220, 0.4), true);   // a ramp that drops back at the seam
    EXPECT_EQ(newFailures(), 2);                                // in both channels
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // like the generator, headless: fonts and painting need no display
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable has to be set
    // before it.
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
