#ifndef TESTMODULE_H
#define TESTMODULE_H

#include "engine/host/gmod.h"

#include <QElapsedTimer>
#include <QStringList>

#include <functional>

// A module the tests script tick by tick. createTestModule() builds one with the next script.
// The window comes up in its own time (the X server may be slow to show and size it), so a
// script that needs it waits for readyNow() rather than for a number of ticks.
class TestModule : public GMod
{
    Q_OBJECT
public:
    typedef std::function<void(TestModule *, int tick)> Script;

    TestModule();
    ~TestModule() override;

    Script script;
    int ticks = 0;
    int readyTick = 0;            // the first tick that found the window shown at 640 x 480

    // The window is shown, exposed and 640 x 480, and the mode is applied.
    bool windowReady() const;
    // True on the one tick after readyTick: a frame has then been drawn in the ready window.
    bool readyNow(int tick) const { return readyTick && tick == readyTick + 1; }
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

private:
    QElapsedTimer lifetime;
    bool gaveUp = false;
};

// The factory the tests hand to the host in place of the game's.
void createTestModule();

#endif
