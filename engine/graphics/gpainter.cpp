#include "engine/graphics/gpainter.h"

#include <GL/gl.h>

#include <cstring>

GPainterState *painterState = nullptr;

GPainter::GPainter()
{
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
    GPainterState &state = *painterState;
    state.color = color;
    if (state.colorSent && std::memcmp(state.sentColor.data(), color.data(), 4 * sizeof(float)) == 0)
        return;
    state.colorSent = true;
    state.sentColor = color;
    glShadeModel(GL_FLAT);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4fv(painterState->color.data());
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, painterState->color.data());
}

GColor GPainter::color() const
{
    return painterState->color;
}

void GPainter::setBlendMode(int mode)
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
    painterState->sentBlendMode = -1;
}

void GPainter::setClip(float x, float y, float w, float h)
{
    GPainterState &s = *painterState;
    s.left = x;
    s.right = x + w;
    s.top = y;
    s.bottom = y + h;
    if (s.left == -1.0f && s.right == -1.0f) {
        for (int i = 0; i < 4; ++i)
            glDisable(GL_CLIP_PLANE0 + i);
        return;
    }
    const GLdouble planes[4][4] = {
        {1, 0, 0, -GLdouble(s.left)},
        {-1, 0, 0, GLdouble(s.right)},
        {0, 1, 0, -GLdouble(s.top)},
        {0, -1, 0, GLdouble(s.bottom)},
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
    glDisable(GL_TEXTURE_2D);
    // A textured quad leaves the coordinate array on, pointing at its
    // caller's stack; an untextured draw must not read it.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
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
    setBlendMode(texture.blendMode());
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, texture.coords());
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
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, font.texture().glName());
    for (int i = 0; i < n; ++i) {
        const GGlyph *g = font.glyph(text[i]);
        if (!g)
            continue;
        glCallList(g->displayList);
        glTranslatef(g->advance, 0.0f, 0.0f);
    }
    glPopMatrix();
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
    return QPoint(int(x), int(y));
}
