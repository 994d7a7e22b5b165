#include "engine/host/app.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "tests/engine/host/testmodule.h"
#include "tests/engine/support/probewidget.h"
#include "tests/engine/video/fakedisplay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGLWidget>
#include <QMouseEvent>

#include <functional>

// These move the X server's one pointer, which every window on the server shares: they run
// with no other test beside them.
namespace {

class PointerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestModule::onConstruct = nullptr;
        TestModule::nextScript = nullptr;
    }
    void TearDown() override { delete currentScreen; }
    static int run(TestModule::Script script)
    {
        TestModule::nextScript = std::move(script);
        return startApp(0, nullptr, createTestModule);
    }
};

} // namespace

// The tick finds the widget under the pointer where the view's own mouse tracking last saw
// the pointer, not by asking the X server: a move the view was handed counts at once, and a
// pointer that left the window is over nothing.
TEST_F(PointerTest, HoverFollowsTheViewsMouseTrackingAndEndsOutsideTheWindow)
{
    QStringList log;
    GWidget *left = nullptr, *right = nullptr;  // gone with the module: compared only
    TestModule::onConstruct = [&](TestModule *) {
        left = new ProbeWidget("L", &log);
        left->setGeometry(QRect(0, 0, 2000, 3000));
        left->show();
        right = new ProbeWidget("R", &log);
        right->setGeometry(QRect(2000, 0, 2000, 3000));
        right->show();
    };
    enum Stage { Start, OverLeft, MovedRight, Outside, Done };
    Stage stage = Start;
    GWidget *afterPointer = nullptr, *afterMove = nullptr, *afterLeaving = nullptr;
    int since = 0;
    run([&](TestModule *m, int tick) {
        QWidget *view = m->view();
        GWidget *hover = currentScreen->hoverWidget;
        switch (stage) {
        case Start:
            if (!m->readyTick || tick <= m->readyTick)
                return;
            QCursor::setPos(view->mapToGlobal(QPoint(100, 240)));
            stage = OverLeft;
            since = tick;
            return;
        case OverLeft:
            // The X server moves the pointer in its own time.
            if (hover != left && tick - since < 300)
                return;
            afterPointer = hover;
            {
                // The view is handed a move over the right half; the pointer itself stays.
                QMouseEvent move(QEvent::MouseMove, QPointF(500, 240), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QCoreApplication::sendEvent(view, &move);
            }
            stage = MovedRight;
            return;
        case MovedRight:
            afterMove = hover;
            QCursor::setPos(view->mapToGlobal(QPoint(-50, 240)));
            stage = Outside;
            since = tick;
            return;
        case Outside:
            if (hover && tick - since < 300)
                return;
            afterLeaving = hover;
            stage = Done;
            m->quit();
            return;
        case Done:
            return;
        }
    });
    EXPECT_EQ(afterPointer, left);
    EXPECT_EQ(afterMove, right) << "the tick asked the X server where the pointer is";
    EXPECT_EQ(stage, Done);
    EXPECT_EQ(afterLeaving, nullptr);
}

namespace {

// Where the cursor drawer was asked to draw the cursor, frame by frame.
int cursorsDrawn = 0;
QPointF cursorDrawnAt;

void noteCursor()
{
    ++cursorsDrawn;
    cursorDrawnAt = QPointF(GMod::cursorX(), GMod::cursorY());
}

// Whether the view has seen the pointer move to a pixel of the window.
bool seen(GView *view, const QPoint &pixel)
{
    const QPointF p = view->toVirtual(QPointF(pixel));
    return currentScreen->currentCursorDrawer && currentScreen->cursorX == float(p.x())
           && currentScreen->cursorY == float(p.y());
}

// The cell of a 20 x 20 grid over the virtual screen that a point lies in.
int cellAt(const QPointF &p)
{
    return int(p.y() / 150) * 20 + int(p.x() / 200);
}

} // namespace

// The pointer stays where it is while the window changes under it: a resize, another mode
// chosen in the settings, Alt+Enter's switch to full screen. The first frame drawn in the
// changed window has the cursor under the pointer, and the widget under it hovered, not where
// the pointer was over the old window.
TEST_F(PointerTest, TheCursorIsUnderThePointerInTheFirstFrameAfterTheWindowChanges)
{
    struct Case
    {
        const char *what;
        bool fullscreen; // at the start
        std::function<void(TestModule *)> change;
    };
    const auto altEnter = [](TestModule *m) { m->changeFullscreen(); };
    const Case cases[] = {
        {"a resize", false, [](TestModule *m) { m->view()->resize(1000, 700); }},
        {"another mode in the settings", false,
         [](TestModule *m) {
             m->setVideoMode(800, 600, 1, -1);
             m->restartVideo();
         }},
        {"Alt+Enter from a window", false, altEnter},
        {"Alt+Enter from full screen", true, altEnter},
    };
    // A desktop of the X server's size whose modes the full screen can take; the window keeps
    // its own size there, in the corner.
    FakeDisplay display;
    display.add(640, 480, 32, 60);
    display.add(800, 600, 32, 60);
    // The display layer, and the pointer where the tests after this one find it.
    const struct Restore
    {
        GDisplay *layer;
        QPoint pointer;
        ~Restore()
        {
            setDisplayLayer(layer);
            QCursor::setPos(pointer);
        }
    } restore{setDisplayLayer(&display), QCursor::pos()};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QVector<GWidget *> cells; // gone with the module: compared only
        TestModule::onConstruct = [&](TestModule *m) {
            m->setFullscreen(c.fullscreen);
            m->setCursorDrawer(noteCursor);
            GWidget *grid = new GWidget;
            grid->setGeometry(QRect(0, 0, 4000, 3000));
            for (int i = 0; i < 400; ++i) {
                auto *cell = new ProbeWidget(QString::number(i), nullptr, grid);
                cell->setGeometry(QRect(i % 20 * 200, i / 20 * 150, 200, 150));
                cells.append(cell);
            }
            grid->show();
        };
        enum Stage { Start, Entering, Pointed, Changed, Done };
        Stage stage = Start;
        QRect before;
        int since = 0, drawnBefore = 0;
        QPointF pointer, drawn;
        GWidget *hovered = nullptr, *hoveredBefore = nullptr;
        run([&](TestModule *m, int tick) {
            auto *view = static_cast<GView *>(m->view());
            switch (stage) {
            case Start:
                if (!m->readyTick || tick <= m->readyTick)
                    return;
                // First elsewhere in the window: the toolkit drops a move to the very place it
                // last saw the pointer at, where the last case may have left it.
                QCursor::setPos(view->mapToGlobal(QPoint(100, 100)));
                stage = Entering;
                since = tick;
                return;
            case Entering:
                // The X server moves the pointer in its own time.
                if (!seen(view, QPoint(100, 100)) && tick - since < 300)
                    return;
                QCursor::setPos(view->mapToGlobal(QPoint(200, 160)));
                stage = Pointed;
                since = tick;
                return;
            case Pointed:
                if (!seen(view, QPoint(200, 160)) && tick - since < 300)
                    return;
                hoveredBefore = currentScreen->hoverWidget;
                before = view->geometry();
                c.change(m);
                stage = Changed;
                since = tick;
                drawnBefore = cursorsDrawn;
                return;
            case Changed: {
                // This tick's frame is drawn. The first one in the changed window that draws
                // the cursor ends the run: on its way to its new place the window may leave
                // the pointer outside for a moment, and no cursor is drawn then.
                const bool drewCursor = cursorsDrawn > drawnBefore;
                drawnBefore = cursorsDrawn;
                if ((view->geometry() == before || !drewCursor) && tick - since < 300)
                    return;
                if (drewCursor) {
                    pointer = view->toVirtual(QPointF(view->mapFromGlobal(QCursor::pos())));
                    drawn = cursorDrawnAt;
                    hovered = currentScreen->hoverWidget;
                }
                stage = Done;
                m->quit();
                return;
            }
            case Done:
                return;
            }
        });
        EXPECT_EQ(stage, Done);
        ASSERT_NE(hoveredBefore, nullptr) << "the pointer never reached the window";
        EXPECT_EQ(hoveredBefore, cells.at(cellAt(QPointF(1250, 1000))));
        ASSERT_FALSE(pointer.isNull()) << "the changed window drew no cursor";
        EXPECT_NE(cellAt(pointer), cellAt(QPointF(1250, 1000))) << "the change moved nothing";
        EXPECT_NEAR(drawn.x(), pointer.x(), 1.0);
        EXPECT_NEAR(drawn.y(), pointer.y(), 1.0);
        EXPECT_EQ(hovered, cells.at(cellAt(pointer))) << "the hover stayed behind";
        delete currentScreen;
    }
}
