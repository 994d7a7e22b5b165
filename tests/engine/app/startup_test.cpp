/*
 * One executable plays two parts: started plainly it runs the tests, and started with a --child=
 * argument it runs engineMain and prints what happened. The tests start this binary or the game
 * program through a shell, collect the printed lines and the exit code, and compare both. So the
 * lines childMain prints and the lists the tests expect form one protocol and must change
 * together. main has to choose the part before GoogleTest starts.
 */
#include "app.h"
#include "gconsole.h"
#include "testmodule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Each start-up runs the engine's entry in a child process: the entry makes the one
// application object of its process.

namespace {

std::string selfPath;

struct Result
{
    // Stays -1 when the shell cannot be started or the command does not exit normally, so it
    // matches neither 0 nor 1.
    int code = -1;
    QStringList lines;
};

// Standard error is dropped unless asked for.
Result runChild(const std::string &environment, const std::string &program,
                const std::string &arguments, bool withErrors = false)
{
    Result r;
    // The environment goes in unquoted, so it may be plain assignments or a whole "env -u NAME"
    // prefix.
    const std::string command = environment + " '" + program + "' " + arguments
                                + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE *out = popen(command.c_str(), "r");
    if (!out)
        return r;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, out))
        r.lines.append(QString::fromUtf8(buffer).trimmed());
    // Reading to the end comes first; pclose then waits for the command and returns a wait status
    // that has to be unpacked.
    const int status = pclose(out);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

int childMain(int argc, char **argv, const char *mode)
{
    if (!std::strcmp(mode, "run")) {
        QStringList console;
        int ticks = 0;
        // The lines are copied here because the module is already destroyed when they are printed.
        TestModule::onConstruct = [&](TestModule *m) { console = m->consoleAtStart; };
        TestModule::nextScript = [&](TestModule *m, int tick) {
            ticks = tick;
            // Quitting at tick 5 must stop the scripts at once: a sixth call would print "ticks:
            // 6".
            if (tick == 5)
                m->quit();
        };
        const int code = engineMain(argc, argv);
        for (const QString &line : console)
            std::printf("console: %s\n", line.toUtf8().constData());
        std::printf("ticks: %d\n", ticks);
        std::printf("modules: %d %d\n", TestModule::constructed, TestModule::destroyed);
        return code;
    }
    // With any other mode no hooks are set, and the console is read after engineMain has returned.
    const int code = engineMain(argc, argv);
    for (const QString &line : engineConsole->output())
        std::printf("console: %s\n", line.toUtf8().constData());
    return code;
}

TEST(Startup, RunsTheModuleUnderXAndExitsWithZero)
{
    const Result r = runChild("", selfPath, "--child=run");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.lines, (QStringList{"console: Checking OpenGL support... done", "ticks: 5",
                                    "modules: 1 1"}));
}

TEST(Startup, WithoutOpenGlTheCheckFailsAndTheExitCodeIsOne)
{
    const Result r = runChild("QT_QPA_PLATFORM=minimal", selfPath, "--child=nogl");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.lines, QStringList{"console: Checking OpenGL support... fail"});
}

TEST(Startup, TheGameProgramExitsWithOneWithoutOpenGl)
{
    const Result r = runChild("QT_QPA_PLATFORM=minimal", BRIMVALE_GAME_BINARY, "");
    EXPECT_EQ(r.code, 1);
}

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
        const Result r = runChild(c.environment, BRIMVALE_GAME_BINARY, "", true);
        EXPECT_EQ(r.code, 1) << c.environment;
        // Standard error is merged in, so one line means one across both streams. The assertion
        // also guards first() below.
        ASSERT_EQ(r.lines.size(), 1) << c.environment << ": " << r.lines.join("\n").toStdString();
        const QString line = QString::fromLatin1(c.line);
        // The prefix has 31 characters and the line must have at least 33, so some reason stands
        // between the parentheses.
        if (line.endsWith('('))
            EXPECT_TRUE(r.lines.first().startsWith(line) && r.lines.first().size() > line.size() + 1)
                << r.lines.first().toStdString();
        else
            EXPECT_EQ(r.lines.first().toStdString(), line.toStdString()) << c.environment;
    }
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strncmp(argv[i], "--child=", 8))
            return childMain(argc, argv, argv[i] + 8);
    }
    char self[4096];
    // readlink writes no terminator, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    selfPath = n > 0 ? std::string(self, size_t(n)) : std::string(argv[0]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
