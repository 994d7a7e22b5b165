#ifndef IMAGEBUTTON_H
#define IMAGEBUTTON_H

#include "engine/ui/gbutton.h"
#include "engine/graphics/gtexture.h"

// A sound-wired button that shows one picture, dimmed to half until it glows.
class ImageButton : public GButton
{
public:
    ImageButton(const GTexture &texture, GWidget *parent);
    ~ImageButton() override;

    GTexture texture;

protected:
    void paintEvent(QPaintEvent *e) override;
};

#endif
