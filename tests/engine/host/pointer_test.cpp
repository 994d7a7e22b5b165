#include "engine/host/app.h"
#include "engine/ui/gscreen.h"
#include "tests/engine/host/testmodule.h"
#include "tests/engine/support/probewidget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGLWidget>
#include <QMouseEvent>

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
