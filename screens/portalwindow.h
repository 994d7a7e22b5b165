#ifndef PORTALWINDOW_H
#define PORTALWINDOW_H

#include "engine/graphics/gtexture.h"
#include "engine/ui/gwidget.h"
#include "screens/imagebutton.h"
#include "screens/picturescreen.h"

// A picture button that shows its picture at 85 % and grows to full size as it glows; it is
// never greyed. Leaving it with the mouse hands the focus back to the portal screen, so the
// picture shrinks again.
class ZoomImageButton : public ImageButton
{
public:
    ZoomImageButton(const GTexture &texture, GWidget *parent);
    ~ZoomImageButton() override;

    // The share of the button the picture fills at a glow from 0 to 1.
    static float scaleForGlow(float glow);

protected:
    void paintEvent(QPaintEvent *e) override;
    void leaveEvent(QEvent *e) override;
};

// The publisher's portal: a full-screen picture with links to the publisher's and the
// partner's web sites and a way back to the options.
class VentoraWindow : public PictureScreen
{
    Q_OBJECT

public:
    VentoraWindow();
    ~VentoraWindow() override;

    enum Button { BackButton, PartnerButton, MoreGamesButton, PublisherButton, ButtonCount };
    ZoomImageButton *button(Button which) const { return m_buttons[which]; }

public slots:
    void cindral();
    void ventora();
    void back();

private:
    ZoomImageButton *m_buttons[ButtonCount] = {};
};

extern VentoraWindow *ventoraWindow;
extern GTexture portalBackTexture, portalPartnerTexture, portalMoreGamesTexture;
extern GTexture portalPublisherTexture, portalScreenTexture;

#endif
