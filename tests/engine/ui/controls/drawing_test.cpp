#include "engine/ui/gbutton.h"
#include "engine/graphics/gfont.h"
#include "engine/ui/glineedit.h"
#include "engine/ui/gmessagebox.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gstyle.h"
#include "engine/graphics/gtextformat.h"
#include "engine/ui/gview.h"
#include "tests/support/shownview.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Solid fills in place of the game's look: dialogs red, buttons green; when asked, a line
// edit's frame as a blue block over its left half.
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
        else if (kind == LineEdit && lineEditFrames) {
            p.setColor(0, 0, 1, 1);
            p.fillRect(0, 0, w->width() / 2, w->height());
            return;
        } else
            return;
        p.fillRect(0, 0, w->width(), w->height());
    }
    bool lineEditFrames = false;
};

// Pixels are 6.25 virtual units across and down in a 640 x 480 window.
class Drawing : public testing::Test
{
protected:
    void SetUp() override
    {
        screen.reset(openShownScreen());
        ASSERT_TRUE(screen->viewUsable);
        style = new FillStyle;
        screen->setStyle(style);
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
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    std::unique_ptr<GScreen> screen;
    FillStyle *style = nullptr;
};

TEST_F(Drawing, MessageBoxLandsAtItsPixelRectangle)
{
    setMessageBoxButtonTexts();
    GMessageBox::showMessage("short", nullptr, nullptr, 3, 0, 0);
    const QImage img = frame();
    // The box spans virtual (1580, 1190)-(2419, 1809), its button (1730, 1490)-(2269, 1729).
    const QRect box = boundsOf(img, qRgb(255, 0, 0)) | boundsOf(img, qRgb(0, 255, 0));
    EXPECT_EQ(box, QRect(QPoint(253, 190), QPoint(386, 289)));
    EXPECT_EQ(boundsOf(img, qRgb(0, 255, 0)), QRect(QPoint(277, 238), QPoint(362, 276)));
}

// A top-level whose paint handler draws nothing, claiming to cover itself or not: what the
// frame shows in its place is what the clear left there, or the picture before.
class Backdrop : public GWidget
{
public:
    explicit Backdrop(bool opaque) : m_opaque(opaque) {}
    bool isOpaque() const override { return m_opaque; }

private:
    bool m_opaque;
};

TEST_F(Drawing, TheScreenIsClearedUnlessAnOpaquePictureCoversItFromTheBottom)
{
    const struct
    {
        const char *what;
        bool opaque;
        QRect rect;
        bool hidden;
        bool somethingBeneath;
        bool cleared;
    } cases[] = {
        {"an opaque full-screen widget at the bottom", true, QRect(0, 0, 4000, 3000), false, false, false},
        {"an opaque widget a row short of the screen", true, QRect(0, 0, 4000, 2999), false, false, true},
        {"a full-screen widget that lets through", false, QRect(0, 0, 4000, 3000), false, false, true},
        {"a hidden opaque widget", true, QRect(0, 0, 4000, 3000), true, false, true},
        {"an opaque one above a widget that lets through", true, QRect(0, 0, 4000, 3000), false, true, true},
    };
    for (const auto &c : cases) {
        std::unique_ptr<Backdrop> beneath(c.somethingBeneath ? new Backdrop(false) : nullptr);
        if (beneath) {
            beneath->setGeometry(0, 0, 100, 100);
            beneath->show();
        }
        std::unique_ptr<Backdrop> w(new Backdrop(c.opaque));
        w->setGeometry(c.rect);
        if (!c.hidden)
            w->show();
        // The picture of the frame before: red everywhere.
        screen->view->makeCurrent();
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        const QRgb centre = frame().pixel(320, 240) & 0xffffff;
        EXPECT_EQ(centre, c.cleared ? 0u : 0xff0000u) << c.what;
    }
}

// Glyphs of a font without a texture draw as solid quads in the text colour, so the text's
// place shows as a red block; the caret, white at the start of its pulse, stands on it.
class LineEditDrawing : public Drawing
{
protected:
    void SetUp() override
    {
        Drawing::SetUp();
        screen->setClock([this] { return now; });
        GFont font;
        for (char c = 'a'; c <= 'z'; ++c)
            font.addGlyph(QChar(c), 1.0f, 0, 0, 0, 0);
        font.addGlyph(QChar('*'), 1.0f, 0, 0, 0, 0);
        panel = new GWidget;
        panel->setGeometry(0, 0, 4000, 3000);
        edit = new GLineEdit(panel);
        edit->setFont(font);
        edit->setTextFormat(GTextFormat(100, 80, 0));
        edit->borderWidth = 100;
        edit->textColor = GColor(1, 0, 0, 1);
        edit->setGeometry(1000, 1000, 2000, 300); // text line at y 1110..1189
        panel->show();
        ASSERT_TRUE(edit->hasFocus());
    }
    qint64 now = 0;
    GWidget *panel = nullptr;
    GLineEdit *edit = nullptr;
};

TEST_F(LineEditDrawing, TextStartsInsideTheBorderAndTheCaretFollowsIt)
{
    edit->setText("abcd");
    edit->setCursorPosition(4);
    const QImage img = frame();
    // Text from x 1100, rows y 1110..1189; the caret at x 1495..1504, y 1125..1174.
    const QRect red = boundsOf(img, qRgb(255, 0, 0));
    EXPECT_EQ(red.left(), 176);
    EXPECT_EQ(red.top(), 178);
    EXPECT_EQ(red.bottom(), 189);
    const QRect white = boundsOf(img, qRgb(255, 255, 255));
    EXPECT_EQ(white, QRect(QPoint(239, 180), QPoint(240, 187)));

    GScreen::clearFocus();
    EXPECT_TRUE(boundsOf(frame(), qRgb(255, 255, 255)).isNull()) << "no caret without the focus";
    // Disabling drops the focus; a disabled field may still be given it, and shows no caret.
    edit->setEnabled(false);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    ASSERT_FALSE(edit->isEnabled());
    const QImage disabled = frame();
    EXPECT_TRUE(boundsOf(disabled, qRgb(255, 255, 255)).isNull()) << "no caret while disabled";
    EXPECT_EQ(boundsOf(disabled, qRgb(255, 0, 0)), red) << "the text stays";
}

// The field draws its text and caret first; the style's frame then lies over them. Without
// echo only the frame is drawn.
TEST_F(LineEditDrawing, DrawsItselfThenHandsTheFrameToTheStyle)
{
    style->lineEditFrames = true;
    edit->setText("abcdefghijklmnop"); // x 1100 to 2700, across the frame's edge at x 2000
    edit->setCursorPosition(16);
    const QImage img = frame();
    const QRect frameBlock(QPoint(160, 160), QPoint(319, 207)); // x 1000..1999, y 1000..1299
    EXPECT_EQ(boundsOf(img, qRgb(0, 0, 255)), frameBlock);
    const QRect red = boundsOf(img, qRgb(255, 0, 0));
    EXPECT_EQ(red.left(), 320) << "the text left of the frame's edge lies under the frame";
    EXPECT_EQ(red.right(), 431);
    EXPECT_FALSE(boundsOf(img, qRgb(255, 255, 255)).isNull()) << "the caret at the end";

    edit->setEchoMode(GLineEditModel::NoEcho);
    EXPECT_EQ(boundsOf(frame(), qRgb(0, 0, 255)), frameBlock);
    // With no frame from the style, not a pixel of the field is left.
    style->lineEditFrames = false;
    const QImage none = frame();
    EXPECT_TRUE(boundsOf(none, qRgb(255, 0, 0)).isNull()) << "no text, no stars";
    EXPECT_TRUE(boundsOf(none, qRgb(255, 255, 255)).isNull()) << "no caret";
    EXPECT_EQ(boundsOf(none, qRgb(0, 0, 0)), QRect(0, 0, 640, 480));
}

// The caret pulse starts white again whenever the field gets the focus or a key.
TEST_F(LineEditDrawing, CaretRestartsWhiteOnFocusAndOnKeys)
{
    edit->setText("abcd");
    edit->setCursorPosition(4);
    const QRect caret(QPoint(239, 180), QPoint(240, 187));
    now = 800;
    EXPECT_TRUE(boundsOf(frame(), qRgb(255, 255, 255)).isNull()) << "black half way";

    GScreen::clearFocus();
    edit->setFocus();
    EXPECT_EQ(boundsOf(frame(), qRgb(255, 255, 255)), caret);

    now += 800;
    EXPECT_TRUE(boundsOf(frame(), qRgb(255, 255, 255)).isNull());
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    screen->keyPress(end);
    EXPECT_EQ(boundsOf(frame(), qRgb(255, 255, 255)), caret);
}

TEST_F(LineEditDrawing, LongTextIsClippedFiveUnitsIntoTheBorder)
{
    edit->setText(QString(30, QChar('a')));
    edit->setCursorPosition(30); // scrolled so that the end meets the inner right edge, x 2900
    now = 800;                   // the caret is black now
    const QImage img = frame();
    const QRect red = boundsOf(img, qRgb(255, 0, 0));
    EXPECT_EQ(red.left(), 175);  // the clip starts at x 1095
    EXPECT_EQ(red.right(), 463); // the text ends at x 2900
}

}


// The view records its frames' draws; once a frame is out, a draw of anyone else's (a test's,
// a splash drawn by hand) reaches OpenGL straight away again.
TEST_F(Drawing, AfterAFrameThePainterDrawsStraightAway)
{
    frame();
    screen->view->makeCurrent();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GPainter p;
    p.setBlendMode(BlendOpaque);
    p.setColor(0, 0, 1, 1);
    p.fillRect(0, 0, 4000, 3000);
    glFinish();
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(320, 240, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 255) << "the blue fill was drawn";
    EXPECT_EQ(pixel[0], 0);
}
