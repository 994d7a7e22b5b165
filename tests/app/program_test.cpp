// The real program as a player starts it: an X server of its own, a store and a working
// folder of its own, the mouse and the keys through that X server, real signals, and what the
// program leaves on disk and says on its outputs.
#include "game/board/map.h"
#include "game/data/replay.h"
#include "game/data/scoretable.h"
#include "game/data/steploop.h"
#include "screens/startgame.h"
#include "tests/support/damagedstores.h"
#include "tests/support/scratchsettings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <zlib.h>

#include <csignal>
#include <dirent.h>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file name as bytes, so that a folder whose name is no text can be made and entered.
QByteArray joined(const QByteArray &folder, const char *name)
{
    return folder + '/' + name;
}

bool isRegularFile(const QByteArray &path)
{
    struct stat st = {};
    return stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QByteArray readAll(const QByteArray &path)
{
    QFile f(QFile::decodeName(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The name under /proc by which the running game program holds a file called `name` open
// (also after the file lost its name to another), empty when it holds none. Until the forked
// child has become the game, what it holds is the test's.
QByteArray openFileOf(pid_t pid, const char *name)
{
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    if (QFileInfo(QFile::decodeName(proc + "/exe")).canonicalFilePath()
        != QFileInfo(QStringLiteral(BRIMVALE_GAME_BINARY)).canonicalFilePath())
        return QByteArray();
    const QByteArray fds = proc + "/fd";
    const QByteArray suffix = QByteArray("/") + name;
    QByteArray found;
    if (DIR *d = opendir(fds.constData())) {
        while (dirent *e = readdir(d)) {
            const QByteArray fd = fds + '/' + QByteArray(e->d_name);
            char target[4096];
            const ssize_t n = readlink(fd.constData(), target, sizeof target);
            const QByteArray to(target, n > 0 ? int(n) : 0);
            if (to.endsWith(suffix) || to.endsWith(suffix + " (deleted)"))
                found = fd;
        }
        closedir(d);
    }
    return found;
}

bool sameInode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void pause(int ms)
{
    QThread::msleep(ulong(ms));
}

// One run of the game program under an X server of the test's own.
class RealGame
{
public:
    explicit RealGame(const QByteArray &workName = "work")
    {
        root = QFile::encodeName(dir.path());
        work = joined(root, workName.constData());
        config = joined(root, "config");
        ::mkdir(work.constData(), 0700);
        ::mkdir(config.constData(), 0700);
        ::mkdir(joined(config, "Quandrix").constData(), 0700);
    }

    ~RealGame()
    {
        stop(gamePid);
        stop(xPid);
    }

    // A second game of the same player started in the first one's working folder: one
    // working folder and one store, an X server and outputs of its own.
    void shareFoldersWith(const RealGame &first)
    {
        work = first.work;
        config = first.config;
    }

    QByteArray storeFile() const { return joined(config, "Quandrix/Brimvale.conf"); }
    QByteArray inWork(const char *name) const { return joined(work, name); }
    QByteArray out() const { return readAll(joined(root, "stdout")); }
    QByteArray err() const { return readAll(joined(root, "stderr")); }

    void writeStore(const QByteArray &content) const
    {
        QFile f(QFile::decodeName(storeFile()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Xvfb picks a free display itself, so that runs beside each other never meet. Without
    // -noreset it starts over whenever its last client leaves: each xdotool call made before
    // the game has connected would then close the server's doors for a moment, and a game that
    // knocks just then is told there is no display.
    bool startX()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        xPid = fork();
        if (xPid == 0) {
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        QByteArray number;
        pollfd p = {fds[0], POLLIN, 0};
        while (!number.endsWith('\n') && poll(&p, 1, 30000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1)
                break;
            number += c;
        }
        close(fds[0]);
        display = ":" + number.trimmed();
        return xPid > 0 && display.size() > 1;
    }

    bool start()
    {
        if (!startX())
            return false;
        gamePid = fork();
        if (gamePid == 0) {
            if (chdir(work.constData()) != 0)
                _exit(127);
            dup2(open(joined(root, "stdout").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                 STDOUT_FILENO);
            dup2(open(joined(root, "stderr").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                 STDERR_FILENO);
            setenv("DISPLAY", display.constData(), 1);
            unsetenv("XAUTHORITY");
            setenv("HOME", root.constData(), 1);
            setenv("XDG_CONFIG_HOME", config.constData(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("GALLIUM_DRIVER", "llvmpipe", 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            execl(BRIMVALE_GAME_BINARY, "brimvale", static_cast<char *>(nullptr));
            _exit(127);
        }
        return gamePid > 0;
    }

    bool xdotool(const QStringList &arguments) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(display));
        p.setProcessEnvironment(env);
        p.start("xdotool", arguments);
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit
               && p.exitCode() == 0;
    }

    // The pointer over the game's window at the given pixel, and a click there when asked.
    bool pointAt(int x, int y, bool click) const
    {
        QStringList arguments{"search", "--onlyvisible", "--name", "^Brimvale$", "mousemove",
                              "--window", "%1", QString::number(x), QString::number(y)};
        if (click)
            arguments << "click" << "1";
        return xdotool(arguments);
    }

    bool key(const char *name) const { return xdotool({"key", name}); }

    bool running()
    {
        if (gamePid <= 0)
            return false;
        int status = 0;
        if (waitpid(gamePid, &status, WNOHANG) != gamePid)
            return true;
        ended = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        gamePid = -1;
        return false;
    }

    // Does what the player does until `started` holds: clicks the Arcade button of the main
    // menu (the splash takes a click as a wish to skip) and presses Return (the help pages
    // before the game). False when the game ended first or never got there.
    bool playArcade(const std::function<bool()> &started)
    {
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired() && running()) {
            if (started())
                return true;
            // The Arcade button's middle, in the 640 x 480 window.
            pointAt(315, 304, true);
            pause(300);
            if (started())
                return true;
            key("Return");
            pause(300);
        }
        return started();
    }

    // Plays Arcade until LastReplay.rep is there, then lets the game run a while.
    bool playRecordedArcade()
    {
        if (!playArcade([this] { return isRegularFile(inWork("LastReplay.rep")); }))
            return false;
        // A slow start may have taken the last click on the board for a wish to pause: the
        // pause menu opens on "continue", and on the running play screen Return does nothing.
        key("Return");
        pause(1500);
        return running();
    }

    // The exit code, 128 + the signal for a killed program, -1 when it has not ended.
    int waitForEnd()
    {
        QDeadlineTimer deadline(60000);
        while (running() && !deadline.hasExpired())
            pause(20);
        return gamePid > 0 ? -1 : ended;
    }

    void signalGame(int sig) const
    {
        if (gamePid > 0)
            ::kill(gamePid, sig);
    }

    void killX()
    {
        stop(xPid);
    }

    QTemporaryDir dir;
    QByteArray root, work, config, display;
    pid_t gamePid = -1;
    pid_t xPid = -1;
    int ended = -1;

private:
    static void stop(pid_t &pid)
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

// Whether a replay file is one whole gzip stream (its end and checksum there), and the steps
// it plays back, as the game's own playback reads them; -1 when it does not start.
struct PlayedReplay
{
    bool whole = false;
    int steps = -1;
    StepLoop::Outcome last = StepLoop::Running;
};

PlayedReplay playBack(const QByteArray &path)
{
    PlayedReplay played;
    // Playback takes a plain name in the working folder.
    const QString copy = QStringLiteral("played.rep");
    QFile::remove(copy);
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly))
        return played;
    out.write(readAll(path));
    out.close();

    if (gzFile gz = gzopen(QFile::encodeName(copy).constData(), "rb")) {
        char buffer[4096];
        while (gzread(gz, buffer, sizeof buffer) > 0) {
        }
        int error = Z_OK;
        gzerror(gz, &error);
        played.whole = error == Z_OK && gzclose_r(gz) == Z_OK;
    }
    if (!preparePlayback(copy))
        return played;
    played.steps = 0;
    while ((played.last = StepLoop::runStep()) == StepLoop::Running && played.steps < 1000000)
        ++played.steps;
    gameMap.stop();
    replayPlaying = false;
    replayClose();
    return played;
}

class Program : public testing::Test
{
protected:
    void SetUp() override
    {
        oldCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(game.dir.path()));
    }
    void TearDown() override { QDir::setCurrent(oldCwd); }

    // A store with the help pages switched off, as a player who has seen them has it.
    void seenTheHelp() { game.writeStore("[General]\narcadehelp=0\n"); }

    void expectWholeReplay()
    {
        const PlayedReplay played = playBack(game.inWork("LastReplay.rep"));
        EXPECT_TRUE(played.whole) << "LastReplay.rep is " << readAll(game.inWork("LastReplay.rep")).size()
                                  << " bytes and no whole gzip stream";
        EXPECT_EQ(played.last, StepLoop::ReplayEnded);
        EXPECT_GT(played.steps, 0) << "the replay plays the game's steps";
    }

    RealGame game;
    QString oldCwd;
};

} // namespace

namespace {

struct DamagedStore
{
    const char *name; // of the test case
    QByteArray value; // under [Notes]
};

class DamagedStoreProgram : public Program, public testing::WithParamInterface<DamagedStore>
{
};

} // namespace

// A hand-edited value the settings library cannot parse, under a section the game never
// reads, used to abort every start; a value nested 50,000 deep took the library's parse down
// by recursion, before the first frame, at every start.
TEST_P(DamagedStoreProgram, StartsTheGameOnItsDefaultsAndIsLeftAsItIs)
{
    const QByteArray damaged = "[General]\narcadehelp=0\n\n[Notes]\n" + GetParam().value;
    game.writeStore(damaged);
    ASSERT_TRUE(game.start());
    // The main menu takes the click on Arcade, and the help pages come first: the defaults.
    EXPECT_TRUE(game.playRecordedArcade()) << "the game ended with " << game.ended << ":\n"
                                           << game.err().toStdString();
    game.signalGame(SIGTERM);
    EXPECT_EQ(game.waitForEnd(), 0);
    int said = 0;
    for (const QByteArray &line : game.err().split('\n'))
        said += line.startsWith("Brimvale: ");
    EXPECT_EQ(said, 1) << "one line says so:\n" << game.err().toStdString();
    EXPECT_TRUE(game.err().contains("Brimvale: " + game.storeFile() + " is damaged"))
        << game.err().toStdString();
    EXPECT_TRUE(readAll(game.storeFile()) == damaged) << "the player's file is written over";
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreProgram, testing::Values(
    DamagedStore{"AbsurdLength", absurdLengthValue()},
    DamagedStore{"NestedFiftyThousandDeep", nestedListsValue(50000)}),
    [](const testing::TestParamInfo<DamagedStore> &info) { return std::string(info.param.name); });

// The session ends, or the display is lost: the toolkit ends the program by itself.
TEST_F(Program, TheXServerGoingAwayMidGameKeepsTheReplayAndTheSettings)
{
    seenTheHelp();
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.playRecordedArcade()) << game.err().toStdString();
    game.killX();
    EXPECT_NE(game.waitForEnd(), -1) << "the game ends without its display";
    expectWholeReplay();
    const QByteArray store = readAll(game.storeFile());
    EXPECT_TRUE(store.contains("music=") && store.contains("arcadehelp=0")) << store.toStdString();
}

// A double Ctrl+C, or a service manager's TERM and then its HUP.
TEST_F(Program, TwoQuitSignalsAMomentApartEndTheGameAsOneDoes)
{
    seenTheHelp();
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.playRecordedArcade()) << game.err().toStdString();
    game.signalGame(SIGINT);
    pause(5);
    game.signalGame(SIGINT);
    EXPECT_EQ(game.waitForEnd(), 0);
    expectWholeReplay();
}

// Why a game goes unrecorded reaches a player who started it from a terminal.
TEST_F(Program, AGameThatCannotBeRecordedSaysSoOnStandardOutput)
{
    seenTheHelp();
    ASSERT_EQ(::mkfifo(game.inWork("LastReplay.rep").constData(), 0600), 0);
    ASSERT_TRUE(game.start());
    const QByteArray line = "   can't record this game in LastReplay.rep: it is not a regular file";
    EXPECT_TRUE(game.playArcade([&] { return game.out().contains(line); }))
        << "standard output:\n" << game.out().toStdString();
    game.signalGame(SIGTERM);
    EXPECT_EQ(game.waitForEnd(), 0);
    EXPECT_TRUE(game.out().startsWith("Checking OpenGL support... done\n")) << game.out().toStdString();
}

// A working folder whose name is no valid UTF-8 (made under another locale, or copied from
// an old disk).
TEST_F(Program, F10SavesTheScreenshotInAWorkingFolderWhoseNameIsNoText)
{
    RealGame odd("work\xff\xfe");
    ASSERT_TRUE(odd.start());
    const QByteArray shot = odd.inWork("shot0001.jpg");
    QDeadlineTimer deadline(60000);
    while (!isRegularFile(shot) && !deadline.hasExpired() && odd.running()) {
        odd.pointAt(320, 240, false);
        odd.key("F10");
        pause(300);
    }
    EXPECT_TRUE(isRegularFile(shot)) << "standard output:\n" << odd.out().toStdString()
                                     << "standard error:\n" << odd.err().toStdString();
    odd.signalGame(SIGTERM);
    EXPECT_EQ(odd.waitForEnd(), 0);
}

// A player starts a second copy of the game in the folder the first one plays in. Each goes on
// recording a file of its own: the second one's start empties nothing the first one writes.
TEST_F(Program, TwoGamesInOneFolderEachRecordAFileOfTheirOwn)
{
    seenTheHelp();
    RealGame second;
    second.shareFoldersWith(game);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.playRecordedArcade()) << game.err().toStdString();
    const QByteArray firstsOpen = openFileOf(game.gamePid, "LastReplay.rep");
    ASSERT_FALSE(firstsOpen.isEmpty()) << "the first game records";
    // The first game's recording, whatever name it keeps.
    const int first = ::open(firstsOpen.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(first, 0);

    ASSERT_TRUE(second.start());
    QByteArray secondsOpen;
    EXPECT_TRUE(second.playArcade([&] {
        secondsOpen = openFileOf(second.gamePid, "LastReplay.rep");
        return !secondsOpen.isEmpty();
    })) << second.err().toStdString();
    second.key("Return"); // the pause menu's "continue", should a click have paused the board
    pause(1500);
    struct stat firstFile = {}, secondFile = {}, named = {};
    ASSERT_EQ(fstat(first, &firstFile), 0);
    ASSERT_EQ(stat(secondsOpen.constData(), &secondFile), 0);
    EXPECT_FALSE(sameInode(firstFile, secondFile)) << "both games write into one file";
    ASSERT_EQ(stat(game.inWork("LastReplay.rep").constData(), &named), 0);
    EXPECT_TRUE(sameInode(named, secondFile)) << "the name is the last game's ";

    game.signalGame(SIGTERM);
    second.signalGame(SIGTERM);
    EXPECT_EQ(game.waitForEnd(), 0);
    EXPECT_EQ(second.waitForEnd(), 0);
    // Each file is one whole replay of its own game.
    QByteArray firstReplay;
    char buffer[4096];
    for (ssize_t n; (n = ::pread(first, buffer, sizeof buffer, firstReplay.size())) > 0;)
        firstReplay.append(buffer, int(n));
    ::close(first);
    {
        QFile out(QFile::decodeName(joined(game.root, "first.rep")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(firstReplay);
    }
    const PlayedReplay played = playBack(joined(game.root, "first.rep"));
    EXPECT_TRUE(played.whole) << "the first game's replay is " << firstReplay.size()
                              << " bytes and no whole gzip stream";
    EXPECT_EQ(played.last, StepLoop::ReplayEnded);
    EXPECT_GT(played.steps, 0);
    expectWholeReplay();
}

// A game ends and its player enters a score, while a second game started since in the same
// folder records its own game under "LastReplay.rep": the new row must not take that one.
// The first game here is this test, recording as a game does and entering the score as the
// score window does; the second is the real program.
TEST_F(Program, AScoreRowTakesNoReplayThatAnotherGameRecordsInTheFolder)
{
    seenTheHelp();
    keepSettingsIn(QFile::decodeName(game.config)); // the player's one store
    ASSERT_TRUE(QDir::setCurrent(QFile::decodeName(game.work)));
    prepareGame(ArcadeMode, 0, true);
    ASSERT_NE(replayFile, nullptr);
    for (int step = 0; step < 200; ++step)
        StepLoop::runStep();
    replayClose(); // the game is over
    gameMap.stop();

    ASSERT_TRUE(game.start());
    QByteArray othersOpen;
    ASSERT_TRUE(game.playArcade([&] {
        othersOpen = openFileOf(game.gamePid, "LastReplay.rep");
        return !othersOpen.isEmpty();
    })) << game.err().toStdString();
    game.key("Return");
    pause(1500);

    const int row = insertScore(ArcadeMode, QStringLiteral("Ann"), 1, 100, 2000, 5);
    ASSERT_EQ(row, 0);
    moveReplayIntoTable(ArcadeMode, row);
    EXPECT_FALSE(QFile::exists(replayFileName(ArcadeMode, 0))) << "the row took the other game";
    struct stat others = {}, named = {};
    ASSERT_EQ(stat(othersOpen.constData(), &others), 0);
    ASSERT_EQ(stat(game.inWork("LastReplay.rep").constData(), &named), 0);
    EXPECT_TRUE(sameInode(others, named)) << "the other game's recording lost its name";

    game.signalGame(SIGTERM);
    EXPECT_EQ(game.waitForEnd(), 0);
    expectWholeReplay();
}
