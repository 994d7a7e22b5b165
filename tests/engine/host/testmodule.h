#ifndef TESTMODULE_H
#define TESTMODULE_H

#include "engine/host/gmod.h"

#include <QStringList>

#include <functional>

// A module the tests script tick by tick. createTestModule() builds one with the next script.
class TestModule : public GMod
{
    Q_OBJECT
public:
    typedef std::function<void(TestModule *, int tick)> Script;

    TestModule();
    ~TestModule() override;

    Script script;
    int ticks = 0;
    QStringList consoleAtStart;   // the console as the module found it

    static Script nextScript;     // the script of the module createTestModule() makes next
    static std::function<void(TestModule *)> onConstruct;
    static int constructed;
    static int destroyed;
    static int destroyedInsideLoop;   // deleted while the event loop still ran

public slots:
    void ping();

private slots:
    void onTick();
};

// The factory the tests hand to the host in place of the game's.
void createTestModule();

#endif
