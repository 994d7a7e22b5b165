#ifndef DRAWHELPERS_H
#define DRAWHELPERS_H

#include "engine/graphics/gpainter.h"
#include "engine/graphics/gtexture.h"

#include <QChar>
#include <QRect>

// Small drawing helpers shared by the game style, the screens and the board drawing. All
// draw in the current modelview coordinates, in the painter's current colour.

// The eight-piece frame from the elements atlas around (x, y, w, h) with corner size c: the
// top-left and bottom-right corners are 1.8 c tall, the other two c; the sides run between
// them. No centre piece: what lies behind shows through.
void drawFrame(float x, float y, float w, float h, float corner);

// The texture over the rectangle; a negative w or h mirrors it. The painter's own member
// does the work.
inline void drawTextureRect(float x, float y, float w, float h, const GTexture &texture)
{
    GPainter().drawTextureRect(x, y, w, h, texture);
}

// The texture over a square of side 2 s centred on the current origin.
void drawCenteredSquare(float s, const GTexture &texture);

// One character placed in the rectangle by Qt alignment flags, in the painter's font and
// text format.
void drawCharInRect(const QRect &rect, const QChar *ch, int alignment);

// Rotation about the screen normal by an angle in radians.
void rotateRadians(float angle);

#endif
