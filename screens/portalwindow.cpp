#include "portalwindow.h"

#include "gamestyle.h"
#include "gmod.h"
#include "gpainter.h"
#include "mainwindow.h"
#include "weblinks.h"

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
    const float x1 = float(-(w / 2)), y1 = float(-(h / 2));
    const float x2 = x1 + float(w), y2 = y1 + float(h);
    p.drawTexture(x1, y1, x1, y2, x2, y2, x2, y1, texture);
}

void ZoomImageButton::leaveEvent(QEvent *)
{
    if (ventoraWindow)
        ventoraWindow->setFocus(true);
}

VentoraWindow::VentoraWindow() : GWidget(nullptr, 0)
{
    ventoraWindow = this;
    setGeometry(0, 0, int(GMod::screenWidth()), int(GMod::screenHeight()));
    portalBackTexture.load(":/vn_backtomenu.jpg", BlendAlpha);
    portalPartnerTexture.load(":/vn_cindral.jpg", BlendAlpha);
    portalMoreGamesTexture.load(":/vn_moregames.jpg", BlendAlpha);
    portalPublisherTexture.load(":/vn_ventora.jpg", BlendAlpha);
    portalScreenTexture.load(":/vn_screen.jpg", BlendAlpha);

    struct Spec
    {
        const GTexture &texture;
        QRect rect;
        const char *slot;
    };
    const Spec specs[ButtonCount] = {
        {portalBackTexture, QRect(270, 2470, 930, 330), SLOT(back())},
        {portalPartnerTexture, QRect(2240, 790, 1330, 200), SLOT(cindral())},
        {portalMoreGamesTexture, QRect(2400, 1660, 1330, 1060), SLOT(ventora())},
        {portalPublisherTexture, QRect(120, 1740, 2130, 250), SLOT(ventora())},
    };
    for (int i = 0; i < ButtonCount; ++i) {
        ZoomImageButton *b = new ZoomImageButton(specs[i].texture, this);
        b->setGeometry(specs[i].rect);
        connect(b, SIGNAL(clicked()), this, specs[i].slot);
        m_buttons[i] = b;
    }
}

VentoraWindow::~VentoraWindow()
{
    // The screen state deletes its top-levels when the module ends; nothing may reach this
    // one through the global afterwards.
    if (ventoraWindow == this)
        ventoraWindow = nullptr;
}

void VentoraWindow::paintEvent(QPaintEvent *)
{
    GPainter p;
    p.setColor(1, 1, 1, 1);
    const float w = float(width());
    const float h = float(height());
    p.drawTexture(0, 0, 0, h, w, h, w, 0, portalScreenTexture);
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
