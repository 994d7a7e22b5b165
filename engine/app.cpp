#include "app.h"

#include "gconsole.h"
#include "gmessagebox.h"
#include "gmod.h"
#include "gpainter.h"
#include "gquitsignals.h"
#include "gscreen.h"
#include "gsoundsystem.h"

#include <QApplication>
#include <QGLFormat>
#include <QTimer>

#include <cstdio>

App::App()
{
    engineApp = this;
    quitRequested = false;
    displayModes = readDisplayModes();
    // Opens the OpenAL device; the context follows when the module switches sound on.
    if (!soundSystem)
        new GSoundSystem;

    QTimer::singleShot(0, this, &App::enterLoop);
    QCoreApplication::exec();

    // The loop can end with a module still present (before a posted unloadMod has run).
    // The screen state stays, as it may still be drawing the last frame's widgets.
    if (currentMod) {
        delete currentMod;
        currentMod = nullptr;
    }
}

bool App::createModule()
{
    unloadMod();
    setMessageBoxButtonTexts();
    createGame();
    return currentScreen && currentScreen->viewUsable;
}

void App::enterLoop()
{
    if (!createModule()) {
        // A window it cannot draw in is a failed start, told like the missing OpenGL.
        std::fputs("The OpenGL view is unusable: it needs a valid context with double "
                   "buffering.\n", stderr);
        exitCode = 1;
        QCoreApplication::quit();
        return;
    }
    currentMod->start();
}

bool App::loadMod()
{
    if (!createModule())
        return false;
    currentMod->start();
    return true;
}

void App::unloadMod()
{
    if (currentMod) {
        delete currentMod;
        currentMod = nullptr;
        delete currentScreen;
        // The painter must hold nothing of the removed module.
        if (painterState) {
            painterState->font = GFont();
            painterState->textFormat = defaultTextFormat();
        }
        if (engineConsole) {
            engineConsole->clearOutput();
            engineConsole->clearCommands();
        }
    }
    if (quitRequested)
        QCoreApplication::quit();
}

int startApp(int argc, char **argv)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    engineConsole->print(QStringLiteral("Checking OpenGL support... "));
    if (!QGLFormat::hasOpenGL()) {
        engineConsole->appendToLastLine(QStringLiteral("fail"));
        return 1;
    }
    engineConsole->appendToLastLine(QStringLiteral("done"));
    return (new App)->exitCode;
}

int engineMain(int argc, char **argv)
{
    // GLEW here speaks GLX and the display modes are X11's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Window, grab and viewport sizes must agree in pixels.
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    static int appArgc = argc;
    auto *application = new QApplication(appArgc, argv);
    // Only the host ends the loop: closing the window is a quit request like any other.
    application->setQuitOnLastWindowClosed(false);
    // Stopped from outside, the program still removes its module and hands back the display.
    installQuitSignals();
    new GConsole;
    const int code = startApp(argc, argv);
    // The sound device is closed before the process ends, or OpenAL complains on its way out;
    // the game's global sounds outlive it and only let go of their handles.
    delete soundSystem;
    return code;
}

// Its meta-object stays in this file, so code that never uses the host links without it.
#include "moc_app.cpp"
