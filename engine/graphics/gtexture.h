#ifndef GTEXTURE_H
#define GTEXTURE_H

#include <QExplicitlySharedDataPointer>
#include <QString>

class QImage;
class GTextureData;
class GTextureCoords;

// A shared handle to an OpenGL texture, the rectangle of it to draw and the
// painter blend mode to draw it with. Copies share everything; sub-textures
// share the OpenGL texture object but have their own rectangle. The OpenGL
// texture is deleted with the last handle or sub-texture that holds it.
class GTexture
{
public:
    GTexture();
    GTexture(const QImage &image, int blendMode);
    GTexture(const GTexture &other);
    GTexture &operator=(const GTexture &other);
    ~GTexture();

    // width x height RGBA byte groups, rows from the top. Both sides must be
    // powers of two; otherwise the handle becomes null and false comes back.
    bool setPixels(const void *rgbaPixels, int width, int height, int blendMode);
    bool setImage(const QImage &image, int blendMode);
    bool load(const QString &fileName, int blendMode);
    bool load(const char *fileName, int blendMode);

    // The rectangle (u, v, w, h) in the coordinates of the whole texture,
    // whatever rectangle this handle shows.
    GTexture subTexture(float u, float v, float w, float h) const;

    // Filtering belongs to the OpenGL texture: every sharer sees the change.
    void setSmooth(bool smooth);
    bool isSmooth() const;

    int blendMode() const;
    // Drawn with neither blending nor the alpha test, so that it hides what lies beneath.
    bool isOpaque() const { return !isNull() && blendMode() == 0; }
    // Eight texture coordinates, (u, v) of the corners top-left, bottom-left,
    // bottom-right, top-right.
    const float *coords() const;
    unsigned int glName() const;
    int width() const;
    int height() const;

    bool isNull() const;
    // Same texture object and same rectangle record.
    bool operator==(const GTexture &other) const;
    bool operator!=(const GTexture &other) const { return !(*this == other); }

    // How far the platform can render into textures (3 framebuffer objects,
    // 2 pixel buffers bound as textures, 1 pixel buffers, 0 none). The screen
    // state sets it once it has probed the extensions; release reads it.
    static void setRenderTargetLevel(int level);
    static int renderTargetLevel();

private:
    QExplicitlySharedDataPointer<GTextureData> d;
    QExplicitlySharedDataPointer<GTextureCoords> c;
};

// The one shared empty texture; failed loads leave handles equal to it.
const GTexture &nullTexture();

bool isPowerOfTwo(int n);
float hypotenuse(float a, float b);

#endif
