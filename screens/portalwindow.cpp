#include "screens/portalwindow.h"

#include "screens/gamestyle.h"
#include "game/data/drawhelpers.h"
#include "engine/graphics/gpainter.h"
#include "screens/firstuse.h"
#include "screens/mainwindow.h"
#include "screens/weblinks.h"

#include <GL/gl.h>

VentoraWindow *ventoraWindow = nullptr;
GTexture portalBackTexture, portalPartnerTexture, portalMoreGamesTexture;
GTexture portalPublisherTexture, portalScreenTexture;

ZoomImageButton::ZoomImageButton(const GTexture &texture, GWidget *parent)
    : ImageButton(texture, parent)
{
    // The pictures' outer edge is cut off: it bleeds when the picture is scaled.
    this->texture = texture.subTexture(0.02f, 0.02f, 0.96f, 0.96f);
}

ZoomImageButton::~ZoomImageButton() = default;

float ZoomImageButton::scaleForGlow(float glow)
{
    return 0.85f + 0.15f * glow;
}

void ZoomImageButton::paintEvent(QPaintEvent *)
{
    GPainter p;
    p.setColor(1, 1, 1, 1);
    const int w = width();
    const int h = height();
    const float s = scaleForGlow(GameStyle::glow(this));
    glTranslatef(float(w / 2), float(h / 2), 0);
    glScalef(s, s, 1);
    drawTextureRect(-(w / 2), -(h / 2), w, h, texture);
}

void ZoomImageButton::leaveEvent(QEvent *)
{
    // The pointer also "leaves" a picture of the portal after the portal has closed under it;
    // the focus then belongs to the screen that came up, not to the hidden portal.
    if (ventoraWindow && ventoraWindow->isVisible())
        ventoraWindow->setFocus(true);
}

namespace {

void loadPortalPictures()
{
    portalBackTexture.load(":/vn_backtomenu.jpg", BlendAlpha);
    portalPartnerTexture.load(":/vn_cindral.jpg", BlendAlpha);
    portalMoreGamesTexture.load(":/vn_moregames.jpg", BlendAlpha);
    portalPublisherTexture.load(":/vn_ventora.jpg", BlendAlpha);
    portalScreenTexture.load(":/vn_screen.jpg", BlendAlpha);
}

} // namespace

VentoraWindow::VentoraWindow() : PictureScreen(portalScreenTexture)
{
    ventoraWindow = this;
    loadPortalPictures();

    const PictureButton table[ButtonCount] = {
        {portalBackTexture, QRect(270, 2470, 930, 330), this, SLOT(back())},
        {portalPartnerTexture, QRect(2240, 790, 1330, 200), this, SLOT(cindral())},
        {portalMoreGamesTexture, QRect(2400, 1660, 1330, 1060), this, SLOT(ventora())},
        {portalPublisherTexture, QRect(120, 1740, 2130, 250), this, SLOT(ventora())},
    };
    addPictureButtons(table, m_buttons);
    // The screen itself holds the focus when it opens and whenever the pointer leaves a
    // picture; from there an arrow key or Tab lights the way back, so the keyboard is never
    // left with nothing to move to.
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab})
        setKeyTarget(key, m_buttons[BackButton]);
}

VentoraWindow::~VentoraWindow()
{
    forgetScreen(ventoraWindow, this);
}

void VentoraWindow::cindral()
{
    openWebPage(partnerPage());
}

void VentoraWindow::ventora()
{
    openWebPage(publisherPage());
}

void VentoraWindow::back()
{
    hide();
    showMainWindow();
    mainWindow->options();
}
