#ifndef PICTURESCREEN_H
#define PICTURESCREEN_H

#include "engine/graphics/gtexture.h"
#include "engine/ui/gwidget.h"

#include <QRect>

// One picture button of a screen's table: its picture, where it stands, and the slot its click
// runs (no receiver: the click only sounds).
struct PictureButton
{
    const GTexture &texture;
    QRect rect;
    QObject *receiver;
    const char *slot;
};

// A screen that covers the whole virtual screen with one picture (the main menu, the portal,
// the credits, the puzzle selection, the score window); its buttons and texts stand on it. The picture is the screen's own global
// texture, which the screen loads in its constructor.
class PictureScreen : public GWidget
{
public:
    explicit PictureScreen(const GTexture &picture);

protected:
    void paintEvent(QPaintEvent *e) override;
    // An opaque picture covers the whole screen, so the view need not clear beneath it.
    bool isOpaque() const override;

    // Makes the buttons of a table in its order, each of class Button (a picture button), and
    // wires each click to its slot.
    template <class Button, int N>
    void addPictureButtons(const PictureButton (&table)[N], Button *(&buttons)[N])
    {
        for (int i = 0; i < N; ++i) {
            Button *b = new Button(table[i].texture, this);
            b->setGeometry(table[i].rect);
            if (table[i].receiver)
                connect(b, SIGNAL(clicked()), table[i].receiver, table[i].slot);
            buttons[i] = b;
        }
    }

private:
    const GTexture &m_picture;
};

#endif
