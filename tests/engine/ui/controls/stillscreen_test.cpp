// A still screen sends nothing: a repaint whose frame is the picture the screen shows already
// is neither drawn nor swapped, and anything that changes that picture is sent in the frame
// it comes in, whole. The frames are the tick's repaints, made by hand on the test's clock;
// what the screen shows is read from the X window itself.
#include "engine/graphics/gfont.h"
#include "engine/graphics/gpainter.h"
#include "engine/graphics/gtexture.h"
#include "engine/graphics/gtextformat.h"
#include "engine/ui/glineedit.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gslider.h"
#include "engine/ui/gstyle.h"
#include "engine/ui/gview.h"
#include "tests/support/shownview.h"
#include "tests/support/timerpass.h"
#include "tests/support/waitfor.h"

#include <GL/gl.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Solid fills: a slider as a green bar as long as its value, a marked widget in its colour.
class BarStyle : public GStyle
{
public:
    void draw(int kind, GWidget *w) override
    {
        if (kind != Slider)
            return;
        auto *s = static_cast<GSlider *>(w);
        GPainter p;
        p.setBlendMode(BlendOpaque);
        p.setColor(0, 1, 0, 1);
        p.fillRect(0, 0, s->width() * (s->value - s->minimum) / (s->maximum - s->minimum),
                   s->height());
    }
};

// A widget that draws a picture, or a plain block in a colour that the test changes the way a
// glow changes a button's.
class Patch : public GWidget
{
public:
    using GWidget::GWidget;
    GTexture texture;
    GColor color{0, 0, 1, 1};

protected:
    void paintEvent(QPaintEvent *) override
    {
        GPainter p;
        p.setBlendMode(BlendOpaque);
        p.setColor(color);
        if (texture.isNull())
            p.fillRect(0, 0, width(), height());
        else
            p.drawTexture(0, 0, 0, height(), width(), height(), width(), 0, texture);
    }
};

// The pointer as a white square.
void squareCursor()
{
    GPainter p;
    p.setBlendMode(BlendOpaque);
    p.setColor(1, 1, 1, 1);
    p.fillRect(int(currentScreen->cursorX), int(currentScreen->cursorY), 100, 100);
}

// 16 x 16 texels in a checker of two colours: drawn large, smooth and sharp filtering differ.
std::vector<QRgb> checker(QRgb a, QRgb b)
{
    std::vector<QRgb> pixels(16 * 16);
    for (int i = 0; i < 16 * 16; ++i)
        pixels[i] = ((i % 16) + (i / 16)) % 2 ? a : b;
    return pixels;
}

GTexture checkerTexture(QRgb a, QRgb b)
{
    GTexture t;
    t.setPixels(checker(a, b).data(), 16, 16, BlendOpaque);
    t.setSmooth(false);
    return t;
}

class StillScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        screen.reset(openShownScreen());
        ASSERT_TRUE(screen->viewUsable);
        view = screen->view;
        screen->setClock([this] { return now; });
        screen->setStyle(new BarStyle);
        screen->defaultCursorDrawer = squareCursor;
        screen->currentCursorDrawer = squareCursor;

        GFont font;
        for (char c = 'a'; c <= 'z'; ++c)
            font.addGlyph(QChar(c), 1.0f, 0, 0, 0, 0);
        // A grey background over the whole window: what the still layer can hold.
        panel = new Patch;
        panel->color = GColor(0.25f, 0.25f, 0.25f, 1);
        panel->setGeometry(0, 0, 4000, 3000);
        edit = new GLineEdit(panel);
        edit->setFont(font);
        edit->setTextFormat(GTextFormat(100, 80, 0));
        edit->textColor = GColor(1, 0, 0, 1);
        edit->setGeometry(500, 300, 2000, 300);
        slider = new GSlider(0, 1000, 200, false, panel);
        slider->setGeometry(500, 1000, 3000, 200);
        patch = new Patch(panel);
        patch->setGeometry(500, 1500, 1000, 1000);
        panel->show();
        edit->setFocus();
        // The caret's pulse stands while the test's clock does: the screen can settle.
        settle();
    }
    void TearDown() override { screen.reset(); }

    // One repaint as the tick makes it.
    void tick() { view->updateGL(); }
    // Repaints until the picture on the screen is the frame: the first repaints after a change
    // may each differ (the still layer takes a few to hold the frame's beginning).
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            tick();
    }
    // What the X server shows of the window.
    QImage onScreen() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(view->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    QImage drawnDrawByDraw() const
    {
        return view->grabLastFrameDrawByDraw(false).convertToFormat(QImage::Format_RGB32);
    }
    // Sends the key to the view as the window does: press and release.
    void typeKey(int key, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view, &release);
    }

    std::unique_ptr<GScreen> screen;
    GView *view = nullptr;
    qint64 now = 0;
    Patch *panel = nullptr;
    GLineEdit *edit = nullptr;
    GSlider *slider = nullptr;
    Patch *patch = nullptr;
};

// Ten repaints of the same frame send nothing, and the screen keeps the frame's picture.
TEST_F(StillScreen, SendsNoFrameWhileNothingChangesAndKeepsThePicture)
{
    const quint64 sent = view->framesSent();
    const quint64 skipped = view->framesSkipped();
    for (int i = 0; i < 10; ++i)
        tick();
    EXPECT_EQ(view->framesSent(), sent);
    EXPECT_EQ(view->framesSkipped(), skipped + 10);
    EXPECT_EQ(onScreen(), drawnDrawByDraw()) << "the screen shows the frame as it stands";
}

// Each change is sent in the repaint it comes in, whole, and the repaints after it send
// nothing again.
TEST_F(StillScreen, SendsEachChangeInItsOwnFrame)
{
    struct Change
    {
        const char *what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"a glow: the block's colour", [&] { patch->color = GColor(0.5f, 0.5f, 1, 1); }},
        {"a typed letter", [&] { typeKey(Qt::Key_A, "a"); }},
        {"a slider moved by a held key",
         [&] {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
             slider->setFocus();
             QCoreApplication::sendEvent(view, &press);
             now += 50;
             fireTimers(slider);
             QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
             QCoreApplication::sendEvent(view, &release);
         }},
        {"the pointer moving the drawn cursor",
         [&] {
             QMouseEvent move(QEvent::MouseMove, QPointF(400, 50), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
             QCoreApplication::sendEvent(view, &move);
         }},
        {"a picture",
         [&] { patch->texture = checkerTexture(qRgb(255, 255, 0), qRgb(0, 0, 0)); }},
        {"a texture's filtering changed under its name",
         [&] { patch->texture.setSmooth(true); }},
        {"a texture's pixels changed under its name",
         [&] {
             // As when a name given up comes back for other pixels.
             glBindTexture(GL_TEXTURE_2D, patch->texture.glName());
             glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          checker(qRgb(255, 0, 255), qRgb(0, 255, 255)).data());
             GPaintRecord::noteContentChange();
         }},
    };
    const int sliderBefore = slider->value;
    for (const Change &c : changes) {
        settle();
        const QImage before = onScreen();
        const quint64 sent = view->framesSent();
        c.make();
        tick();
        EXPECT_EQ(view->framesSent(), sent + 1) << c.what << " is sent in its frame";
        const QImage shown = onScreen();
        EXPECT_NE(shown, before) << c.what << " shows";
        EXPECT_EQ(shown, drawnDrawByDraw()) << c.what << ": the whole frame is on the screen";
        tick();
        EXPECT_EQ(view->framesSent(), sent + 1) << "after " << c.what << " nothing changes";
    }
    EXPECT_GT(slider->value, sliderBefore);
    EXPECT_EQ(edit->text(), "a");
}

// A run of repaints that sent nothing, under a still layer holding the frame, leaves the
// screen with the frame as drawn draw by draw; so does the next change.
TEST_F(StillScreen, AfterSkippedFramesTheScreenIsTheFrameDrawnDrawByDraw)
{
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_EQ(onScreen(), drawnDrawByDraw());
    // The still layer holds the beginning of the frame when the cursor moves on it.
    for (int i = 0; i < 6; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(100 + 10 * i, 100), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        tick();
    }
    EXPECT_GT(view->lastFrame().fromLayer, 0);
    const quint64 sent = view->framesSent();
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_EQ(view->framesSent(), sent);
    EXPECT_EQ(onScreen(), drawnDrawByDraw());
}

// The toolkit asks for the window's pixels when another window has lain over it: the next
// repaint is drawn whole although its frame is the one sent last.
TEST_F(StillScreen, AnExposeDrawsAWholeFrame)
{
    // The real pointer may go from window to window meanwhile: no cursor is drawn to follow it.
    screen->cursorVisible = false;
    settle();
    QWidget cover;
    cover.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::magenta);
    cover.setPalette(palette);
    cover.setGeometry(view->geometry());
    cover.show();
    ASSERT_TRUE(waitFor([&] { return isShownAt(&cover, view->size()); }));
    QCoreApplication::processEvents();
    const quint64 sent = view->framesSent();
    cover.hide();
    // The expose is the toolkit's: it comes once the X server has sent it, as a repaint.
    ASSERT_TRUE(waitFor([&] { return view->framesSent() > sent; })) << "the expose drew nothing";
    tick();
    EXPECT_EQ(onScreen(), drawnDrawByDraw()) << "the window shows the whole frame again";
}

// A new window size is a new picture, drawn whole at the size, though the draws are the same.
TEST_F(StillScreen, AResizeDrawsAWholeFrame)
{
    const quint64 sent = view->framesSent();
    view->resize(800, 600);
    ASSERT_TRUE(waitFor([&] { return isShownAt(view, QSize(800, 600)); }));
    QCoreApplication::processEvents();
    tick();
    EXPECT_GT(view->framesSent(), sent);
    const QImage large = onScreen();
    EXPECT_EQ(large.size(), QSize(800, 600));
    EXPECT_EQ(large, drawnDrawByDraw());
}

// Asked for, a repaint of the frame on the screen draws and sends it (the low-performance
// check times such repaints).
TEST_F(StillScreen, AWholeFrameAskedForIsSent)
{
    const quint64 sent = view->framesSent();
    for (int i = 0; i < 5; ++i) {
        view->requestWholeFrame();
        tick();
    }
    EXPECT_EQ(view->framesSent(), sent + 5);
    tick();
    EXPECT_EQ(view->framesSent(), sent + 5);
}

} // namespace
