/*
 * Draws one picture stretched over the whole virtual screen; the texture is held by reference, so
 * a derived screen may load it after this constructor has run.
 */
#include "screens/picturescreen.h"

#include "game/data/drawhelpers.h"
#include "engine/host/gmod.h"
#include "engine/graphics/gpainter.h"

PictureScreen::PictureScreen(const GTexture &picture) : GWidget(nullptr, 0), m_picture(picture)
{
    setGeometry(0, 0, int(GMod::screenWidth()), int(GMod::screenHeight()));
}

void PictureScreen::paintEvent(QPaintEvent *)
{
    GPainter p;
    p.setColor(1, 1, 1, 1);
    drawTextureRect(0, 0, width(), height(), m_picture);
}

bool PictureScreen::isOpaque() const
{
    return m_picture.isOpaque();
}
