// The game's look drawn for real: a dialog, buttons, a check button, a line edit and a slider
// with the generated elements atlas and font, read back from a 640 x 480 frame. The frame is
// kept as style_frame.png beside the test for a look by eye.
#include "game/data/assets.h"
#include "screens/gamestyle.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/gdialog.h"
#include "engine/ui/glabel.h"
#include "engine/ui/glineedit.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gslider.h"
#include "engine/ui/gview.h"
#include "tests/support/gamelook.h"
#include "tests/support/shownview.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

// 6.25 virtual units per pixel both ways in a 640 x 480 window.
QRect toPixels(const QRect &r)
{
    return QRect(QPoint(int(r.left() / 6.25), int(r.top() / 6.25)),
                 QPoint(int((r.right() + 1) / 6.25) - 1, int((r.bottom() + 1) / 6.25) - 1));
}

bool isDark(QRgb p, int limit = 12)
{
    return qRed(p) <= limit && qGreen(p) <= limit && qBlue(p) <= limit;
}

// The smallest rectangle holding every pixel of the area that is not dark.
QRect litBounds(const QImage &img, const QRect &area)
{
    QRect r;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!isDark(img.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

class StyleDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        screen.reset(openShownScreen());
        ASSERT_TRUE(screen->viewUsable);
        style = installGameLook(screen.get());
        ASSERT_FALSE(frameTopLeftTexture.isNull()) << "the atlas is in the resource tree";
    }
    void TearDown() override { screen.reset(); }

    template <class W> W *place(W *w, const QRect &r)
    {
        w->setGeometry(r);
        w->show();
        placed.append(r);
        return w;
    }

    QImage frame()
    {
        const QImage img = screen->view->grabFrame(false).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(img.size(), QSize(640, 480));
        return img;
    }

    std::unique_ptr<GScreen> screen;
    GameStyle *style = nullptr;
    QList<QRect> placed;
};

TEST_F(StyleDisplay, WidgetsDrawTheirFramesInsideThemselvesAndTheGlowGrowsThem)
{
    GDialog *dialog = place(new GDialog(0), QRect(200, 200, 1600, 1200));
    dialog->framed = 1;
    GLabel *caption = new GLabel("Options", dialog);
    caption->setGeometry(200, 200, 1200, 300);
    caption->setAlignment(Qt::AlignCenter);
    caption->setTextFormat(labelTextFormat);
    GButton *lit = place(new GButton("Play"), QRect(2200, 200, 1200, 300));
    GButton *unlit = place(new GButton("Back"), QRect(2200, 700, 1200, 300));
    // As high as the settings dialog's check button: the box ends before the text begins.
    GToggleButton *check = place(new GToggleButton("Sound"), QRect(2200, 1200, 1600, 200));
    check->setChecked(true);
    GLineEdit *edit = place(new GLineEdit, QRect(200, 1700, 1600, 300));
    edit->setText("Brimvale");
    GSlider *slider = place(new GSlider(0, 100, 70, false), QRect(2200, 1700, 1600, 300));
    slider->margin = 60;
    slider->borderWidth = 80;
    for (GWidget *w : QList<GWidget *>{lit, check, edit, slider})
        style->glowTable[w] = 1000;
    style->glowTable[unlit] = 0;

    const QImage img = frame();
    const QString path = QCoreApplication::applicationDirPath() + "/style_frame.png";
    ASSERT_TRUE(img.save(path)) << path.toStdString();

    // Nothing lands outside the widgets.
    int strays = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            bool inside = false;
            for (const QRect &r : placed)
                inside = inside || toPixels(r).adjusted(-1, -1, 1, 1).contains(x, y);
            if (!inside && !isDark(img.pixel(x, y)))
                ++strays;
        }
    EXPECT_EQ(strays, 0);

    // The frame's corners sit in the corners of the fully lit widgets: the lit area reaches
    // each edge of the widget's pixel rectangle.
    for (GWidget *w : QList<GWidget *>{dialog, lit, edit, slider}) {
        const QRect px = toPixels(w->geometry());
        const QRect bounds = litBounds(img, px.adjusted(-2, -2, 2, 2));
        SCOPED_TRACE(testing::Message() << "widget at " << px.x() << "," << px.y());
        EXPECT_LE(qAbs(bounds.left() - px.left()), 1);
        EXPECT_LE(qAbs(bounds.top() - px.top()), 1);
        EXPECT_LE(qAbs(bounds.right() - px.right()), 1);
        EXPECT_LE(qAbs(bounds.bottom() - px.bottom()), 1);
    }

    // The unlit button is drawn at 90 % about its centre, the lit one at full size.
    const QRect litBox = litBounds(img, toPixels(lit->geometry()));
    const QRect unlitBox = litBounds(img, toPixels(unlit->geometry()));
    EXPECT_NEAR(unlitBox.width(), litBox.width() * 0.9, 2.0);
    EXPECT_NEAR(unlitBox.center().x(), toPixels(unlit->geometry()).center().x(), 1.5);
    // and at half the brightness: compare the brightest text pixel of each (the frames'
    // corners overlap on a 300-high button, so their pixels are drawn twice).
    auto brightest = [&img](const QRect &area) {
        int best = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                best = qMax(best, qGray(img.pixel(x, y)));
        return best;
    };
    const int litText = brightest(toPixels(lit->geometry()).adjusted(24, 10, -24, -10));
    const int unlitText = brightest(toPixels(unlit->geometry()).adjusted(24, 10, -24, -10));
    EXPECT_NEAR(litText, 0.9 * 255, 8);
    EXPECT_NEAR(unlitText, 0.9 * 255 * 0.5, 8);

    // The dialog's panel: (0.3, 0.2, 0.2) at 0.8 over black, inset by 40 units (6 pixels).
    const QRect dpx = toPixels(dialog->geometry());
    const QRgb panel = img.pixel(dpx.center().x(), dpx.bottom() - 30);
    EXPECT_NEAR(qRed(panel), 61, 3);
    EXPECT_NEAR(qGreen(panel), 41, 3);
    EXPECT_NEAR(qBlue(panel), 41, 3);

    // The slider bar: white from the left margin to 70 % of the track, dark beyond it.
    const QRect spx = toPixels(slider->geometry());
    const int barY = spx.center().y();
    const int barEnd = int((2200 + 60 + (1600 - 120) * 0.7) / 6.25);
    EXPECT_GT(qGray(img.pixel(barEnd - 4, barY)), 240);
    EXPECT_LT(qGray(img.pixel(barEnd + 4, barY)), 20);
}

}
