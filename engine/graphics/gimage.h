#ifndef GIMAGE_H
#define GIMAGE_H

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture on its way to becoming a texture. After a successful load it is
// always 32 bits deep with its bytes in memory as red, green, blue, alpha,
// the order texture upload expects; pictures without alpha get 255.
class GImage : public QImage
{
public:
    GImage();
    GImage(const QImage &image);
    explicit GImage(const QString &fileName);

    GImage &operator=(const QImage &image);

    // Loads from a file or the resource tree, falling back on the archive
    // table; false (and a null image) when nothing can be decoded.
    bool load(const QString &fileName);
    // The same conversions from encoded bytes in memory.
    bool loadFromData(const QByteArray &data);
    // The same conversions from a decoded picture.
    bool loadFromImage(const QImage &image);

    // Colour bytes become 255, alpha stays: a white shape the painter tints.
    void whiten();
    // Alpha from the pixel's own brightness, scaled by k and capped at 255.
    void setAlphaFromBrightness(float k);
    // Alpha from the brightness of the mask's pixel at the same place; a null
    // mask, or one of another size or depth, changes nothing.
    void setAlphaFromMask(const QImage &mask, float k);
    void loadMask(const QString &fileName, float k);

private:
    bool finishLoad(QImage image);
};

#endif
