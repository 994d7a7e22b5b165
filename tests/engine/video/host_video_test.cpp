#include "app.h"
#include "fakedisplay.h"
#include "gscreen.h"
#include "gview.h"
#include "qtprint.h"
#include "testmodule.h"

#include <gtest/gtest.h>

namespace {

// The host builds its table from the display's modes, the module's start applies the request,
// and removing the module hands the desktop back.
TEST(HostVideo, StartGoesFullscreenFromTheHostsTableAndTheEndRestoresTheDesktop)
{
    FakeDisplay fake;
    fake.add(800, 600, 32, 60);
    fake.add(800, 600, 32, 85);
    GDisplay *previous = setDisplayLayer(&fake);
    TestModule::constructed = TestModule::destroyed = TestModule::destroyedInsideLoop = 0;
    TestModule::onConstruct = [](TestModule *m) {
        m->setVideoMode(800, 600, 1, -1);
        m->setFullscreen(true);
    };
    QStringList atTick;
    bool fullscreen = false;
    int restoresBeforeEnd = -1;
    TestModule::nextScript = [&](TestModule *m, int tick) {
        if (tick == 2) {
            atTick = fake.log;
            fullscreen = m->view()->isFullScreen();
            restoresBeforeEnd = fake.restores;
            m->quit();
        }
    };
    EXPECT_EQ(startApp(0, nullptr), 0);
    TestModule::onConstruct = nullptr;
    TestModule::nextScript = nullptr;
    delete currentScreen;
    setDisplayLayer(previous);

    EXPECT_EQ(engineApp->displayModes.size(), 1);
    EXPECT_EQ(atTick, QStringList{"switch 800x600@85"});
    EXPECT_TRUE(fullscreen);
    EXPECT_EQ(restoresBeforeEnd, 0);
    EXPECT_EQ(TestModule::destroyed, 1);
    EXPECT_EQ(fake.restores, 1);
    EXPECT_EQ(fake.log.last(), "restore");
}

} // namespace
