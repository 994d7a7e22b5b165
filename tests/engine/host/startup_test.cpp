/*
 * Starts programs in child processes and checks their exit code, standard output and standard
 * error. This program plays both parts: called with --child=<mode>, main() hands over to
 * childMain(), which runs the engine's entry and prints a report; otherwise it runs the tests,
 * which call it again through runChild(). Some tests start the game's own binary instead. The
 * tests share only selfPath, which main() sets before they run.
 */
#include "engine/host/app.h"
#include "engine/console/gconsole.h"
#include "engine/ui/gscreen.h"
#include "engine/sound/gsoundsystem.h"
#include "tests/engine/host/testmodule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Each start-up runs the engine's entry in a child process: the entry makes the one
// application object of its process.

namespace {

// The path of this very program, for the tests that start it again as a child.
std::string selfPath;

// The code stays -1 when the temporary directory or the pipe could not be made, or when the
// command did not end by a normal exit.
struct Result
{
    int code = -1;
    QStringList lines;    // standard output
    QStringList errors;   // standard error
};

// The shell runs the command, so the environment text may be empty, assignments such as
// QT_QPA_PLATFORM=minimal, or a call of env that also removes variables. A pipe from popen()
// carries standard output alone, so standard error goes to a file in a directory that is removed
// on return.
Result runChild(const std::string &environment, const std::string &program,
                const std::string &arguments)
{
    Result r;
    QTemporaryDir dir;
    if (!dir.isValid())
        return r;
    const QString errorFile = dir.filePath("stderr");
    const std::string command = environment + " '" + program + "' " + arguments + " 2>'"
                                + errorFile.toStdString() + "'";
    FILE *out = popen(command.c_str(), "r");
    if (!out)
        return r;
    char buffer[4096];
    // Reads to the end of the output, so the child cannot block on a full pipe. A line longer than
    // the buffer would arrive as several entries.
    while (fgets(buffer, sizeof buffer, out))
        r.lines.append(QString::fromUtf8(buffer).trimmed());
    // Waits for the child to end, so the error file is complete when it is read below.
    const int status = pclose(out);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile errors(errorFile);
    if (errors.open(QIODevice::ReadOnly))
        r.errors = QString::fromUtf8(errors.readAll()).split('\n', Qt::SkipEmptyParts);
    return r;
}

// OpenAL Soft's own error lines ("AL lib: (EE) ...").
QStringList openAlErrors(const Result &r)
{
    return r.errors.filter(QStringLiteral("AL lib: (EE)"));
}

// The child's side. "run" plays five ticks and reports, "unusable" spoils the view, and any other
// mode, such as "nogl", starts the engine with no hooks set. The hooks must be set before
// engineMain(), which builds the module and returns only when the program would end.
int childMain(int argc, char **argv, const char *mode)
{
    if (!std::strcmp(mode, "run")) {
        QStringList console;
        int ticks = 0;
        bool soundOn = false;
        TestModule::onConstruct = [&](TestModule *m) {
            console = m->consoleAtStart;
            // As the game does: the device is open, sound on makes the context.
            m->setSound(true);
            soundOn = soundSystem && soundSystem->hasContext();
        };
        TestModule::nextScript = [&](TestModule *m, int tick) {
            // Written on each tick, so the report "ticks: 5" also shows that no tick came after
            // the quit request.
            ticks = tick;
            if (tick == 5)
                m->quit();
        };
        const int code = engineMain(argc, argv, createTestModule);
        for (const QString &line : console)
            std::printf("console: %s\n", line.toUtf8().constData());
        std::printf("ticks: %d\n", ticks);
        std::printf("modules: %d %d\n", TestModule::constructed, TestModule::destroyed);
        std::printf("sound: %s\n", soundOn ? "on" : "off");
        return code;
    }
    if (!std::strcmp(mode, "unusable")) {
        // The context the view got cannot be drawn with.
        TestModule::onConstruct = [](TestModule *) { currentScreen->viewUsable = false; };
        // Prints a line for each tick; the test takes the absence of such lines as proof that the
        // module never started.
        TestModule::nextScript = [](TestModule *, int tick) {
            std::printf("tick: %d\n", tick);
        };
    }
    const int code = engineMain(argc, argv, createTestModule);
    for (const QString &line : engineConsole->output())
        std::printf("console: %s\n", line.toUtf8().constData());
    return code;
}

TEST(Startup, RunsTheModuleUnderXAndExitsWithZero)
{
    const Result r = runChild("", selfPath, "--child=run");
    EXPECT_EQ(r.code, 0);
    // The console's lines reach standard output as they are printed (the start-up check's
    // first), the child's report after them.
    ASSERT_FALSE(r.lines.isEmpty());
    EXPECT_EQ(r.lines.first(), "Checking OpenGL support... done");
    // The same text occurs twice: plain when the console prints it, and with "console: " in front
    // in the report. Comparing everything from there to the end makes an extra line in the report
    // fail too.
    const int report = r.lines.indexOf("console: Checking OpenGL support... done");
    ASSERT_GT(report, 0) << r.lines.join('\n').toStdString();
    EXPECT_EQ(r.lines.mid(report), (QStringList{"console: Checking OpenGL support... done",
                                                "ticks: 5", "modules: 1 1", "sound: on"}));
    EXPECT_TRUE(openAlErrors(r).isEmpty()) << "the sound device and its context are closed: "
                                           << openAlErrors(r).join('\n').toStdString();
}

TEST(Startup, AnUnusableViewEndsTheProgramWithOneAndSaysWhy)
{
    const Result r = runChild("", selfPath, "--child=unusable");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.lines.filter("tick:").isEmpty()) << "the module never started";
    EXPECT_FALSE(r.errors.filter("double buffering").isEmpty())
        << r.errors.join('\n').toStdString();
}

TEST(Startup, WithoutOpenGlTheCheckFailsAndTheExitCodeIsOne)
{
    const Result r = runChild("QT_QPA_PLATFORM=minimal", selfPath, "--child=nogl");
    EXPECT_EQ(r.code, 1);
    // The first line comes from the console as it prints, the second from childMain() after
    // engineMain() has returned. The whole list is compared, so nothing else may be printed.
    EXPECT_EQ(r.lines, (QStringList{"Checking OpenGL support... fail",
                                    "console: Checking OpenGL support... fail"}));
}

// A player who starts the game from a terminal reads why it did not start.
TEST(Startup, TheGameProgramExitsWithOneWithoutOpenGlAndSaysWhy)
{
    const Result r = runChild("QT_QPA_PLATFORM=minimal", BRIMVALE_GAME_BINARY, "");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.lines, QStringList{"Checking OpenGL support... fail"});
}

// One way of being without a usable display, and what the game must say about it.
struct NoDisplayCase
{
    const char *environment;
    const char *line;   // the one line on standard error, or its start when it ends with '('
};

TEST(Startup, WithoutADisplayTheGameSaysWhyInOneLineAndExitsWithOne)
{
    const NoDisplayCase cases[] = {
        {"env -u DISPLAY -u QT_QPA_PLATFORM", "Brimvale needs an X11 display (DISPLAY is not set)"},
        {"env -u DISPLAY QT_QPA_PLATFORM=xcb", "Brimvale needs an X11 display (DISPLAY is not set)"},
        {"env DISPLAY= QT_QPA_PLATFORM=xcb", "Brimvale needs an X11 display (DISPLAY is not set)"},
        {"env -u QT_QPA_PLATFORM DISPLAY=:59999",
         "Brimvale needs an X11 display (cannot connect to display :59999)"},
        // The toolkit's own reason, when it is the one that cannot start.
        {"env QT_QPA_PLATFORM=nosuchplatform", "Brimvale needs an X11 display ("},
    };
    for (const NoDisplayCase &c : cases) {
        const Result r = runChild(c.environment, BRIMVALE_GAME_BINARY, "");
        EXPECT_EQ(r.code, 1) << c.environment;
        EXPECT_TRUE(r.lines.isEmpty()) << c.environment << ": " << r.lines.join("\n").toStdString();
        // Exactly one line must be there before first() is called on the list. A failure here ends
        // the test, so the remaining cases are not tried.
        ASSERT_EQ(r.errors.size(), 1) << c.environment << ": " << r.errors.join("\n").toStdString();
        const QString line = QString::fromLatin1(c.line);
        const QString said = r.errors.first().trimmed();
        // The toolkit's wording is not fixed here, so only the start is compared. The text must be
        // at least two characters longer, which an empty reason with just the closing bracket is
        // not.
        if (line.endsWith('('))
            EXPECT_TRUE(said.startsWith(line) && said.size() > line.size() + 1) << said.toStdString();
        else
            EXPECT_EQ(said.toStdString(), line.toStdString()) << c.environment;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Looked for before GoogleTest starts, as a child must run the engine and not the tests. The 8
    // is the length of "--child=", so the rest of the argument is the mode.
    for (int i = 1; i < argc; ++i) {
        if (!std::strncmp(argv[i], "--child=", 8))
            return childMain(argc, argv, argv[i] + 8);
    }
    char self[4096];
    // readlink() does not end the text with a zero, so the string is built from the returned
    // length. If it fails, argv[0] has to do.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    selfPath = n > 0 ? std::string(self, size_t(n)) : std::string(argv[0]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
