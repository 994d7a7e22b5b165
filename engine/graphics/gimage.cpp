/*
 * Loads pictures as 32-bit pixels in OpenGL's byte order and derives alpha from brightness. The
 * load functions all end in finishLoad once decoding succeeds, and a failure leaves the image null
 * instead of keeping the previous picture. Construction and assignment from a QImage skip that
 * conversion and take the picture as it is.
 */
#include "engine/graphics/gimage.h"

#include "engine/graphics/garchive.h"

GImage::GImage() = default;

GImage::GImage(const QImage &image) : QImage(image) {}

GImage::GImage(const QString &fileName)
{
    load(fileName);
}

GImage &GImage::operator=(const QImage &image)
{
    QImage::operator=(image);
    return *this;
}

bool GImage::load(const QString &fileName)
{
    QImage image;
    if (!image.load(fileName)) {
        QByteArray packed;
        // The archive is asked only after the normal load fails, so a readable file or resource of
        // the same name wins.
        if (findInArchive(fileName, &packed))
            return loadFromData(packed);
        QImage::operator=(QImage());
        return false;
    }
    return finishLoad(image);
}

bool GImage::loadFromData(const QByteArray &data)
{
    QImage image;
    if (!image.loadFromData(data)) {
        QImage::operator=(QImage());
        return false;
    }
    return finishLoad(image);
}

bool GImage::loadFromImage(const QImage &image)
{
    return finishLoad(image);
}

// Brings any decoded picture to 32 bits with bytes red, green, blue, alpha.
// Pictures with an alpha channel keep it (palette and 16-bit PNGs included);
// the rest get 255. Premultiplied data is straightened, since textures are
// blended with unpremultiplied alpha.
bool GImage::finishLoad(QImage image)
{
    if (image.isNull()) {
        QImage::operator=(QImage());
        return false;
    }
    if (image.hasAlphaChannel()) {
        if (image.format() != QImage::Format_ARGB32)
            image = image.convertToFormat(QImage::Format_ARGB32);
    } else if (image.format() != QImage::Format_RGB32) {
        image = image.convertToFormat(QImage::Format_RGB32);
    }
    // A conversion that cannot get its memory returns a null image, which counts as a failed load.
    if (image.isNull()) {
        QImage::operator=(QImage());
        return false;
    }
    // Qt keeps 0xAARRGGBB words, blue first in memory on little-endian
    // machines; swapping red and blue leaves the bytes as OpenGL's RGBA.
    QImage::operator=(image.rgbSwapped());
    return true;
}

void GImage::whiten()
{
    // The loop steps four bytes per pixel, so any other depth is left unchanged. Alpha is kept.
    if (isNull() || depth() != 32)
        return;
    for (int y = 0; y < height(); ++y) {
        uchar *p = scanLine(y);
        for (int x = 0; x < width(); ++x, p += 4) {
            p[0] = 255;
            p[1] = 255;
            p[2] = 255;
        }
    }
}

void GImage::setAlphaFromBrightness(float k)
{
    if (isNull() || depth() != 32)
        return;
    // Dividing by 768 and scaling by 256 keeps grey levels: at k = 1, three channels of 128 give
    // 384 / 768 = 0.5 and alpha 128. At k = 2 they reach 1.0, thus 256, which the cap brings to
    // 255 before it would wrap to 0 in a byte.
    const float c = 1.0f / 768.0f;
    for (int y = 0; y < height(); ++y) {
        uchar *p = scanLine(y);
        for (int x = 0; x < width(); ++x, p += 4) {
            const float s = float(p[2] + p[1] + p[0]) * k * c;
            const float v = s < 1.0f ? s : 1.0f;
            const int a = int(v * 256.0f);
            p[3] = uchar(a < 255 ? a : 255);
        }
    }
}

void GImage::setAlphaFromMask(const QImage &mask, float k)
{
    // A mask must match in size and depth, since both images are walked in step; otherwise the
    // alpha stays as it was.
    if (mask.isNull() || isNull() || mask.width() != width() || mask.height() != height()
        || mask.depth() != depth() || depth() != 32)
        return;
    // 765 is three full channels. A mask pixel of 100, 100, 101 at k = 1 gives 301 / 765 * 255,
    // cut down to alpha 100.
    const float c = 1.0f / 765.0f;
    for (int y = 0; y < height(); ++y) {
        uchar *p = scanLine(y);
        const uchar *m = mask.constScanLine(y);
        for (int x = 0; x < width(); ++x, p += 4, m += 4) {
            const float s = float(m[2] + m[1] + m[0]) * k * c;
            const float v = s < 1.0f ? s : 1.0f;
            const int a = int(v * 255.0f);
            p[3] = uchar(a < 255 ? a : 255);
        }
    }
}

void GImage::loadMask(const QString &fileName, float k)
{
    // A mask that fails to load is null, so the picture keeps its alpha and the caller is not
    // told.
    setAlphaFromMask(GImage(fileName), k);
}
