#include "game/data/drawhelpers.h"

#include "game/data/assets.h"

#include <QRectF>

#include <GL/gl.h>

void drawFrame(float x, float y, float w, float h, float c)
{
    GPainter painter;
    const float tall = 1.8f * c;
    const float right = x + w;
    const float bottom = y + h;
    auto piece = [&painter](const GTexture &texture, float x1, float y1, float x2, float y2) {
        painter.drawTexture(x1, y1, x1, y2, x2, y2, x2, y1, texture);
    };
    // The tall corners sit top-left and bottom-right, so the frame is point-symmetric and
    // each side runs from the foot of its upper corner to the head of its lower one. Where a
    // frame is shorter than 2.8 c the corners overlap and the sides turn over; the later
    // pieces are drawn over the earlier ones.
    piece(frameTopLeftTexture, x, y, x + c, y + tall);
    piece(frameBottomLeftTexture, x, bottom - c, x + c, bottom);
    piece(frameBottomRightTexture, right - c, bottom - tall, right, bottom);
    piece(frameTopRightTexture, right - c, y, right, y + c);
    piece(frameTopTexture, x + c, y, right - c, y + c);
    piece(frameBottomTexture, x + c, bottom - c, right - c, bottom);
    piece(frameLeftTexture, x, y + tall, x + c, bottom - c);
    piece(frameRightTexture, right - c, y + c, right, bottom - tall);
}

void drawCenteredSquare(float s, const GTexture &texture)
{
    GPainter().drawTexture(-s, -s, -s, s, s, s, s, -s, texture);
}

void drawCharInRect(const QRect &rect, const QChar *ch, int alignment)
{
    GPainter().drawText(QRectF(rect.left(), rect.top(), rect.width(), rect.height()), ch,
                        alignment, 1);
}

void rotateRadians(float angle)
{
    glRotatef(angle * 57.29577951308232f, 0.0f, 0.0f, 1.0f);
}
