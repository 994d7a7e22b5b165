/*
 * Renders widgets in a real window, grabs the frame as an image and measures where each solid
 * colour landed. The fixture builds a screen with a 640 x 480 view and waits until it is visible;
 * tests then place widgets in virtual units, call frame and compare boundsOf with expected pixels.
 * Flat fills without blending keep the colours exact, so a plain equality test finds them.
 */
#include "gbutton.h"
#include "gmessagebox.h"
#include "gpainter.h"
#include "gscreen.h"
#include "gstyle.h"
#include "gview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Solid fills in place of the game's look: dialogs red, buttons green.
class FillStyle : public GStyle
{
public:
    void draw(int kind, GWidget *w) override
    {
        GPainter p;
        p.setBlendMode(BlendOpaque);
        if (kind == Dialog)
            p.setColor(1, 0, 0, 1);
        else if (kind == Button)
            p.setColor(0, 1, 0, 1);
        else
            return;
        // The origin is the widget's own corner, so the fill covers exactly the widget wherever it
        // stands.
        p.fillRect(0, 0, w->width(), w->height());
    }
};

class FillWidget : public GWidget
{
public:
    FillWidget(GColor c, GWidget *parent, int flags = 0) : GWidget(parent, flags), color(c) {}
    GColor color;

protected:
    void paintEvent(QPaintEvent *) override
    {
        GPainter p;
        p.setBlendMode(BlendOpaque);
        p.setColor(color);
        p.fillRect(0, 0, width(), height());
    }
};

// Pixels are 6.25 virtual units across and down in a 640 x 480 window.
class Drawing : public testing::Test
{
protected:
    void SetUp() override
    {
        screen = std::make_unique<GScreen>(GScreen::WithView);
        // If this fails, GoogleTest skips the test body, so tests may use the view without
        // checking it.
        ASSERT_TRUE(screen->viewUsable);
        screen->setStyle(new FillStyle);
        screen->view->resize(640, 480);
        screen->view->show();
        QElapsedTimer t;
        t.start();
        // Showing a window is asynchronous; the wait ends after five seconds so that a missing
        // window cannot hang the run.
        while (!screen->view->isVisible() && t.elapsed() < 5000)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void TearDown() override { screen.reset(); }

    QImage frame()
    {
        const QImage img = screen->view->grabFrame(false).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(img.size(), QSize(640, 480));
        return img;
    }
    // The smallest rectangle holding every pixel of the colour.
    static QRect boundsOf(const QImage &img, QRgb colour)
    {
        // A null rectangle united with another gives the other, so a colour that is absent yields
        // a null result.
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    std::unique_ptr<GScreen> screen;
};

TEST_F(Drawing, ClippedChildIsCutOffByItsParent)
{
    GWidget *parent = new GWidget;
    // A child's position counts from this corner. The clipped child starts at 1000 + 500 = 1500,
    // pixel 240, and is cut at 2000, so its last pixel is 319.
    parent->setGeometry(1000, 1000, 1000, 1000);
    FillWidget *clipped = new FillWidget(GColor(0, 0, 1, 1), parent, GWidget::Clip);
    clipped->setGeometry(500, 500, 1000, 1000); // reaches 500 beyond the parent
    FillWidget *loose = new FillWidget(GColor(1, 1, 0, 1), parent);
    loose->setGeometry(-500, -500, 400, 400);
    parent->show();

    const QImage img = frame();
    // Virtual 1500..2000 on both axes: the parent's lower right quarter.
    EXPECT_EQ(boundsOf(img, qRgb(0, 0, 255)), QRect(QPoint(240, 240), QPoint(319, 319)));
    // Without the flag a child draws outside its parent: virtual 500..900.
    EXPECT_EQ(boundsOf(img, qRgb(255, 255, 0)), QRect(QPoint(80, 80), QPoint(143, 143)));
}

TEST_F(Drawing, MessageBoxLandsAtItsPixelRectangle)
{
    setMessageBoxButtonTexts();
    GMessageBox::showMessage("short", nullptr, nullptr, 3, 0, 0);
    const QImage img = frame();
    // The box spans virtual (1580, 1190)-(2419, 1809), its button (1730, 1490)-(2269, 1729).
    const QRect box = boundsOf(img, qRgb(255, 0, 0)) | boundsOf(img, qRgb(0, 255, 0));
    // A pixel is filled when its centre is covered. The left edge 1580 / 6.25 = 252.8 lies past
    // the centre of pixel 252, so 253 is first; the right edge 2420 / 6.25 = 387.2 makes 386 last.
    EXPECT_EQ(box, QRect(QPoint(253, 190), QPoint(386, 289)));
    EXPECT_EQ(boundsOf(img, qRgb(0, 255, 0)), QRect(QPoint(277, 238), QPoint(362, 276)));
}

}
