#include "tests/engine/host/testmodule.h"

#include "engine/host/app.h"
#include "engine/console/gconsole.h"
#include "engine/ui/gscreen.h"

#include <QThread>
#include <QTimer>

TestModule::Script TestModule::nextScript;
std::function<void(TestModule *)> TestModule::onConstruct;
int TestModule::constructed = 0;
int TestModule::destroyed = 0;
int TestModule::destroyedInsideLoop = 0;

TestModule::TestModule()
    : script(nextScript)
{
    ++constructed;
    consoleAtStart = engineConsole->output();
    engineConsole->registerCommand("ping", this, SLOT(ping()));
    connect(currentScreen->tickTimer, &QTimer::timeout, this, &TestModule::onTick);
    if (onConstruct)
        onConstruct(this);
}

TestModule::~TestModule()
{
    ++destroyed;
    if (QThread::currentThread()->loopLevel() > 0)
        ++destroyedInsideLoop;
}

void TestModule::ping()
{
}

void TestModule::onTick()
{
    ++ticks;
    if (script)
        script(this, ticks);
    // A test that forgets to end its module must not hang the run.
    if (ticks == 2000)
        quit();
}

void createTestModule()
{
    new TestModule;
}
