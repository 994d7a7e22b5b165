#include "engine/graphics/gtexture.h"

#include <QAtomicInt>
#include <QImage>
#include <QSharedData>

#include <cmath>

#include "engine/graphics/gglcontext.h"
#include "engine/graphics/gimage.h"
#include "engine/graphics/gpaintrecord.h"
#include "engine/graphics/gsharedempty.h"

#include <GL/gl.h>
#include <GL/glx.h>

namespace {
int g_renderTargetLevel = 0;
}

// The OpenGL texture object, shared by a texture, its copies and its sub-textures.
class GTextureData : public QSharedData
{
public:
    ~GTextureData();

    GLuint name = 0;
    int width = 0;
    int height = 0;
    // A pixel buffer the texture renders through; nothing binds one yet,
    // but a texture that gets one takes it down with itself.
    Display *renderDisplay = nullptr;
    GLXContext renderContext = nullptr;
    GLXPbuffer pixelBuffer = 0;
    bool smooth = true;
    GGLContextTag context;
};

GTextureData::~GTextureData()
{
    if (renderContext) {
        // At level 2 the drawable is bound as this texture's image and must
        // be let go before it is destroyed.
        if (GTexture::renderTargetLevel() == 2) {
            typedef void (*ReleaseTexImage)(Display *, GLXDrawable, int);
            ReleaseTexImage release = reinterpret_cast<ReleaseTexImage>(
                glXGetProcAddress(reinterpret_cast<const GLubyte *>("glXReleaseTexImageEXT")));
            glBindTexture(GL_TEXTURE_2D, name);
            if (release)
                release(renderDisplay, pixelBuffer, GLX_FRONT_LEFT_EXT);
        }
        glXDestroyContext(renderDisplay, renderContext);
        if (pixelBuffer)
            glXDestroyPbuffer(renderDisplay, pixelBuffer);
    }
    if (name && context.canDelete()) {
        glDeleteTextures(1, &name);
        // The name may come back for other pixels.
        GPaintRecord::noteContentChange();
    }
}

// Which rectangle to draw and how; shared by copies only.
class GTextureCoords : public QSharedData
{
public:
    float corners[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    int blendMode = 0;

    void setRect(float u, float v, float w, float h)
    {
        const float c[8] = {u, v, u, v + h, u + w, v + h, u + w, v};
        std::copy(c, c + 8, corners);
    }
};

const GTexture &nullTexture()
{
    static const GTexture texture;
    return texture;
}

GTexture::GTexture() : d(sharedEmptyRecord<GTextureData>()), c(sharedEmptyRecord<GTextureCoords>()) {}

GTexture::GTexture(const QImage &image, int blendMode) : GTexture()
{
    if (!image.isNull())
        setImage(image, blendMode);
}

GTexture::GTexture(const GTexture &other) = default;
GTexture &GTexture::operator=(const GTexture &other) = default;
GTexture::~GTexture() = default;

bool GTexture::setPixels(const void *rgbaPixels, int width, int height, int blendMode)
{
    // The bit test lets 0 through, but a texture without pixels is no texture.
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) || width <= 0 || height <= 0) {
        *this = nullTexture();
        return false;
    }
    d = new GTextureData;
    c = new GTextureCoords;
    d->width = width;
    d->height = height;
    glGenTextures(1, &d->name);
    glBindTexture(GL_TEXTURE_2D, d->name);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels);
    // Clamping to the edge rather than GL_CLAMP: the latter blends the outer
    // texels with the transparent border and draws dark fringes round
    // pictures and sprite frames.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GPaintRecord::noteContentChange();
    c->blendMode = blendMode;
    return true;
}

bool GTexture::setImage(const QImage &image, int blendMode)
{
    if (image.isNull()) {
        *this = nullTexture();
        return false;
    }
    // 32-bit bytes go up as they are: a GImage already holds red, green,
    // blue, alpha. Any other depth would be read past its end, so it is
    // brought to that layout the way loading does.
    if (image.depth() != 32) {
        GImage converted;
        if (!converted.loadFromImage(image)) {
            *this = nullTexture();
            return false;
        }
        return setPixels(converted.constBits(), converted.width(), converted.height(), blendMode);
    }
    return setPixels(image.constBits(), image.width(), image.height(), blendMode);
}

bool GTexture::load(const QString &fileName, int blendMode)
{
    GImage image;
    if (!image.load(fileName)) {
        *this = nullTexture();
        return false;
    }
    return setImage(image, blendMode);
}

bool GTexture::load(const char *fileName, int blendMode)
{
    return load(QString::fromUtf8(fileName), blendMode);
}

GTexture GTexture::subTexture(float u, float v, float w, float h) const
{
    if (isNull())
        return nullTexture();
    GTexture sub;
    sub.d = d;
    sub.c = new GTextureCoords;
    sub.c->setRect(u, v, w, h);
    sub.c->blendMode = c->blendMode;
    return sub;
}

void GTexture::setSmooth(bool smooth)
{
    if (isNull() || d->smooth == smooth)
        return;
    d->smooth = smooth;
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, d->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GPaintRecord::noteContentChange();
}

bool GTexture::isSmooth() const
{
    return d->smooth;
}

int GTexture::blendMode() const
{
    return c->blendMode;
}

const float *GTexture::coords() const
{
    return c->corners;
}

unsigned int GTexture::glName() const
{
    return d->name;
}

int GTexture::width() const
{
    return d->width;
}

int GTexture::height() const
{
    return d->height;
}

bool GTexture::isNull() const
{
    return d.data() == sharedEmptyRecord<GTextureData>();
}

bool GTexture::operator==(const GTexture &other) const
{
    return d == other.d && c == other.c;
}

void GTexture::setRenderTargetLevel(int level)
{
    g_renderTargetLevel = level;
}

int GTexture::renderTargetLevel()
{
    return g_renderTargetLevel;
}

bool isPowerOfTwo(int n)
{
    // In unsigned arithmetic, so that the most negative int (a single bit)
    // does not overflow on n - 1.
    const unsigned u = unsigned(n);
    return (u & (u - 1u)) == 0;
}

float hypotenuse(float a, float b)
{
    const long double x = a, y = b;
    return float(std::sqrt(x * x + y * y));
}
