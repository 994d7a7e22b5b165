/*
 * Keeps recorded draws as a flat list of commands plus one pool of glyphs, so that they can be
 * compared, cut short and sent to OpenGL again. Each command carries its own matrix, colour, blend
 * mode and clip rectangle, and a text command also holds the index and count of its run in the
 * pool. Comparison works from the front: the count commonPrefix returns is the index of the first
 * differing command, which fits both prefix's length and replay's start. Replaying goes through
 * GPainter's send functions, and needs the recorded textures and display lists to exist still.
 */
#include "engine/graphics/gpaintrecord.h"

#include "engine/graphics/gpainter.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

// Padding bytes would hold arbitrary values and make equal commands compare as different, so a
// changed layout has to stop the build here.
static_assert(sizeof(GPaintCommand) == 62 * 4, "a paint command is compared byte for byte");

namespace {
quint64 g_contentGeneration = 0;
}

void GPaintRecord::clear()
{
    m_commands.clear();
    m_glyphs.clear();
}

void GPaintRecord::addText(GPaintCommand command, const QVector<GPaintGlyph> &glyphs)
{
    // Taken before the glyphs are appended: with 5 glyphs in the pool, a text of 3 gets first 5
    // and count 3.
    command.glyphFirst = m_glyphs.size();
    command.glyphCount = glyphs.size();
    m_glyphs += glyphs;
    m_commands.append(command);
}

bool GPaintRecord::sameCommand(int i, const GPaintRecord &other, int j) const
{
    GPaintCommand a = m_commands.at(i);
    GPaintCommand b = other.m_commands.at(j);
    // Where a text's glyphs stand in its record says nothing of what it draws.
    const int firstA = a.glyphFirst;
    const int firstB = b.glyphFirst;
    a.glyphFirst = b.glyphFirst = 0;
    if (std::memcmp(&a, &b, sizeof a) != 0)
        return false;
    if (a.kind != GPaintCommand::Text)
        return true;
    // One count serves both runs, since the byte comparison above has already found the counts
    // equal.
    for (int k = 0; k < a.glyphCount; ++k) {
        const GPaintGlyph &ga = m_glyphs.at(firstA + k);
        const GPaintGlyph &gb = other.m_glyphs.at(firstB + k);
        if (ga.list != gb.list || std::memcmp(&ga.advance, &gb.advance, sizeof ga.advance) != 0)
            return false;
    }
    return true;
}

int GPaintRecord::commonPrefix(const GPaintRecord &other) const
{
    const int n = std::min(size(), other.size());
    int i = 0;
    while (i < n && sameCommand(i, other, i))
        ++i;
    return i;
}

bool GPaintRecord::sameDraws(const GPaintRecord &other) const
{
    // The size test is needed because a shorter record can match the whole front of a longer one.
    // Two empty records are the same.
    return size() == other.size() && commonPrefix(other) == size();
}

GPaintRecord GPaintRecord::prefix(int n) const
{
    GPaintRecord r;
    n = std::max(0, std::min(n, size()));
    r.m_commands = m_commands.mid(0, n);
    int glyphs = 0;
    for (const GPaintCommand &c : r.m_commands)
        glyphs = std::max(glyphs, c.glyphFirst + c.glyphCount);
    // Cutting the pool only at its end keeps the copied glyphFirst indices valid. Texts at 0 to 4
    // and 5 to 7 need the first 8 glyphs.
    r.m_glyphs = m_glyphs.mid(0, glyphs);
    return r;
}

// Draws the commands from "from" up to but not including "to", with both ends clamped to the
// record.
void GPaintRecord::replay(int from, int to) const
{
    from = std::max(0, from);
    to = std::min(to, size());
    if (from >= to)
        return;
    // Making a painter ensures that painterState exists before it is read below.
    GPainter painter;
    Q_UNUSED(painter);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The clip planes are sent only when a draw needs other ones than the draw before it:
    // most of a frame is drawn unclipped.
    const GPaintCommand *clipSent = nullptr;
    for (int i = from; i < to; ++i) {
        const GPaintCommand &c = m_commands.at(i);
        if (c.kind == GPaintCommand::Clear) {
            float saved[4];
            glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
            glClearColor(c.color[0], c.color[1], c.color[2], c.color[3]);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(saved[0], saved[1], saved[2], saved[3]);
            // glClear heeds neither the modelview matrix nor the clip planes, so the clip tracking
            // stays as it was.
            continue;
        }
        const bool sameClip =
            clipSent && clipSent->clipOn == c.clipOn &&
            (!c.clipOn || (std::memcmp(clipSent->clip, c.clip, sizeof c.clip) == 0 &&
                           std::memcmp(clipSent->clipMatrix, c.clipMatrix, sizeof c.clipMatrix) == 0));
        if (!sameClip) {
            // OpenGL transforms a clip plane by the modelview matrix current when it is set, so
            // the clip's own matrix must be loaded before the draw's.
            glLoadMatrixf(c.clipMatrix);
            GPainter::sendClip(c.clipOn != 0, c.clip);
            clipSent = &c;
        }
        glLoadMatrixf(c.matrix);
        GPainter::sendColor(GColor(c.color[0], c.color[1], c.color[2], c.color[3]));
        GPainter::sendBlendMode(c.blendMode);
        switch (c.kind) {
        case GPaintCommand::Quad:
            GPainter::sendQuad(c.corners);
            break;
        case GPaintCommand::Texture:
            GPainter::sendTexture(c.corners, c.coords, c.texture);
            break;
        case GPaintCommand::Text:
            GPainter::sendGlyphs(c.texture, m_glyphs.constData() + c.glyphFirst, c.glyphCount);
            break;
        default:
            break;
        }
    }
    if (clipSent) {
        // Back to the clip rectangle the painter's callers have set.
        const GPainterState &s = *painterState;
        const float clip[4] = {s.left, s.right, s.top, s.bottom};
        glLoadMatrixf(s.clipMatrix);
        GPainter::sendClip(painter.isClipping(), clip);
    }
    glPopMatrix();
}

// Area in pixels of the upright box around the four projected corners, cut to the viewport; a
// rotated quad therefore counts for more than it covers. Clears and texts give 0.
double GPaintRecord::pixelArea(int i, const float projection[16], const QRectF &viewport) const
{
    const GPaintCommand &c = m_commands.at(i);
    if (c.kind != GPaintCommand::Quad && c.kind != GPaintCommand::Texture)
        return 0.0;
    double left = 0, right = 0, top = 0, bottom = 0;
    for (int k = 0; k < 4; ++k) {
        const double x = c.corners[2 * k];
        const double y = c.corners[2 * k + 1];
        // Eye, then clip coordinates; both matrices are column-major.
        double eye[4], clip[4];
        for (int r = 0; r < 4; ++r)
            eye[r] = c.matrix[r] * x + c.matrix[4 + r] * y + c.matrix[12 + r];
        for (int r = 0; r < 4; ++r)
            clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] +
                      projection[8 + r] * eye[2] + projection[12 + r] * eye[3];
        // A zero w would divide by zero. With w = 1, clip x = 0 and a viewport 640 wide from 0, px
        // is 320.
        const double w = clip[3] != 0.0 ? clip[3] : 1.0;
        const double px = viewport.x() + (clip[0] / w + 1.0) * 0.5 * viewport.width();
        const double py = viewport.y() + (clip[1] / w + 1.0) * 0.5 * viewport.height();
        if (k == 0) {
            left = right = px;
            top = bottom = py;
        } else {
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
    }
    const QRectF box = QRectF(QPointF(left, top), QPointF(right, bottom)) & viewport;
    return box.isEmpty() ? 0.0 : box.width() * box.height();
}

// Commands hold texture and display list names, not their contents, so comparing records cannot
// show that a picture changed under the same name. This counter is shared by all records.
void GPaintRecord::noteContentChange()
{
    ++g_contentGeneration;
}

quint64 GPaintRecord::contentGeneration()
{
    return g_contentGeneration;
}
