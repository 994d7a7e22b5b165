/*
 * Draws a picture stretched over the whole button and shows the focus glow as brightness alone:
 * glow 0 gives grey 0.5, glow 1 full colour, and alpha stays 1.
 */
#include "screens/imagebutton.h"

#include "screens/wiredbuttons.h"
#include "screens/gamestyle.h"
#include "engine/graphics/gpainter.h"

ImageButton::ImageButton(const GTexture &texture, GWidget *parent)
    : GButton(parent, 0), texture(texture)
{
    wireButtonSounds(this);
}

ImageButton::~ImageButton() = default;

void ImageButton::paintEvent(QPaintEvent *)
{
    const float g = GameStyle::glowAlpha(GameStyle::glow(this));
    const float w = float(width());
    const float h = float(height());
    GPainter p;
    p.setColor(g, g, g, 1.0f);
    p.drawTexture(0, 0, 0, h, w, h, w, 0, texture);
}
