#include "engine/host/app.h"

#include "engine/console/gconsole.h"
#include "engine/ui/gmessagebox.h"
#include "engine/host/gmod.h"
#include "engine/graphics/gpainter.h"
#include "engine/host/gquitsignals.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "engine/sound/gsoundsystem.h"

#include <QApplication>
#include <QGLFormat>
#include <QTimer>

namespace {

ModuleFactory moduleFactory = nullptr;

} // namespace

App::App()
{
    engineApp = this;
    GView::closeRequest = &App::requestQuit;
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
    if (moduleFactory)
        moduleFactory();
    return currentScreen && currentScreen->viewUsable;
}

void App::enterLoop()
{
    if (!createModule()) {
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

int startApp(int argc, char **argv, ModuleFactory createModule)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    moduleFactory = createModule;
    engineConsole->print(QStringLiteral("Checking OpenGL support... "));
    if (!QGLFormat::hasOpenGL()) {
        engineConsole->appendToLastLine(QStringLiteral("fail"));
        return 1;
    }
    engineConsole->appendToLastLine(QStringLiteral("done"));
    new App;
    return 0;
}

int engineMain(int argc, char **argv, ModuleFactory createModule)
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
    return startApp(argc, argv, createModule);
}

// Its meta-object stays in this file, so code that never uses the host links without it.
#include "moc_app.cpp"
