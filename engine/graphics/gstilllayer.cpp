#include "engine/graphics/gstilllayer.h"

#include "engine/graphics/gglcontext.h"
#include "engine/graphics/gpainter.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace {

bool g_enabled = true;

constexpr int kShortestWait = 8;
constexpr int kLongestWait = 256;
// A picture kept this long has paid for itself: the next one may be made at once.
constexpr int kKeptFrames = 120;

int powerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace

GStillLayer::GStillLayer() : m_context(new GGLContextTag) {}

GStillLayer::~GStillLayer()
{
    if (m_texture && m_context->canDelete())
        glDeleteTextures(1, &m_texture);
}

void GStillLayer::setEnabled(bool enabled)
{
    g_enabled = enabled;
}

bool GStillLayer::isEnabled()
{
    return g_enabled;
}

void GStillLayer::drop()
{
    m_holding = false;
    m_held.clear();
}

void GStillLayer::present(const GPaintRecord &frame)
{
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    present(frame, QRect(v[0], v[1], v[2], v[3]), projection);
}

void GStillLayer::present(const GPaintRecord &frame, const QRect &viewport,
                          const float projection[16])
{
    const int n = frame.size();
    m_report = FrameReport();
    m_report.commands = n;
    if (!g_enabled) {
        // The picture and what the frames had in common stay for when the layer is back.
        frame.replay(0, n);
        return;
    }

    if (m_holding &&
        (m_generation != GPaintRecord::contentGeneration() || viewport != m_viewport ||
         std::memcmp(projection, m_projection, sizeof m_projection) != 0 || !m_context->canDelete()))
        drop();
    int from = 0;
    if (m_holding) {
        const int held = m_held.size();
        bool same = held <= n;
        for (int i = 0; same && i < held; ++i)
            same = frame.sameCommand(i, m_held, i);
        if (same) {
            drawPicture();
            from = held;
        } else {
            if (m_sinceMade < kKeptFrames)
                m_wait = std::min(std::max(2 * m_wait, kShortestWait), kLongestWait);
            drop();
        }
    }
    if (m_sinceMade >= kKeptFrames)
        m_wait = 0;

    // What the last three frames began with alike: a beginning that changes every other frame
    // is not worth a picture every other frame.
    const int common = frame.commonPrefix(m_previous);
    const int stable = std::min(common, m_lastCommon);
    m_lastCommon = common;
    m_previous = frame;
    ++m_sinceMade;

    const bool make = stable > from && m_sinceMade > m_wait &&
                      viewport.width() > 0 && viewport.height() > 0 &&
                      worthHolding(frame, m_holding ? from : 0, stable, projection, viewport);
    if (!make) {
        frame.replay(from, n);
        m_report.fromLayer = from;
        return;
    }
    frame.replay(from, stable);
    // Errors of earlier calls must not be taken for the copy's. (Bounded: a lost context may
    // report its loss again and again.)
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (makePicture(viewport.width(), viewport.height())) {
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport.x(), viewport.y(), viewport.width(),
                            viewport.height());
    }
    // A copy the driver refused leaves nothing worth putting back.
    if (m_texture && glGetError() == GL_NO_ERROR) {
        m_held = frame.prefix(stable);
        m_holding = true;
        m_generation = GPaintRecord::contentGeneration();
        m_viewport = viewport;
        std::memcpy(m_projection, projection, sizeof m_projection);
        m_sinceMade = 0;
        m_report.made = true;
    } else {
        drop();
    }
    frame.replay(stable, n);
    m_report.fromLayer = from;
}

bool GStillLayer::worthHolding(const GPaintRecord &frame, int from, int to,
                               const float projection[16], const QRectF &viewport) const
{
    double area = 0.0;
    for (int i = from; i < to; ++i)
        area += frame.pixelArea(i, projection, viewport);
    // The picture itself costs one window of pixels; a new one is only worth it where it saves
    // at least that much. Adding to a picture held already costs no more than what it adds.
    if (from > 0)
        return area > 0.0;
    // (Less a trifle: a window-filling quad's corners come back through float matrices.)
    return area >= 0.999 * viewport.width() * viewport.height();
}

bool GStillLayer::makePicture(int pictureWidth, int pictureHeight)
{
    const int w = powerOfTwoAtLeast(pictureWidth);
    const int h = powerOfTwoAtLeast(pictureHeight);
    if (m_texture && m_context->canDelete() && w == m_textureWidth && h == m_textureHeight)
        return true;
    if (m_texture && m_context->canDelete())
        glDeleteTextures(1, &m_texture);
    m_texture = 0;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (w > largest || h > largest)
        return false;
    m_context.reset(new GGLContextTag);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Put back one texel a pixel: nothing to filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &m_texture);
        m_texture = 0;
        return false;
    }
    m_textureWidth = w;
    m_textureHeight = h;
    return true;
}

void GStillLayer::drawPicture() const
{
    const float w = float(m_viewport.width());
    const float h = float(m_viewport.height());
    // Window pixels, bottom up as the copy took them: each pixel's centre samples its texel's.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const float clipOff[4] = {-1.0f, -1.0f, 0.0f, 0.0f};
    GPainter::sendClip(false, clipOff);
    GPainter::sendBlendMode(BlendOpaque);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const float u = w / float(m_textureWidth);
    const float v = h / float(m_textureHeight);
    const float corners[8] = {0, 0, 0, h, w, h, w, 0};
    const float coords[8] = {0, 0, 0, v, u, v, u, 0};
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    glDrawArrays(GL_QUADS, 0, 4);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
