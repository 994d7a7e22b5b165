#include "tests/engine/video/fakedisplay.h"
#include "engine/console/gconsole.h"
#include "engine/host/gmod.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "tests/engine/support/qtprint.h"
#include "tests/support/waitfor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Writes the window's state changes and hides into the display's log.
class WindowStates : public QObject
{
public:
    explicit WindowStates(QStringList *log) : m_log(log) {}
    // Only observes: returning false lets each event go on to the view. Spontaneous hides, which
    // come from the window system, are left out of the log.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = static_cast<QWidget *>(o);
        if (e->type() == QEvent::WindowStateChange) {
            // Window states are flags that can be set together, so the order of the tests matters:
            // a window both minimized and full screen is logged as "minimized".
            const Qt::WindowStates s = w->windowState();
            *m_log << (s & Qt::WindowMinimized    ? "minimized"
                       : s & Qt::WindowFullScreen ? "fullscreen"
                                                  : "normal");
        } else if (e->type() == QEvent::Hide && !e->spontaneous()) {
            *m_log << "hidden";
        }
        return false;
    }

private:
    QStringList *m_log;
};

// A module on a real view, with the display replaced by a recording one on a 1024 x 768
// desktop that offers 640 x 480 and 800 x 600 at 32 bits only.
class VideoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake.add(640, 480, 32, 60);
        // The three frequencies are listed as 60, 75, 72, so the highest is neither first nor last
        // and a choice by position would fail the tests.
        fake.add(800, 600, 32, 60);
        fake.add(800, 600, 32, 75);
        fake.add(800, 600, 32, 72);
        previous = setDisplayLayer(&fake);
        table = buildDisplayModeTable(fake.modes());
        engineConsole->clearOutput();
        mod = new GMod;
        screen = currentScreen;
        screen->displayModes = &table;
        view = screen->view;
        view->installEventFilter(&states);
    }
    void TearDown() override
    {
        // The module goes while the fake is still installed, because removing it restores the
        // desktop and that call must reach the fake, not the previous layer.
        removeModule();
        delete currentScreen;
        setDisplayLayer(previous);
    }

    // As the host removes a module.
    void removeModule()
    {
        delete mod;
        mod = nullptr;
        currentMod = nullptr;
    }
    // Depth is an index, not a bit count: 0 asks for 16 bits and 1 for 32. A frequency of -1
    // leaves the choice open, and full screen then takes the highest one listed.
    void apply(int w, int h, int depth, int hz, bool fullscreen)
    {
        mod->setVideoMode(w, h, depth, hz);
        mod->setFullscreen(fullscreen);
        mod->restartVideo();
    }
    // Applies a mode, then starts the log afresh.
    void startIn(int w, int h, bool fullscreen)
    {
        apply(w, h, 1, -1, fullscreen);
        fake.log.clear();
        fake.switches = fake.restores = 0;
    }
    // Delivers the event synchronously, so its effects can be checked on return and no window
    // manager has to move the real focus.
    void sendFocus(QEvent::Type type)
    {
        QFocusEvent e(type, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(view, &e);
    }

    FakeDisplay fake;
    GDisplay *previous = nullptr;
    DisplayModeTable table;
    // Declared after the fake, whose log it borrows, so it is built later and destroyed earlier.
    WindowStates states{&fake.log};
    GMod *mod = nullptr;
    GScreen *screen = nullptr;
    GView *view = nullptr;
};

TEST_F(VideoTest, FirstWindowIsCentredOnTheDesktopWithoutTouchingTheDisplay)
{
    mod->setFullscreen(false);
    mod->start();
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isFullScreen());
    // Centred on 1024 x 768: (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144.
    EXPECT_EQ(view->geometry(), QRect(192, 144, 640, 480));
    EXPECT_EQ(fake.switches, 0);
    EXPECT_EQ(fake.restores, 0);
    EXPECT_EQ(screen->currentWidth, 640);
    EXPECT_EQ(screen->currentFullscreen, 0);
    // Once a request has been applied its fields return to -1, which stands for no request.
    EXPECT_EQ(screen->requestedWidth, -1);
    EXPECT_EQ(screen->requestedFullscreen, -1);
    EXPECT_FALSE(screen->modeSwitchRunning);
}

TEST_F(VideoTest, DesktopCornerIsNotAddedToTheWindowPlace)
{
    fake.desktop = QRect(100, 50, 1024, 768);
    apply(640, 480, 1, -1, false);
    // Only the desktop's size counts. Adding its corner would have put the window at (292, 194).
    EXPECT_EQ(view->geometry(), QRect(192, 144, 640, 480));
}

TEST_F(VideoTest, ChangeFullscreenFromAWindowUsesTheHighestFrequency)
{
    startIn(800, 600, false);
    mod->changeFullscreen();
    // The display must change before the window goes full screen, and 75 is the highest of the
    // listed 60, 75 and 72.
    EXPECT_EQ(fake.log, QStringList({"switch 800x600@75", "fullscreen"}));
    EXPECT_TRUE(view->isFullScreen());
    EXPECT_EQ(screen->currentFullscreen, 1);
    EXPECT_EQ(screen->currentWidth, 800);
    EXPECT_EQ(screen->currentFrequency, -1) << "the request's -1 stays in the current mode";

    // And back: the desktop mode returns before the window is shown normal and centred.
    fake.log.clear();
    mod->changeFullscreen();
    // Reading with value() gives an empty string when the log is too short, so a missing entry
    // fails the check instead of reading past the end.
    EXPECT_EQ(fake.log.value(0), "restore");
    EXPECT_EQ(fake.log.value(1), "normal");
    EXPECT_FALSE(view->isFullScreen());
    EXPECT_EQ(view->geometry(), QRect(112, 84, 800, 600));
    EXPECT_EQ(screen->currentFullscreen, 0);
}

// A still screen sends nothing until the display changes under it: going full screen, a mode
// of the same size at another rate, back to the window, even the same window applied again
// (where the toolkit itself repaints nothing), each send the next frame whole.
TEST_F(VideoTest, FullScreenAndModeSwitchesEachSendAWholeFrame)
{
    startIn(800, 600, false);
    ASSERT_TRUE(waitFor([this] { return view->windowHandle()->isExposed(); }));
    // Frames sent from `since` to the end of the next tick; the toolkit's own repaint of the
    // window, where it comes this soon, is one of them.
    auto sentThroughTick = [this](quint64 since) {
        QCoreApplication::processEvents();
        mod->tick();
        return view->framesSent() - since;
    };
    // Ticks until the toolkit's repaints of the last change are over: three ticks that send
    // nothing in a row.
    auto settle = [&] {
        for (int quiet = 0, i = 0; quiet < 3 && i < 50; ++i)
            quiet = sentThroughTick(view->framesSent()) == 0 ? quiet + 1 : 0;
    };
    settle();
    ASSERT_EQ(sentThroughTick(view->framesSent()), 0u) << "the still window sends nothing";
    struct Switch
    {
        const char *what;
        int hz;
        bool fullscreen;
    };
    const Switch switches[] = {{"to full screen", 75, true},
                               {"to another rate at the same size", 72, true},
                               {"back to the window", -1, false},
                               {"the same window again, nothing moving", -1, false}};
    for (const Switch &s : switches) {
        settle();
        const quint64 sent = view->framesSent();
        apply(800, 600, 1, s.hz, s.fullscreen);
        EXPECT_GE(sentThroughTick(sent), 1u) << s.what;
    }
}

TEST_F(VideoTest, ModeTheDisplayLacksFallsBackToAWindowWithAConsoleLine)
{
    struct Case { int w, h, depth, hz; const char *line; };
    // Each case misses the table in one way: no 16-bit modes, no 85 Hz at a size that is listed,
    // and a size that is not listed.
    const Case cases[] = {
        {800, 600, 0, -1, "   can't go in fullscreen with resolution 800x600:16"},
        {800, 600, 1, 85, "   can't go in fullscreen with resolution 800x600:32"},
        {1024, 768, 1, -1, "   can't go in fullscreen with resolution 1024x768:32"},
    };
    for (const Case &c : cases) {
        engineConsole->clearOutput();
        fake.switches = 0;
        apply(c.w, c.h, c.depth, c.hz, true);
        EXPECT_EQ(engineConsole->output(), QStringList{c.line});
        EXPECT_EQ(fake.switches, 0);
        EXPECT_FALSE(view->isFullScreen());
        EXPECT_EQ(view->size(), QSize(c.w, c.h));
        EXPECT_EQ(screen->currentFullscreen, 0);
        EXPECT_EQ(screen->currentDepth, c.depth);
    }
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1024, 768));
}

TEST_F(VideoTest, FullscreenFallingBackLeavesTheSwitchedDisplay)
{
    startIn(640, 480, true);
    apply(800, 600, 0, -1, true);
    // The one restore undoes the 640 x 480 switch. No new switch follows, since 800 x 600 is not
    // offered at 16 bits.
    EXPECT_EQ(fake.restores, 1);
    EXPECT_EQ(fake.switches, 0);
    EXPECT_FALSE(view->isFullScreen());
    EXPECT_EQ(view->geometry(), QRect(112, 84, 800, 600));
}

TEST_F(VideoTest, SwitchingFullscreenSizesShowsTheWindowNormalFirstAndNeverMinimizes)
{
    startIn(640, 480, true);
    ASSERT_TRUE(view->isFullScreen());
    apply(800, 600, 1, 60, true);
    // The old mode is replaced directly, with no restore in between. The explicit 60 Hz is kept
    // although 75 is offered.
    EXPECT_EQ(fake.log, QStringList({"normal", "switch 800x600@60", "fullscreen"}));
    EXPECT_EQ(screen->currentWidth, 800);
    EXPECT_EQ(screen->currentFrequency, 60);
}

// The frames are paced at the rate of the mode switched to; in a window, at the rate of the
// screen the window is on, whatever full-screen mode came before.
TEST_F(VideoTest, TheFramesArePacedAtTheModesRateOrTheWindowsScreens)
{
    const QScreen *desktop = QGuiApplication::primaryScreen();
    ASSERT_TRUE(desktop);
    const double desktopHz = desktop->refreshRate();
    ASSERT_TRUE(desktopHz >= 20 && desktopHz <= 1000) << "the test server's own rate: " << desktopHz;
    const struct
    {
        int w, h, hz;
        bool fullscreen;
        double paced;
    } cases[] = {
        {800, 600, -1, true, 75},   // the highest listed
        {800, 600, 72, true, 72},
        {640, 480, -1, false, desktopHz},
        {640, 480, -1, true, 60},
        {800, 600, 75, true, 75},
        {800, 600, -1, false, desktopHz},
    };
    for (const auto &c : cases) {
        apply(c.w, c.h, 1, c.hz, c.fullscreen);
        EXPECT_DOUBLE_EQ(screen->framePacer.refreshRate(), c.paced)
            << c.w << "x" << c.h << "@" << c.hz << (c.fullscreen ? " full screen" : " window");
    }
}

TEST_F(VideoTest, EveryApplicationDeletesTheSplash)
{
    struct Case { int w, h, depth; bool fullscreen; };
    const Case cases[] = {
        {640, 480, 1, false},   // window
        {640, 480, 1, true},    // full screen
        {800, 600, 0, true},    // full screen falling back to a window
    };
    for (const Case &c : cases) {
        // The QPointer turns null when the widget is destroyed, so it shows that the splash was
        // gone by the time apply returned.
        QPointer<QWidget> splash = new QWidget;
        mod->setSplash(splash);
        apply(c.w, c.h, c.depth, -1, c.fullscreen);
        EXPECT_TRUE(splash.isNull()) << c.w << "x" << c.h << " fullscreen " << c.fullscreen;
        EXPECT_EQ(screen->splash, nullptr);
    }
}

TEST_F(VideoTest, RestartWithoutARequestAppliesTheCurrentModeAgain)
{
    startIn(800, 600, true);
    mod->restartVideo();
    EXPECT_EQ(fake.log, QStringList({"normal", "switch 800x600@75", "fullscreen"}));
}

TEST_F(VideoTest, LosingTheFocusInFullscreenHandsTheDisplayBackUntilItReturns)
{
    startIn(640, 480, true);
    sendFocus(QEvent::FocusOut);
    // The window is hidden before the desktop mode returns, and minimized only after that.
    EXPECT_EQ(fake.log, QStringList({"hidden", "restore", "minimized"}));
    EXPECT_TRUE(view->isMinimized());
    EXPECT_EQ(screen->currentFullscreen, 1) << "the current mode still says full screen";
    EXPECT_FALSE(screen->modeSwitchRunning);

    // Minimized already: a further loss does nothing.
    fake.log.clear();
    sendFocus(QEvent::FocusOut);
    EXPECT_TRUE(fake.log.isEmpty());

    // Cleared by hand so that only the focus gain can account for it being true below.
    screen->keyReleased = false;
    sendFocus(QEvent::FocusIn);
    EXPECT_TRUE(screen->keyReleased);
    EXPECT_EQ(fake.log, QStringList({"normal", "switch 640x480@60", "fullscreen"}));
    EXPECT_TRUE(view->isFullScreen());
    EXPECT_EQ(screen->currentFullscreen, 1);
}

TEST_F(VideoTest, FocusChangesOutsideActiveFullscreenDoNothing)
{
    startIn(640, 480, false);
    sendFocus(QEvent::FocusOut);
    sendFocus(QEvent::FocusIn);
    EXPECT_TRUE(fake.log.isEmpty());
    EXPECT_EQ(view->geometry(), QRect(192, 144, 640, 480));

    // In active full screen a focus gain is the one the switch itself brought.
    startIn(640, 480, true);
    sendFocus(QEvent::FocusIn);
    EXPECT_TRUE(fake.log.isEmpty());

    // During a switch the focus changes are the switch's own.
    startIn(640, 480, true);
    // Set by hand because the flag is already false again once apply returns.
    screen->modeSwitchRunning = true;
    sendFocus(QEvent::FocusOut);
    sendFocus(QEvent::FocusIn);
    screen->modeSwitchRunning = false;
    EXPECT_TRUE(fake.log.isEmpty());
    EXPECT_TRUE(view->isFullScreen());
}

TEST_F(VideoTest, WindowedRequestAfterFocusLossRestoresTheWindow)
{
    startIn(640, 480, true);
    sendFocus(QEvent::FocusOut);
    fake.log.clear();
    // The view starts out minimized while the current mode still says full screen, so the request
    // has to undo both.
    apply(640, 480, 1, -1, false);
    EXPECT_FALSE(view->isMinimized());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), QRect(192, 144, 640, 480));
    EXPECT_EQ(screen->currentFullscreen, 0);
}

TEST_F(VideoTest, RemovingTheModuleRestoresTheDesktopEvenWhenNeverSwitched)
{
    removeModule();
    // Teardown calls removeModule again, which is harmless because the pointer is null by then.
    EXPECT_EQ(fake.restores, 1);
}

} // namespace
