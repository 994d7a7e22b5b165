/*
 * Draws coloured quads, textured quads and text through fixed-function OpenGL, or stores the same
 * draws in a record while one is set. Painters hold no data: colour, font, blend mode and clipping
 * live in the shared painterState, so what one painter sets the next one uses, and a painter must
 * exist before that state is read. A draw either becomes a command built by commandNow or goes to
 * a static send function, which GPaintRecord::replay calls as well. sendColor and sendBlendMode
 * skip values already in force, so other code that changes those settings has to be followed by
 * forgetSentState.
 */
#include "engine/graphics/gpainter.h"

#include "engine/graphics/gpaintrecord.h"

#include <GL/gl.h>

#include <cstring>

GPainterState *painterState = nullptr;

GPainter::GPainter()
{
    // Only the first painter makes the state, so constructing another one later does not reset
    // colour, font or clipping.
    if (!painterState) {
        painterState = new GPainterState;
        painterState->textFormat = defaultTextFormat();
    }
}

void GPainter::setColor(float r, float g, float b, float a)
{
    setColor(GColor(r, g, b, a));
}

void GPainter::setColor(const GColor &color)
{
    painterState->color = color;
    if (!painterState->record)
        sendColor(color);
}

void GPainter::sendColor(const GColor &color)
{
    GPainterState &state = *painterState;
    // Compared bit by bit, and only once a colour has been sent: before that sentColor says
    // nothing about OpenGL.
    if (state.colorSent && std::memcmp(state.sentColor.data(), color.data(), 4 * sizeof(float)) == 0)
        return;
    state.colorSent = true;
    state.sentColor = color;
    glShadeModel(GL_FLAT);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4fv(color.data());
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color.data());
}

GColor GPainter::color() const
{
    return painterState->color;
}

void GPainter::setBlendMode(int mode)
{
    if (mode < BlendOpaque || mode > BlendAdditive)
        return;
    painterState->blendMode = mode;
    if (!painterState->record)
        sendBlendMode(mode);
}

void GPainter::sendBlendMode(int mode)
{
    bool alphaTest = false;
    bool blend = false;
    GLenum source = GL_SRC_ALPHA;
    GLenum destination = GL_ONE_MINUS_SRC_ALPHA;
    switch (mode) {
    case BlendOpaque:
        break;
    case BlendCutOut:
        alphaTest = true;
        break;
    case BlendAlpha:
        blend = true;
        break;
    case BlendAlphaCut:
        alphaTest = true;
        blend = true;
        break;
    case BlendMultiply:
        blend = true;
        // Source times destination, plus nothing: a source of 0.5 over 0.4 leaves 0.2, and white
        // leaves the picture unchanged.
        source = GL_DST_COLOR;
        destination = GL_ZERO;
        break;
    case BlendAdditive:
        blend = true;
        destination = GL_ONE;
        break;
    default:
        return;
    }
    // This test follows the switch so that a mode outside the enum has already returned and cannot
    // end up in sentBlendMode.
    if (painterState->sentBlendMode == mode)
        return;
    painterState->sentBlendMode = mode;
    if (alphaTest)
        glEnable(GL_ALPHA_TEST);
    else
        glDisable(GL_ALPHA_TEST);
    if (blend)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    if (alphaTest)
        glAlphaFunc(GL_GREATER, 0.2f);
    if (blend)
        glBlendFunc(source, destination);
}

void GPainter::forgetSentState()
{
    if (!painterState)
        return;
    painterState->colorSent = false;
    // No valid mode equals -1, so the next sendBlendMode cannot take its early return.
    painterState->sentBlendMode = -1;
}

void GPainter::beginRecording(GPaintRecord *record)
{
    // Making a painter ensures that painterState exists before the record is attached. The record
    // is neither emptied nor owned here: new draws go after what it holds, and it must live until
    // endRecording.
    GPainter painter;
    Q_UNUSED(painter);
    painterState->record = record;
}

void GPainter::endRecording()
{
    if (painterState)
        painterState->record = nullptr;
}

namespace {

// A command carrying the painter's state at this moment: the next draw's matrix, colour,
// blend mode and clip rectangle.
GPaintCommand commandNow(GPaintCommand::Kind kind)
{
    const GPainterState &s = *painterState;
    // Fields not filled in keep their defaults, the clip fields too when clipping is off; leftover
    // values there would make two identical draws compare as different.
    GPaintCommand c;
    c.kind = kind;
    c.blendMode = s.blendMode;
    std::memcpy(c.color, s.color.data(), sizeof c.color);
    glGetFloatv(GL_MODELVIEW_MATRIX, c.matrix);
    if (!(s.left == -1.0f && s.right == -1.0f)) {
        c.clipOn = 1;
        const float clip[4] = {s.left, s.right, s.top, s.bottom};
        std::memcpy(c.clip, clip, sizeof c.clip);
        std::memcpy(c.clipMatrix, s.clipMatrix, sizeof c.clipMatrix);
    }
    return c;
}

} // namespace

void GPainter::clear()
{
    if (GPaintRecord *record = painterState->record) {
        GPaintCommand c;
        c.kind = GPaintCommand::Clear;
        glGetFloatv(GL_COLOR_CLEAR_VALUE, c.color);
        record->add(c);
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT);
}

void GPainter::setClip(float x, float y, float w, float h)
{
    GPainterState &s = *painterState;
    s.left = x;
    s.right = x + w;
    s.top = y;
    s.bottom = y + h;
    // Stored even while recording: commandNow copies this matrix beside the rectangle, and replay
    // loads it to put the planes back.
    glGetFloatv(GL_MODELVIEW_MATRIX, s.clipMatrix);
    if (s.record)
        return;
    const float clip[4] = {s.left, s.right, s.top, s.bottom};
    sendClip(isClipping(), clip);
}

void GPainter::sendClip(bool on, const float clip[4])
{
    if (!on) {
        for (int i = 0; i < 4; ++i)
            glDisable(GL_CLIP_PLANE0 + i);
        return;
    }
    // OpenGL keeps a point where a*x + b*y + c*z + d is not negative. With left = 10 the first
    // plane gives x - 10, so x = 12 (2) stays and x = 8 (-2) is cut.
    const GLdouble planes[4][4] = {
        {1, 0, 0, -GLdouble(clip[0])},
        {-1, 0, 0, GLdouble(clip[1])},
        {0, 1, 0, -GLdouble(clip[2])},
        {0, -1, 0, GLdouble(clip[3])},
    };
    for (int i = 0; i < 4; ++i) {
        glEnable(GL_CLIP_PLANE0 + i);
        glClipPlane(GL_CLIP_PLANE0 + i, planes[i]);
    }
}

void GPainter::pushClip()
{
    const GPainterState &s = *painterState;
    painterState->clipStack.prepend(GClipRect{s.left, s.right, s.top, s.bottom});
}

void GPainter::popClip()
{
    if (painterState->clipStack.isEmpty())
        return;
    const GClipRect r = painterState->clipStack.first();
    // Passing a width keeps the off state intact: -1 and -1 give x = -1, w = 0. The stack holds no
    // matrix, so the restored edges are taken in the modelview matrix current at the pop; push and
    // pop under the same one.
    setClip(r.left, r.top, r.right - r.left, r.bottom - r.top);
    painterState->clipStack.removeFirst();
}

bool GPainter::isClipping() const
{
    return !(painterState->left == -1.0f && painterState->right == -1.0f);
}

GClipRect GPainter::clipRect() const
{
    const GPainterState &s = *painterState;
    return GClipRect{s.left, s.right, s.top, s.bottom};
}

int GPainter::clipDepth() const
{
    return painterState->clipStack.size();
}

void GPainter::fillQuad(float x1, float y1, float x2, float y2,
                        float x3, float y3, float x4, float y4)
{
    const float corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    if (GPaintRecord *record = painterState->record) {
        GPaintCommand c = commandNow(GPaintCommand::Quad);
        std::memcpy(c.corners, corners, sizeof c.corners);
        record->add(c);
        return;
    }
    sendQuad(corners);
}

void GPainter::sendQuad(const float corners[8])
{
    glDisable(GL_TEXTURE_2D);
    // A textured quad leaves the coordinate array on, pointing at its
    // caller's stack; an untextured draw must not read it.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // The array is read during glDrawArrays, so a caller's local one will do. The vertex array has
    // to be enabled already, as only its pointer is set here.
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glDrawArrays(GL_QUADS, 0, 4);
}

void GPainter::fillRect(float x, float y, float w, float h)
{
    fillQuad(x, y, x, y + h, x + w, y + h, x + w, y);
}

void GPainter::fillRect(const QRectF &rect)
{
    fillRect(float(rect.x()), float(rect.y()), float(rect.width()), float(rect.height()));
}

void GPainter::drawTexture(float x1, float y1, float x2, float y2,
                           float x3, float y3, float x4, float y4, const GTexture &texture)
{
    const float corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    drawTexture(corners, texture);
}

void GPainter::drawTexture(const float corners[8], const GTexture &texture)
{
    if (texture.isNull())
        return;
    // Has to come before commandNow, which copies the blend mode into the command. The texture's
    // mode stays set afterwards, so a following fillQuad uses it too unless setBlendMode is
    // called.
    setBlendMode(texture.blendMode());
    if (GPaintRecord *record = painterState->record) {
        GPaintCommand c = commandNow(GPaintCommand::Texture);
        c.texture = texture.glName();
        std::memcpy(c.corners, corners, sizeof c.corners);
        std::memcpy(c.coords, texture.coords(), sizeof c.coords);
        record->add(c);
        return;
    }
    sendTexture(corners, texture.coords(), texture.glName());
}

void GPainter::sendTexture(const float corners[8], const float coords[8], unsigned int name)
{
    glBindTexture(GL_TEXTURE_2D, name);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    glDrawArrays(GL_QUADS, 0, 4);
}

void GPainter::drawTextureRect(const QRectF &rect, const GTexture &texture)
{
    drawTextureRect(float(rect.x()), float(rect.y()), float(rect.width()), float(rect.height()),
                    texture);
}

void GPainter::drawTextureRect(float x, float y, float w, float h, const GTexture &texture)
{
    drawTexture(x, y, x, y + h, x + w, y + h, x + w, y, texture);
}

GFont GPainter::font() const
{
    return painterState->font;
}

void GPainter::setFont(const GFont &font)
{
    painterState->font = font;
}

GTextFormat GPainter::textFormat() const
{
    return painterState->textFormat;
}

void GPainter::setTextFormat(const GTextFormat &format)
{
    painterState->textFormat = format;
}

void GPainter::setTextFormat(float width, float height, float slant)
{
    painterState->textFormat = GTextFormat(width, height, slant);
}

void GPainter::drawText(int x, int y, const QChar *text, int length)
{
    if (!text)
        return;
    const int n = GFont::lengthOf(text, length);
    const GFont &font = painterState->font;
    const GTextFormat &format = painterState->textFormat;
    glPushMatrix();
    glTranslatef(float(x), float(y), 0.0f);
    if (!format.isDefault()) {
        glCallList(format.displayList());
        glTranslatef(font.baseline() * format.slant(), 0.0f, 0.0f);
    }
    // One list for every text: a frame draws hundreds.
    static QVector<GPaintGlyph> glyphs;
    glyphs.clear();
    for (int i = 0; i < n; ++i) {
        // A character without a glyph is dropped and takes no room, since no advance is added for
        // it.
        if (const GGlyph *g = font.glyph(text[i]))
            glyphs.append(GPaintGlyph{g->displayList, g->advance});
    }
    if (GPaintRecord *record = painterState->record) {
        // The matrix is read after the translation and format list above, so the command holds the
        // text's starting matrix; the steps between glyphs are left to sendGlyphs at replay.
        GPaintCommand c = commandNow(GPaintCommand::Text);
        c.texture = font.texture().glName();
        record->addText(c, glyphs);
    } else {
        sendGlyphs(font.texture().glName(), glyphs.constData(), glyphs.size());
    }
    glPopMatrix();
}

void GPainter::sendGlyphs(unsigned int fontTexture, const GPaintGlyph *glyphs, int count)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    // The steps pile up in the modelview matrix and are not undone here: drawText pops them, and
    // replay loads a fresh matrix for the next draw.
    for (int i = 0; i < count; ++i) {
        glCallList(glyphs[i].list);
        glTranslatef(glyphs[i].advance, 0.0f, 0.0f);
    }
}

void GPainter::drawText(const QRectF &rect, const QChar *text, int alignment, int length)
{
    if (!text)
        return;
    const GTextFormat &format = painterState->textFormat;
    const double w = double(painterState->font.textWidth(text, length)) * format.width();
    const QPoint p = alignedPosition(rect, w, format.height(), alignment);
    drawText(p.x(), p.y(), text, length);
}

QPoint GPainter::alignedPosition(const QRectF &rect, double textWidth, double textHeight,
                                 int alignment)
{
    double x = rect.x();
    // The low five bits choose the horizontal place, the next three the vertical one. For a 60 by
    // 16 text in a rectangle at (10, 20) sized 100 by 40, alignment 0 gives (30, 32) and 0x42
    // gives (50, 44). A centred text wider than the rectangle sticks out equally on both sides.
    switch (alignment & 0x1f) {
    case 0:
    case 4:
        x = rect.x() + (rect.width() - textWidth) * 0.5;
        break;
    case 2:
        x = rect.x() + rect.width() - textWidth;
        break;
    default:   // left, and the combinations nothing uses
        break;
    }
    double y = rect.y();
    switch (alignment & 0xe0) {
    case 0:
    case 0x80:
        y = rect.y() + (rect.height() - textHeight) * 0.5;
        break;
    case 0x40:
        y = rect.y() + rect.height() - textHeight;
        break;
    default:
        break;
    }
    // The conversion cuts toward zero: 30.7 becomes 30 and -0.7 becomes 0.
    return QPoint(int(x), int(y));
}
