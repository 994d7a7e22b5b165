/*
 * Checks how pictures get into memory and how their alpha channel is derived. Loading has to end
 * in four bytes per pixel, ordered red, green, blue, alpha, whatever the source format; the tests
 * write small pictures to a temporary directory or into an archive table and load them back. The
 * alpha tests build one-row grey pictures in memory instead and compare the alpha bytes after a
 * change. Both groups read raw scan-line bytes, since QImage's pixel functions would interpret the
 * order by the image's format.
 */
#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "engine/graphics/garchive.h"
#include "engine/graphics/gimage.h"

namespace {

struct Bytes
{
    int r, g, b, a;
};

// Needs a picture with 32 bits per pixel and a position inside it, because the address is computed
// without a check.
Bytes bytesAt(const QImage &image, int x, int y)
{
    const uchar *p = image.constScanLine(y) + 4 * x;
    return Bytes{p[0], p[1], p[2], p[3]};
}

// A one-row picture of grey pixels; the alpha rules read the sum of the
// colour bytes, which does not depend on their order.
GImage greyRow(const QVector<int> &levels)
{
    QImage image(levels.size(), 1, QImage::Format_ARGB32);
    for (int i = 0; i < levels.size(); ++i)
        image.setPixel(i, 0, qRgba(levels[i], levels[i], levels[i], 77));
    return GImage(image);
}

// Reads row 0 alone, which is enough for the one-row pictures used here.
QVector<int> alphas(const QImage &image)
{
    QVector<int> out;
    for (int x = 0; x < image.width(); ++x)
        out << bytesAt(image, x, 0).a;
    return out;
}

// The directory belongs to one test and is removed with its files afterwards, so file names may
// repeat between tests.
class ImageFiles : public ::testing::Test
{
protected:
    // Without a format, Qt picks one by the suffix of the name.
    QString save(const QImage &image, const QString &name, const char *format = nullptr)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format)) << qPrintable(path);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ImageFiles, JpegLoadsAsOpaqueRgbaBytes)
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    GImage image;
    ASSERT_TRUE(image.load(save(red, "red.jpg", "JPG")));
    EXPECT_EQ(32, image.depth());
    const Bytes b = bytesAt(image, 3, 3);
    // JPEG is lossy, so the colours are checked against limits; alpha does not come from the file
    // and must be exactly 255.
    EXPECT_GT(b.r, 240);   // red first in memory
    EXPECT_LT(b.g, 16);
    EXPECT_LT(b.b, 16);
    EXPECT_EQ(255, b.a);
}

QVector<int> rowBytes(const QImage &image)
{
    QVector<int> out;
    for (int x = 0; x < image.width(); ++x) {
        const Bytes b = bytesAt(image, x, 0);
        out << b.r << b.g << b.b << b.a;
    }
    return out;
}

// Whatever the PNG's own pixel format, loading gives red, green, blue, alpha
// bytes, and a picture with alpha keeps it.
TEST_F(ImageFiles, PngFormatsLoadAsRgbaKeepingAlpha)
{
    QImage palette(2, 1, QImage::Format_Indexed8);
    // The first entry is partly transparent, so alpha has to survive the step from palette index
    // to bytes.
    palette.setColorTable({qRgba(10, 20, 30, 100), qRgba(200, 100, 50, 255)});
    palette.setPixel(0, 0, 0);
    palette.setPixel(1, 0, 1);
    // The alpha of 51 has to come back unchanged after going through sixteen bits per channel.
    QImage deep(1, 1, QImage::Format_RGBA64);
    deep.setPixelColor(0, 0, QColor(0, 0, 255, 51));
    QImage rgb(1, 1, QImage::Format_RGB888);
    rgb.setPixel(0, 0, qRgb(1, 2, 3));
    QImage argb(1, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(40, 50, 60, 70));
    struct Case
    {
        const char *name;
        QImage image;
        QVector<int> bytes;
    };
    const Case cases[] = {
        {"palette", palette, {10, 20, 30, 100, 200, 100, 50, 255}},
        {"sixteen-bit", deep, {0, 0, 255, 51}},
        {"opaque", rgb, {1, 2, 3, 255}},
        {"argb", argb, {40, 50, 60, 70}},
    };
    for (const Case &c : cases) {
        GImage image;
        ASSERT_TRUE(image.load(save(c.image, QString::fromLatin1(c.name) + ".png"))) << c.name;
        EXPECT_EQ(32, image.depth()) << c.name;
        EXPECT_EQ(c.bytes, rowBytes(image)) << c.name;
    }
}

// Global because a Qt message handler is a plain function and cannot carry state of its own.
int messages = 0;
void countMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++messages;
}

// Tries a missing name through the constructor, as a file path and as a resource path. None may
// print a Qt message, and the image must end up null.
TEST_F(ImageFiles, MissingNameFailsQuietly)
{
    messages = 0;
    QtMessageHandler previous = qInstallMessageHandler(countMessages);
    GImage image(QStringLiteral("red.jpg"));
    image.load(dir.filePath("nothing.png"));
    const bool loaded = image.load(QStringLiteral(":/no such picture.png"));
    // Restored before the checks, so that messages from later code are not swallowed.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(0, messages);
}

TEST_F(ImageFiles, UndecodableFileFails)
{
    QFile file(dir.filePath("broken.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    // Closing flushes the bytes, so that load sees the whole file.
    file.close();
    GImage image;
    EXPECT_FALSE(image.load(file.fileName()));
    EXPECT_TRUE(image.isNull());
}

TEST(ImageArchive, NameFoundOnlyThroughARegisteredTable)
{
    QImage green(2, 2, QImage::Format_RGB32);
    green.fill(qRgb(0, 255, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(green.save(&buffer, "PNG"));

    GArchiveTable table;
    table.insert(QStringLiteral("packed/green.png"), GArchive{png});

    // Without a table the name leads nowhere, which shows that the later success comes from the
    // archive.
    GImage image;
    EXPECT_FALSE(image.load(QStringLiteral("packed/green.png")));

    setArchiveTable(&table);
    const bool loaded = image.load(QStringLiteral("packed/green.png"));
    // The table is a local, so the global pointer is cleared before the assertion, which could
    // leave the function early.
    setArchiveTable(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(255, bytesAt(image, 1, 1).g);
    EXPECT_EQ(255, bytesAt(image, 1, 1).a);
}

// Alpha is the brightness times k, cut down to a whole number and limited to 255: 128 * 2 = 256
// becomes 255, and 255 * 0.5 = 127.5 becomes 127.
TEST(ImageAlpha, FromBrightness)
{
    struct Case
    {
        float k;
        QVector<int> expected;
    };
    const QVector<int> levels = {0, 128, 255, 64};
    const Case cases[] = {
        {1.0f, {0, 128, 255, 64}},
        {2.0f, {0, 255, 255, 128}},
        {0.5f, {0, 64, 127, 32}},
    };
    for (const Case &c : cases) {
        GImage image = greyRow(levels);
        image.setAlphaFromBrightness(c.k);
        EXPECT_EQ(c.expected, alphas(image)) << "k = " << c.k;
    }
}

TEST(ImageAlpha, FromMaskOfTheSameSize)
{
    GImage image = greyRow({10, 10, 10});
    // Taken before the change, as the reference for the colour bytes.
    const QImage before = image.copy();
    image.setAlphaFromMask(greyRow({0, 128, 255}), 1.0f);
    EXPECT_EQ(QVector<int>({0, 128, 255}), alphas(image));
    // Colour bytes stay as they were.
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(bytesAt(before, x, 0).r, bytesAt(image, x, 0).r);
}

// A mask must match in width, height and depth. A null, narrower, taller or 16-bit mask is ignored
// and leaves the picture equal to the original.
TEST(ImageAlpha, MaskThatDoesNotFitChangesNothing)
{
    const GImage original = greyRow({10, 200, 30});
    const QImage masks[] = {
        QImage(),
        greyRow({255, 255}),                                    // narrower
        greyRow({255, 255, 255}).scaled(3, 2),                  // taller
        greyRow({255, 255, 255}).convertToFormat(QImage::Format_RGB16),   // other depth
    };
    for (const QImage &mask : masks) {
        GImage image = original;
        image.setAlphaFromMask(mask, 1.0f);
        EXPECT_EQ(original, image);
    }
}

// Colour turns white even where the pixel is fully transparent, while the alphas 0 and 200 stay.
TEST(ImageAlpha, WhitenKeepsAlpha)
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(0, 0, 0, 0));
    source.setPixel(1, 0, qRgba(12, 34, 56, 200));
    GImage image(source);
    image.whiten();
    const Bytes clear = bytesAt(image, 0, 0);
    EXPECT_EQ(255, clear.r);
    EXPECT_EQ(255, clear.g);
    EXPECT_EQ(255, clear.b);
    EXPECT_EQ(0, clear.a);
    EXPECT_EQ(200, bytesAt(image, 1, 0).a);
}

TEST_F(ImageFiles, LoadMaskReadsTheNamedPicture)
{
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    const QString path = save(mask, "mask.png");
    GImage image = greyRow({50, 50});
    image.loadMask(path, 1.0f);
    // White gives 255 and black 0, replacing the 77 that greyRow put there.
    EXPECT_EQ(QVector<int>({255, 0}), alphas(image));
}

}
