#include "engine/host/app.h"
#include "tests/engine/video/fakedisplay.h"
#include "engine/host/gquitsignals.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "tests/engine/support/qtprint.h"
#include "tests/engine/host/testmodule.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The host with a recording display that offers 800 x 600 at 60 and 85 Hz, running a module
// that asks for full screen at that size and the highest frequency.
class HostVideo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fake.add(800, 600, 32, 60);
        fake.add(800, 600, 32, 85);
        previous = setDisplayLayer(&fake);
        TestModule::constructed = TestModule::destroyed = TestModule::destroyedInsideLoop = 0;
        TestModule::onConstruct = [](TestModule *m) {
            m->setVideoMode(800, 600, 1, -1);
            m->setFullscreen(true);
        };
    }
    void TearDown() override
    {
        TestModule::onConstruct = nullptr;
        TestModule::nextScript = nullptr;
        delete currentScreen;
        setDisplayLayer(previous);
    }
    // Runs the host; at tick 2 notes what the module started with and ends it with `end`.
    int run(const std::function<void(TestModule *)> &end)
    {
        TestModule::nextScript = [&](TestModule *m, int tick) {
            if (tick == 2) {
                logAtStart = fake.log;
                fullscreenAtStart = m->view()->isFullScreen();
                end(m);
            }
        };
        return startApp(0, nullptr, createTestModule);
    }

    FakeDisplay fake;
    GDisplay *previous = nullptr;
    QStringList logAtStart;
    bool fullscreenAtStart = false;
};

TEST_F(HostVideo, StartGoesFullscreenFromTheHostsTableAndTheEndRestoresTheDesktop)
{
    EXPECT_EQ(run([](TestModule *m) { m->quit(); }), 0);
    EXPECT_EQ(engineApp->displayModes.size(), 1);
    EXPECT_EQ(logAtStart, QStringList{"switch 800x600@85"});
    EXPECT_TRUE(fullscreenAtStart);
    EXPECT_EQ(TestModule::destroyed, 1);
    EXPECT_EQ(fake.log, QStringList({"switch 800x600@85", "restore"}));
}

TEST_F(HostVideo, TerminationSignalIsAQuitRequestThatHandsTheDesktopBack)
{
    installQuitSignals();
    EXPECT_EQ(run([](TestModule *) { std::raise(SIGTERM); }), 0);
    EXPECT_EQ(TestModule::destroyed, 1);
    EXPECT_EQ(TestModule::destroyedInsideLoop, 1) << "removed as on any quit request";
    EXPECT_EQ(fake.log, QStringList({"switch 800x600@85", "restore"}));
}

} // namespace
