/*
 * Runs the host's whole loop through startApp() once per test and checks what is left when it
 * returns. A test hooks in at two points: onConstruct runs inside the module's constructor, and
 * the script runs on each timer tick with a count that starts at 1. The module and its widgets are
 * gone once the loop has ended, so the hooks copy what the expectations need into the test's
 * locals. A script has to end the run itself, through quit() or the event loop, or the test lasts
 * until TestModule gives up.
 */
#include "engine/host/app.h"
#include "engine/console/gconsole.h"
#include "engine/graphics/gfont.h"
#include "engine/ui/gmessagebox.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "engine/graphics/gtextformat.h"
#include "engine/ui/gview.h"
#include "tests/engine/support/probewidget.h"
#include "tests/engine/host/testmodule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGLWidget>
#include <QPointer>
#include <QTimer>

namespace {

// Gives each test empty hooks and zeroed counters. The counters are static and add up over the
// process, so the exact counts the tests expect hold only after SetUp().
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestModule::constructed = TestModule::destroyed = TestModule::destroyedInsideLoop = 0;
        // A hook left by an earlier test would hold references to locals that no longer exist.
        TestModule::onConstruct = nullptr;
        TestModule::nextScript = nullptr;
    }
    void TearDown() override
    {
        // A loop that ended with the module present leaves its screen state behind.
        delete currentScreen;
    }
    static int run(TestModule::Script script)
    {
        // The module's constructor copies this script, so it must be in place before startApp()
        // builds the module.
        TestModule::nextScript = std::move(script);
        return startApp(0, nullptr, createTestModule);
    }
};

TEST_F(AppTest, QuitRemovesTheModuleOnTheNextPassAndThenEndsTheLoop)
{
    bool presentAfterQuit = false;
    const int code = run([&](TestModule *m, int tick) {
        if (tick == 3) {
            m->quit();
            // Read in the same tick, straight after the request: the module must outlive the call,
            // because its own script is still on the stack.
            presentAfterQuit = currentMod == m;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(presentAfterQuit);
    EXPECT_EQ(TestModule::destroyed, 1);
    EXPECT_EQ(TestModule::destroyedInsideLoop, 1);
    EXPECT_EQ(currentMod, nullptr);
    EXPECT_EQ(currentScreen, nullptr);
    // Removing a module clears the console's log and commands.
    EXPECT_TRUE(engineConsole->output().isEmpty());
    EXPECT_FALSE(engineConsole->hasCommand("ping"));
}

TEST_F(AppTest, TwoQuitRequestsRemoveTheModuleOnce)
{
    // Both requests fall into one tick, before the module can be removed, so a removal per request
    // would show in the destroyed count.
    const int code = run([](TestModule *m, int tick) {
        if (tick == 2) {
            m->quit();
            m->quit();
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(TestModule::constructed, 1);
    EXPECT_EQ(TestModule::destroyed, 1);
    EXPECT_EQ(currentScreen, nullptr);
}

TEST_F(AppTest, LoopEndingWithTheModulePresentDeletesItAfterTheLoop)
{
    // This ends the event loop without asking the module to quit. The host then deletes the module
    // when no loop runs any more, which is why destroyedInsideLoop stays 0 while destroyed is 1.
    const int code = run([](TestModule *, int tick) {
        if (tick == 2)
            QCoreApplication::quit();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(TestModule::destroyed, 1);
    EXPECT_EQ(TestModule::destroyedInsideLoop, 0);
    EXPECT_EQ(currentMod, nullptr);
    EXPECT_NE(currentScreen, nullptr);  // the screen state stays then
}

TEST_F(AppTest, ClosingTheWindowIsAQuitRequest)
{
    const int code = run([](TestModule *m, int tick) {
        // readyNow() is true on a single tick, so the window is closed once, and only after it has
        // really been shown.
        if (m->readyNow(tick))
            m->view()->close();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(TestModule::destroyed, 1);
    EXPECT_EQ(TestModule::destroyedInsideLoop, 1);
}

TEST_F(AppTest, ModuleStartsWithWorkingGlAndAShown640x480Window)
{
    // glGenLists() returns 0 when it fails, so a value other than 0 shows that GL calls work
    // already in the module's constructor.
    unsigned list = 0;
    int level = -1;
    // A QPointer turns null when its widget is deleted, so the test sees the deletion without
    // owning the splash.
    QPointer<QWidget> splash;
    QStringList console;
    TestModule::onConstruct = [&](TestModule *m) {
        // The view is not shown yet, but its context is current and set up.
        list = glGenLists(1);
        level = currentScreen->renderTargetLevel;
        splash = new QWidget;
        m->setSplash(splash);
        console = m->consoleAtStart;
    };
    bool shown = false;
    QSize size;
    int width = 0;
    int swapInterval = 0;
    // The window may take its time to come up on a busy X server: the script waits for it.
    const int code = run([&](TestModule *m, int tick) {
        if (m->readyNow(tick)) {
            shown = m->view()->isVisible();
            // This is the format that was asked for, not the one the driver granted, so the result
            // does not depend on the machine.
            swapInterval = m->view()->context()->requestedFormat().swapInterval();
            size = m->view()->size();
            width = currentScreen->currentWidth;
            m->quit();
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_NE(list, 0u);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(console, QStringList{"Checking OpenGL support... done"});
    EXPECT_TRUE(splash.isNull()) << "applying the mode deletes the splash window";
    EXPECT_TRUE(shown);
    EXPECT_EQ(swapInterval, 1) << "the swaps keep pace with the display";
    EXPECT_EQ(size, QSize(640, 480));
    EXPECT_EQ(width, 640);
}

// The first module's script, on its tick 2, prints a line, sets the hooks for a second module and
// schedules the change. The second module records the console it finds and quits on its own tick
// 2. Both must have been built and destroyed by the time startApp() returns.
TEST_F(AppTest, UnloadThenEnterLoopGivesAFreshModuleAndAnEmptyConsole)
{
    QGLWidget *firstView = nullptr;
    QGLWidget *secondView = nullptr;
    bool commandsEmpty = false;
    // Starts filled, so that the check for an empty list fails if the second module's hook never
    // runs.
    QStringList secondConsole{"unset"};
    TestModule::nextScript = [&](TestModule *m, int tick) {
        if (m == currentMod && TestModule::constructed == 1 && tick == 2) {
            firstView = m->view();
            engineConsole->print("first module's line");
            TestModule::onConstruct = [&](TestModule *second) {
                secondConsole = second->consoleAtStart;
                // The first module's command is gone; only the new module's own is there.
                commandsEmpty = engineConsole->names() == QStringList{"ping"};
            };
            // Replacing nextScript while the first script runs does not disturb it: each module
            // calls the copy it took in its constructor.
            TestModule::nextScript = [&](TestModule *second, int t) {
                if (t == 2) {
                    secondView = second->view();
                    second->quit();
                }
            };
            // The zero timer fires from the event loop after this tick has returned. Unloading
            // right here would delete the module while its script is still running.
            QTimer::singleShot(0, engineApp, [] {
                engineApp->unloadMod();
                engineApp->enterLoop();
            });
        }
    };
    EXPECT_EQ(startApp(0, nullptr, createTestModule), 0);
    EXPECT_EQ(TestModule::constructed, 2);
    EXPECT_EQ(TestModule::destroyed, 2);
    EXPECT_TRUE(secondConsole.isEmpty());
    EXPECT_TRUE(commandsEmpty);
    // Both views are gone by now, so the pointers are only compared with null and never followed.
    EXPECT_NE(firstView, nullptr);
    EXPECT_NE(secondView, nullptr);
}

TEST_F(AppTest, OpenUrlOpensOnlyWebLinks)
{
    QList<bool> results;
    TestModule::onConstruct = [&](TestModule *m) {
        // Each entry must be refused: other schemes, an empty string, a bare path, and
        // "http//broken", which has no colon and so no scheme.
        for (const char *url : {"file:///etc/passwd", "javascript:alert(1)", "", "/usr/bin/xterm",
                                "ftp://example.org/", "http//broken"})
            results.append(m->openUrl(QString::fromUtf8(url)));
    };
    run([](TestModule *m, int) { m->quit(); });
    // Without this count, the next check would also pass on an empty list, had the hook not run.
    EXPECT_EQ(results.size(), 6);
    EXPECT_FALSE(results.contains(true));
}

// --- Through the view -------------------------------------------------------------------

// Fills its rectangle with one colour.
class Filler : public ProbeWidget
{
public:
    Filler(const QString &name, QStringList *log, GColor color, GWidget *parent = nullptr,
           int flags = 0)
        : ProbeWidget(name, log, parent, flags), color(color)
    {
    }
    GColor color;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The origin is the widget's own top left corner, so the same call fills T at (0, 0) and C
        // at (1500, 1000).
        GPainter p;
        p.setBlendMode(BlendOpaque);
        p.setColor(color);
        p.fillRect(0, 0, float(width()), float(height()));
    }
};

// T covers 0 to 2000 by 0 to 1500 in virtual units. C would reach to (2500, 2000), but Clip cuts
// it to the part inside T, 1500 to 2000 by 1000 to 1500. F is a child of T without Clip, so it
// shows although it lies wholly below T.
TEST_F(AppTest, FrameGrabShowsWidgetsWithChildrenClippedToTheirParent)
{
    QImage frame;
    QStringList log;
    TestModule::onConstruct = [&](TestModule *) {
        auto *t = new Filler("T", &log, GColor(1, 0, 0, 1));
        t->setGeometry(QRect(0, 0, 2000, 1500));
        auto *c = new Filler("C", &log, GColor(0, 1, 0, 1), t, GWidget::Clip);
        c->setGeometry(QRect(1500, 1000, 1000, 1000));
        auto *free = new Filler("F", &log, GColor(0, 0, 1, 1), t);
        free->setGeometry(QRect(1500, 2000, 500, 500));  // outside T, not clipped
        t->show();
    };
    run([&](TestModule *m, int tick) {
        if (m->readyNow(tick)) {
            frame = m->grabFrameBuffer(false);
            m->quit();
        }
    });
    // The frame is still null if the window never came up, and the pixels below can only be read
    // from an image of full size.
    ASSERT_EQ(frame.size(), QSize(640, 480));
    // Virtual (x, y) lands on pixel (x * 640 / 4000, y * 480 / 3000).
    EXPECT_EQ(QColor(frame.pixel(100, 100)), QColor(Qt::red));
    // Pixel (300, 200) is virtual (1875, 1250), inside both C and T. Pixel (350, 200) is (2187.5,
    // 1250), inside C but right of T's edge at 2000. Pixel (300, 260) is (1875, 1625), below T's
    // edge at 1500, and (300, 340) is (1875, 2125), inside F.
    EXPECT_EQ(QColor(frame.pixel(300, 200)), QColor(Qt::green));
    EXPECT_EQ(QColor(frame.pixel(350, 200)), QColor(Qt::black)) << "cut off by the parent";
    EXPECT_EQ(QColor(frame.pixel(300, 260)), QColor(Qt::black));
    EXPECT_EQ(QColor(frame.pixel(300, 340)), QColor(Qt::blue));
}

// Sends one real press, three pairs of auto-repeated release and press, then the real release. The
// widget must see four presses, the last three marked as repeats, and none of the repeated
// releases.
TEST_F(AppTest, HeldKeyThroughTheViewIsPressesOnlyAndOneRelease)
{
    QStringList log;
    QList<bool> repeats;
    TestModule::onConstruct = [&](TestModule *) {
        auto *t = new ProbeWidget("T", &log);
        t->setGeometry(QRect(0, 0, 4000, 3000));
        t->acceptKeys = true;
        t->show();
    };
    run([&](TestModule *m, int tick) {
        if (!m->readyNow(tick))
            return;
        QWidget *view = m->view();
        auto send = [view](QEvent::Type type, bool autoRepeat) {
            QKeyEvent e(type, Qt::Key_Left, Qt::NoModifier, QString(), autoRepeat);
            QCoreApplication::sendEvent(view, &e);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < 3; ++i) {   // X11's repeat pairs
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        // The list is copied before the module goes, as T goes with it. The cast holds because T,
        // the one widget this test makes, is a ProbeWidget.
        repeats = static_cast<ProbeWidget *>(currentScreen->topLevels.first())->keyRepeats;
        m->quit();
    });
    EXPECT_EQ(repeats, (QList<bool>{false, true, true, true}));
    EXPECT_EQ(log.filter("keyup"), QStringList{"T:keyup"});
}

// A plain QWidget uses Tab to move the focus between Qt widgets, so the key could stop at the
// view. Here one Tab must leave the engine's focus on B, the second of T's two focusable children.
TEST_F(AppTest, TabThroughTheViewReachesTheWidgets)
{
    QStringList log;
    bool moved = false;
    TestModule::onConstruct = [&](TestModule *) {
        auto *t = new ProbeWidget("T", &log);
        t->setGeometry(QRect(0, 0, 4000, 3000));
        auto *a = new ProbeWidget("A", &log, t);
        auto *b = new ProbeWidget("B", &log, t);
        a->setFocusPolicy(Qt::StrongFocus);
        b->setFocusPolicy(Qt::StrongFocus);
        t->show();
    };
    run([&](TestModule *m, int tick) {
        if (!m->readyNow(tick))
            return;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(m->view(), &tab);
        moved = currentScreen->focusWidget && currentScreen->focusWidget->objectName() == "B";
        m->quit();
    });
    EXPECT_TRUE(moved) << log.join(' ').toStdString();
}

TEST_F(AppTest, UnusableViewEndsTheProgramWithoutStartingTheModule)
{
    QPointer<QWidget> splash;
    TestModule::onConstruct = [&](TestModule *m) {
        // Marked in the constructor, before the host applies a mode, so that the start fails with
        // the module already built.
        currentScreen->viewUsable = false;
        splash = new QWidget;
        m->setSplash(splash);
    };
    // No script is needed: onTick() skips an empty one, and the loop is not meant to tick at all.
    EXPECT_EQ(run(nullptr), 1) << "a failed start";
    EXPECT_EQ(TestModule::constructed, 1);
    EXPECT_EQ(TestModule::destroyed, 1);
    // The screen state is still there after a failed start; TearDown() deletes it.
    EXPECT_FALSE(currentScreen->tickTimer->isActive());
    EXPECT_TRUE(splash.isNull()) << "no mode was applied: the module takes its splash along";
}

TEST_F(AppTest, ModulesFindTheButtonTextsAndLeaveThePainterEmpty)
{
    QString ok;
    bool drewWithTheWidgetFont = false;
    GFont font;
    // The glyph marks this font, so that it can be told from an empty one after the run.
    font.addGlyph(QChar('x'), 1.0f, 0, 0, 0, 0);
    TestModule::onConstruct = [&](TestModule *) {
        ok = messageBoxButtonText(3);
        auto *t = new ProbeWidget("T", nullptr);
        t->setFont(font);
        t->setTextFormat(GTextFormat(300, 200, 0));
        t->setGeometry(QRect(0, 0, 100, 100));
        t->show();
    };
    run([&](TestModule *m, int tick) {
        if (m->readyNow(tick)) {
            // Read between frames: the painter's state still holds the font that T, the only
            // widget, was drawn with.
            drewWithTheWidgetFont = painterState && painterState->font == font;
            m->quit();
        }
    });
    EXPECT_EQ(ok, "ok");
    EXPECT_TRUE(drewWithTheWidgetFont);
    ASSERT_NE(painterState, nullptr);
    EXPECT_EQ(painterState->font.glyph(QChar('x')), nullptr) << "the module's font is let go";
    EXPECT_TRUE(painterState->textFormat.isDefault());
}

// Pixel (320, 240) is virtual (320 * 4000 / 640, 240 * 3000 / 480) = (2000, 1500). Less T's corner
// at (1000, 1000), the widget gets (1000, 500).
TEST_F(AppTest, MouseThroughTheViewArrivesInVirtualUnits)
{
    QStringList log;
    TestModule::onConstruct = [&](TestModule *) {
        auto *t = new ProbeWidget("T", &log);
        t->setGeometry(QRect(1000, 1000, 2000, 1000));
        t->show();
    };
    run([&](TestModule *m, int tick) {
        if (!m->readyNow(tick))
            return;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(320, 240), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m->view(), &press);
        m->quit();
    });
    EXPECT_EQ(log.filter("press"), QStringList{"T:press(1000,500)"});
}

} // namespace
