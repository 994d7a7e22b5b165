#ifndef APP_H
#define APP_H

#include "engine/video/gdisplaymode.h"
#include "engine/ui/ginterface.h"

#include <QObject>

// The application host: builds the display-mode table, creates the sound system, runs the
// event loop and creates and removes the one game module inside it.
class App : public QObject, public GInterface
{
    Q_OBJECT
    Q_INTERFACES(GInterface)

public:
    // Runs the whole program: returns only when the event loop has ended.
    App();

    // Full-screen modes of the primary display, keyed by displayModeKey(width, height);
    // empty means every full-screen request falls back to a window.
    DisplayModeTable displayModes;
    bool quitRequested = false;
    // What startApp returns: 1 when the module's view was unusable, else 0.
    int exitCode = 0;

    // Sets the quit flag and posts unloadMod(); the module goes on the next pass of the loop.
    static void requestQuit();

public slots:
    void unloadMod();
    bool loadMod();
    void enterLoop();

protected:
    // Creates the module and tells whether its view is usable (the module is not started).
    bool createModule();
};

extern App *engineApp;

// Constructs the game's module (a GMod subclass); the game hands it to the engine at start-up.
typedef void (*ModuleFactory)();

// The program's entry, called by main with its arguments unchanged and the game's factory.
int engineMain(int argc, char **argv, ModuleFactory createModule);
// The OpenGL check and the host: 1 when OpenGL is missing or the view is unusable, else 0
// after the loop has ended.
int startApp(int argc, char **argv, ModuleFactory createModule);

#endif
