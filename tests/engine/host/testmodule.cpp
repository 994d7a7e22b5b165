/*
 * Counts modules as they come and go, and calls the test's script on each timeout of the screen's
 * tick timer.
 */
#include "tests/engine/host/testmodule.h"

#include "engine/host/app.h"
#include "engine/console/gconsole.h"
#include "engine/ui/gscreen.h"
#include "tests/support/shownview.h"

#include <QGLWidget>
#include <QThread>
#include <QTimer>

TestModule::Script TestModule::nextScript;
std::function<void(TestModule *)> TestModule::onConstruct;
int TestModule::constructed = 0;
int TestModule::destroyed = 0;
int TestModule::destroyedInsideLoop = 0;

// The script is copied before onConstruct runs, so that hook may already set nextScript for a
// later module.
TestModule::TestModule()
    : script(nextScript)
{
    ++constructed;
    lifetime.start();
    consoleAtStart = engineConsole->output();
    engineConsole->registerCommand("ping", this, SLOT(ping()));
    connect(currentScreen->tickTimer, &QTimer::timeout, this, &TestModule::onTick);
    if (onConstruct)
        onConstruct(this);
}

TestModule::~TestModule()
{
    ++destroyed;
    // The loop level is 0 once no event loop runs in this thread.
    if (QThread::currentThread()->loopLevel() > 0)
        ++destroyedInsideLoop;
}

void TestModule::ping()
{
}

bool TestModule::windowReady() const
{
    return isShownAt(view(), QSize(640, 480)) && currentScreen->currentWidth == 640;
}

void TestModule::onTick()
{
    ++ticks;
    // Set before the script is called: if tick 7 finds the window ready, readyNow() is true on
    // tick 8.
    if (!readyTick && windowReady())
        readyTick = ticks;
    if (script)
        script(this, ticks);
    // A test that forgets to end its module, or whose window never comes up, must not hang
    // the run.
    if (!gaveUp && lifetime.elapsed() > 60000) {
        // Asks only once, as ticks may follow before the module is removed.
        gaveUp = true;
        quit();
    }
}

void createTestModule()
{
    new TestModule;
}
