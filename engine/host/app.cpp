#include "engine/host/app.h"

#include "engine/console/gconsole.h"
#include "engine/ui/gmessagebox.h"
#include "engine/host/gmod.h"
#include "engine/graphics/gpainter.h"
#include "engine/host/gquitsignals.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "engine/sound/gsoundsystem.h"
#include "engine/video/gxrandrdisplay.h"

#include <QApplication>
#include <QFileInfo>
#include <QGLFormat>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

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
    return (new App)->exitCode;
}

namespace {

QString programName(char **argv)
{
    const QString name = QCoreApplication::applicationName();
    if (!name.isEmpty() || !argv || !argv[0])
        return name;
    return QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
}

void sayWhyNotStarted(const QString &program, const QString &reason)
{
    std::fprintf(stderr, "%s needs an X11 display (%s)\n", program.toLocal8Bit().constData(),
                 reason.toLocal8Bit().constData());
    std::fflush(stderr);
}

// While the application object is made, the toolkit's messages are held back: when it cannot
// start it aborts after a screenful of text, and the player is told in one line instead.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QtMessageHandler toolkitHandler = nullptr;
QList<HeldMessage> heldMessages;
QString startingProgram;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // The first warning names the cause ("could not connect to display"); the fatal line
        // itself only says that the start failed.
        QString reason = text.section(QLatin1Char('\n'), 0, 0);
        for (const HeldMessage &m : qAsConst(heldMessages)) {
            if (m.type != QtDebugMsg && m.type != QtInfoMsg) {
                reason = m.text.section(QLatin1Char('\n'), 0, 0);
                break;
            }
        }
        sayWhyNotStarted(startingProgram, reason.trimmed());
        std::_Exit(1);
    }
    heldMessages.append(HeldMessage{type, QByteArray(context.category), text});
}

void releaseMessages()
{
    qInstallMessageHandler(toolkitHandler);
    for (const HeldMessage &m : qAsConst(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();
}

} // namespace

int engineMain(int argc, char **argv, ModuleFactory createModule)
{
    // GLEW here speaks GLX and the display modes are X11's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    startingProgram = programName(argv);
    if (qgetenv("QT_QPA_PLATFORM") == "xcb") {
        const QString problem = x11DisplayProblem();
        if (!problem.isEmpty()) {
            sayWhyNotStarted(startingProgram, problem);
            return 1;
        }
    }
    // Window, grab and viewport sizes must agree in pixels.
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    static int appArgc = argc;
    toolkitHandler = qInstallMessageHandler(holdMessage);
    auto *application = new QApplication(appArgc, argv);
    releaseMessages();
    // Only the host ends the loop: closing the window is a quit request like any other.
    application->setQuitOnLastWindowClosed(false);
    // Stopped from outside, the program still removes its module and hands back the display.
    installQuitSignals();
    new GConsole;
    const int code = startApp(argc, argv, createModule);
    // The sound device is closed before the process ends, or OpenAL complains on its way out;
    // the game's global sounds outlive it and only let go of their handles.
    delete soundSystem;
    return code;
}

// Its meta-object stays in this file, so code that never uses the host links without it.
#include "moc_app.cpp"
