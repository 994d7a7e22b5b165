#include "game/data/scoretable.h"
#include "game/data/settings.h"
#include "tests/support/damagedstores.h"
#include "tests/support/tempstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using SettingsTest = TempStore;

TEST_F(SettingsTest, EmptyStoreReadsTheReadDefaultsAndWritesNothing)
{
    EXPECT_TRUE(loadSettings());
    EXPECT_FLOAT_EQ(musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(soundVolume, 0.5f);
    // A store without this key reads as fullscreen, whereas setDefaultSettings() turns fullscreen
    // off: the two sets of defaults differ.
    EXPECT_TRUE(isFullscreen);
    EXPECT_EQ(screenMode, 1);
    EXPECT_EQ(maxPuzzle, 0);
    EXPECT_EQ(modeThemes, (QVector<int>{0, 3, 1}));
    EXPECT_TRUE(lastName.isNull());
    EXPECT_EQ(arcadeHelp, 1);
    EXPECT_EQ(raceHelp, 1);
    EXPECT_EQ(puzzleHelp, 1);
    EXPECT_FALSE(useMouse);
    EXPECT_FALSE(QFile::exists(storeFile()));
}

TEST_F(SettingsTest, RoundTripWritesEveryKeyAsText)
{
    musicVolume = 0.25f;
    soundVolume = 1.0f;
    isFullscreen = false;
    screenMode = 3;
    maxPuzzle = 19;
    modeThemes = {-1, 2, 0};
    // QSettings separates list items with commas, so this name shows that a comma survives as part
    // of one text.
    lastName = QStringLiteral("Ada, the second");
    arcadeHelp = 0;
    raceHelp = 1;
    puzzleHelp = 0;
    useMouse = true;
    saveSettings();

    EXPECT_EQ(get("music").toString(), "0.25");
    EXPECT_EQ(get("sound").toString(), "1");
    EXPECT_EQ(get("fullscreen").toString(), "0");
    EXPECT_EQ(get("usemouse").toString(), "1");

    // The globals are overwritten so that the load has to bring the values back. The name is
    // cleared on its own because setDefaultSettings() leaves it alone.
    setDefaultSettings();
    lastName.clear();
    ASSERT_TRUE(loadSettings());
    EXPECT_FLOAT_EQ(musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(soundVolume, 1.0f);
    EXPECT_FALSE(isFullscreen);
    EXPECT_EQ(screenMode, 3);
    EXPECT_EQ(maxPuzzle, 19);
    EXPECT_EQ(modeThemes, (QVector<int>{-1, 2, 0}));
    EXPECT_EQ(lastName, "Ada, the second");
    EXPECT_EQ(arcadeHelp, 0);
    EXPECT_EQ(raceHelp, 1);
    EXPECT_EQ(puzzleHelp, 0);
    EXPECT_TRUE(useMouse);
}

struct StoredCase
{
    const char *key;
    const char *text;
    bool accepted;
};

class StoredValueTest : public TempStore, public ::testing::WithParamInterface<StoredCase>
{
};

TEST_P(StoredValueTest, ValueIsAcceptedOrRefused)
{
    put(GetParam().key, GetParam().text);
    EXPECT_EQ(loadSettings(), GetParam().accepted) << GetParam().key << "=" << GetParam().text;
}

// Volumes go from 0 to 1, and nan and inf are refused. The mode takes 1 to 3, the puzzle 0 to 19
// and a theme -1 to 3, as plain decimal integers: "2.0", "0x1" and numbers too large for an int
// fail. The two on/off values fullscreen and usemouse take other integers such as 7 or 3 too, but
// a help value of 2 is refused. An empty text is valid for the name only, not for a number.
INSTANTIATE_TEST_SUITE_P(Values, StoredValueTest, ::testing::Values(
    StoredCase{"music", "1.0", true}, StoredCase{"music", "0", true},
    StoredCase{"music", "1.01", false}, StoredCase{"music", "-0.1", false},
    StoredCase{"music", "loud", false}, StoredCase{"music", "nan", false},
    StoredCase{"sound", "inf", false}, StoredCase{"sound", "", false},
    StoredCase{"fullscreen", "7", true}, StoredCase{"fullscreen", "yes", false},
    StoredCase{"fullscreenmode", "3", true}, StoredCase{"fullscreenmode", "4", false},
    StoredCase{"fullscreenmode", "0", false}, StoredCase{"fullscreenmode", "2.0", false},
    StoredCase{"maxpuzzle", "19", true}, StoredCase{"maxpuzzle", "20", false},
    StoredCase{"maxpuzzle", "-1", false}, StoredCase{"maxpuzzle", "99999999999", false},
    StoredCase{"arcadetheme", "-1", true}, StoredCase{"arcadetheme", "-2", false},
    StoredCase{"racetheme", "4", false}, StoredCase{"puzzletheme", "0x1", false},
    StoredCase{"lastname", "", true}, StoredCase{"arcadehelp", "2", false},
    StoredCase{"racehelp", "0", true}, StoredCase{"puzzlehelp", "one", false},
    StoredCase{"usemouse", "mouse", false}, StoredCase{"usemouse", "3", true}));

TEST_F(SettingsTest, BadValueStopsTheReadButNotTheScoreTables)
{
    put("lastname", "Bob");
    put("racetheme", "-2");
    {
        // QSettings writes its pending values when it is destroyed, so the block ends before the
        // load.
        QSettings s(QString::fromLatin1(settingsOrganization), QString::fromLatin1(settingsApplication));
        s.setValue("Arcade/score 1/name", "Cleo");
        s.setValue("Arcade/score 1/score", "500");
    }
    lastName.clear();
    EXPECT_FALSE(loadSettings());
    // lastname comes after racetheme, so it was not read.
    EXPECT_TRUE(lastName.isNull());
    // loadSettings() reads the score tables as well, even when a setting before them is refused.
    EXPECT_EQ(arcadeScores[0].name, "Cleo");
    EXPECT_EQ(arcadeScores[0].score, 500);
}

TEST_F(SettingsTest, DefaultsAfterABadReadReplaceTheBadValueAndKeepTheName)
{
    put("lastname", "Bob");
    // usemouse is read after lastname, so the name is already in place when the load fails. Only a
    // value is bad here and the file can still be parsed, so the save below may replace it with
    // the defaults.
    put("usemouse", "mouse");
    ASSERT_FALSE(loadSettings());
    EXPECT_EQ(lastName, "Bob");
    setDefaultSettings();
    saveSettings();
    EXPECT_EQ(get("usemouse").toString(), "0");
    EXPECT_EQ(get("fullscreen").toString(), "0");
    EXPECT_EQ(get("lastname").toString(), "Bob");
    EXPECT_TRUE(loadSettings());
    EXPECT_FALSE(isFullscreen);
}

TEST_F(SettingsTest, FullscreenSevenIsWrittenBackAsOne)
{
    put("fullscreen", "7");
    ASSERT_TRUE(loadSettings());
    saveSettings();
    EXPECT_EQ(get("fullscreen").toString(), "1");
}

TEST_F(SettingsTest, HandEditedListValueIsTakenWhole)
{
    QDir().mkpath(dir.path() + "/Quandrix");
    QFile f(storeFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // QSettings splits a value at a comma that is not in quotes and returns a list; the load has
    // to join the parts again to get the whole name.
    f.write("[General]\nlastname=Bob, Jr\nmusic=0.75\n");
    f.close();
    ASSERT_TRUE(loadSettings());
    EXPECT_EQ(lastName, "Bob, Jr");
    EXPECT_FLOAT_EQ(musicVolume, 0.75f);
}

TEST_F(SettingsTest, MaxPuzzleIsWrittenAlone)
{
    maxPuzzle = 5;
    // This change must not reach the store: saveMaxPuzzle() writes its own key and no other.
    musicVolume = 0.1f;
    saveMaxPuzzle();
    EXPECT_EQ(get("maxpuzzle").toString(), "5");
    EXPECT_FALSE(get("music").isValid());
}

// A file where the store's folder goes: root too cannot write through it. The settings and
// the unlocked puzzles are lost at the end, and the player is told so once.
TEST_F(SettingsTest, AStoreThatCannotBeWrittenSaysSoOnce)
{
    // The store lies in a folder of this name, and no folder can be made while a regular file has
    // the name.
    QFile inTheWay(dir.filePath("Quandrix"));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    maxPuzzle = 5;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveMaxPuzzle());
    EXPECT_FALSE(saveSettings());
    EXPECT_EQ(insertScore(0, "Ben", 9, 999, 1, 1), int(ScoreNotSaved));
    const QString said = QString::fromLocal8Bit(testing::internal::GetCapturedStderr().c_str());
    // Three writes have failed, but the whole of standard error must equal this one line.
    EXPECT_EQ(said.toStdString(), ("Brimvale: " + storeFile() + " can't be written: the settings "
                                   "and scores of this game are not kept\n").toStdString());
    EXPECT_TRUE(QFileInfo(inTheWay.fileName()).isFile());
}

// A map of `entries` numbers under [Notes], written by the settings library itself.
QByteArray hugeMap(int entries)
{
    QTemporaryDir scratch;
    const QString file = scratch.filePath("map.ini");
    {
        QVariantMap map;
        for (int i = 0; i < entries; ++i)
            map.insert(QStringLiteral("key %1").arg(i), i);
        QSettings written(file, QSettings::IniFormat);
        written.setValue("Notes/map", map);
    }
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A hand-edited value the settings library cannot parse, or a line far beyond any the game
// writes, in a section the game never reads or in one of its own settings: the game plays
// with its defaults and leaves the player's file as it is, until the player keeps something
// new. A value nested deep enough took the settings library's parse, and the game with it,
// down at every start.
TEST_F(SettingsTest, ADamagedStoreIsLeftAsItIsUntilThePlayerKeepsSomethingNew)
{
    struct Case
    {
        const char *what;
        QByteArray damaged; // after a [General] section that sets the music to 0.25
        std::function<bool()> keep;
        const char *key, *value;
    };
    const QByteArray absurdLength = "[Notes]\n" + absurdLengthValue();
    const auto changedSetting = [] { musicVolume = 0.75f; return saveSettings(); };
    const auto unlockedPuzzle = [] { maxPuzzle = 3; return saveMaxPuzzle(); };
    const auto newScore = [] { return insertScore(0, "Ann", 2, 200, 1000, 9) == 0; };
    const Case cases[] = {
        {"an absurd length, then a changed setting", absurdLength, changedSetting, "music", "0.75"},
        {"an absurd length, then an unlocked puzzle", absurdLength, unlockedPuzzle, "maxpuzzle", "3"},
        {"an absurd length, then a new score", absurdLength, newScore, "Arcade/score 1/name", "Ann"},
        {"lists nested 50,000 deep", "[Notes]\n" + nestedListsValue(50000), changedSetting, "music", "0.75"},
        {"lists nested 50,000 deep over lines joined by backslashes",
         "[Notes]\n" + nestedListsValue(50000, 100), newScore, "Arcade/score 1/name", "Ann"},
        {"a line one byte longer than 16 KiB", "[Notes]\nx=" + QByteArray(16 * 1024 - 1, 'a') + "\n",
         unlockedPuzzle, "maxpuzzle", "3"},
        {"a huge byte array as the last name",
         "lastname=@ByteArray(" + QByteArray(1 << 20, 'A') + ")\n", unlockedPuzzle, "maxpuzzle", "3"},
        {"a huge map in a section the game never reads", hugeMap(20000), changedSetting, "music", "0.75"},
        {"a huge quoted value over many lines",
         "[Notes]\nx=\"" + QByteArray(1 << 20, '\n') + "\"\n", newScore, "Arcade/score 1/name", "Ann"},
    };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own each time: standard error names a store once.
        const QString folder = dir.filePath(QString::number(++run));
        keepSettingsIn(folder);
        ASSERT_TRUE(QDir().mkpath(folder + "/Quandrix"));
        const QString file = folder + "/Quandrix/Brimvale.conf";
        const QByteArray damaged = "[General]\nmusic=0.25\n" + c.damaged;
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        testing::internal::CaptureStderr();
        EXPECT_FALSE(loadSettings());
        setDefaultSettings(); // as the module's start does
        EXPECT_FALSE(saveSettings()) << "the defaults are not written over it";
        EXPECT_FLOAT_EQ(musicVolume, 0.5f);
        EXPECT_TRUE(arcadeScores[0].name.isNull());
        EXPECT_FALSE(saveSettings()) << "nor at the end of a session that changed nothing";
        // The game's own lines: a sanitizer build adds its word on the failed allocation.
        const QStringList said = QString::fromLocal8Bit(testing::internal::GetCapturedStderr().c_str())
                                     .split('\n')
                                     .filter(QRegularExpression("^Brimvale: "));
        EXPECT_EQ(said, QStringList{"Brimvale: " + file + " is damaged (it cannot be read): the game "
                                    "plays with its default settings and leaves the file as it is "
                                    "until a setting is saved"});
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == damaged) << "the player's file was written over";
        f.close();

        EXPECT_TRUE(c.keep()) << "what the player keeps takes the damaged file's place";
        EXPECT_EQ(get(QString::fromLatin1(c.key)).toString(), c.value);
        EXPECT_TRUE(loadSettings()) << "the next start reads the store again";
    }
}

// What is long but within the limit, in a section the game never reads, is no damage: the
// settings are read, and the line stays when the game writes its own.
TEST_F(SettingsTest, ALongLineWithinTheLimitIsReadAndKept)
{
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Quandrix"));
    const QByteArray value(16 * 1024 - 2, 'a'); // "x=" and the value: 16 KiB
    {
        QFile f(storeFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\nmusic=0.25\n[Notes]\nx=" + value + "\n");
    }
    ASSERT_TRUE(loadSettings());
    EXPECT_FLOAT_EQ(musicVolume, 0.25f);
    musicVolume = 0.75f;
    EXPECT_TRUE(saveSettings());
    EXPECT_TRUE(get("Notes/x").toByteArray() == value);
    EXPECT_EQ(get("music").toString(), "0.75");
}

} // namespace

namespace {

enum OddKind { Fifo, Folder, SymbolicLink, SecondName };

// Names where the store's files go that are no regular files, or no file of the store's own.
struct OddFileCase
{
    const char *what;
    const char *path;   // below the settings folder
    OddKind kind;       // a link or second name is one of a regular file elsewhere
    // False where the odd file stands for a store that is read. An odd lock file stops only the
    // writing, so there the values still load.
    bool readable;      // the store's values are still read
    const char *said;   // what standard error says after the name
};

void PrintTo(const OddFileCase &c, std::ostream *out)
{
    *out << c.what;
}

class OddStoreFileTest : public TempStore, public ::testing::WithParamInterface<OddFileCase>
{
protected:
    // Runs f on a thread of its own; false when it has not come back by the deadline.
    template <class F>
    static bool comesBack(F f)
    {
        // The thread is detached, since joining a hung one would hang the test as well. Thread and
        // caller share the promise, so it still exists if the thread finishes after the deadline,
        // when this function has long returned.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> back = done->get_future();
        std::thread([f, done] {
            f();
            done->set_value();
        }).detach();
        return back.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    }
    // A reader hung on the FIFO is let go, so that the test can end.
    void releaseFifo(const QString &path)
    {
        // Opening a FIFO for reading blocks until a writer opens it, so this open wakes the reader
        // and the close gives it the end of the file. With O_NONBLOCK the open fails at once if no
        // reader is waiting, instead of blocking here.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

TEST_P(OddStoreFileTest, TheGamePlaysWithDefaultsAndSaysSo)
{
    const OddFileCase c = GetParam();
    // A good store comes first; the odd file then takes the place of one of its files or stands
    // beside them.
    put("music", "0.25");
    put("Arcade/score 1/name", "Ann");
    put("Arcade/score 1/score", "300");
    QFile store(storeFile());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray written = store.readAll();
    store.close();

    const QString path = dir.path() + QLatin1Char('/') + QLatin1String(c.path);
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere");
    QFile::remove(path);
    if (c.kind == SymbolicLink || c.kind == SecondName) {
        QFile other(elsewhere);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another program's file");
    }
    switch (c.kind) {
    case Fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Folder:
        ASSERT_TRUE(QDir().mkpath(path + "/inside"));
        break;
    case SymbolicLink:
        // The existing file comes first and the new name second, here and in link() below.
        ASSERT_TRUE(QFile::link(elsewhere, path));
        break;
    case SecondName:
        ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData()), 0);
        break;
    }

    // Zero is neither the stored 0.25 nor the default 0.5, so the check after the load shows which
    // of the two was set.
    musicVolume = 0;
    bool loaded = true;
    testing::internal::CaptureStderr();
    const bool loadReturned = comesBack([&] { loaded = loadSettings(); });
    // The reader is let go before the assertion leaves the test.
    if (!loadReturned)
        releaseFifo(path);
    ASSERT_TRUE(loadReturned) << "the start hangs";
    EXPECT_EQ(loaded, c.readable);
    if (!loaded)
        setDefaultSettings(); // as the module's start does
    EXPECT_FLOAT_EQ(musicVolume, c.readable ? 0.25f : 0.5f);
    EXPECT_EQ(arcadeScores[0].name.isNull(), !c.readable);

    // The start writes the defaults at once, and the end writes everything: neither hangs,
    // neither touches the store.
    bool saved = true, puzzleSaved = true;
    int row = 0;
    const bool saveReturned = comesBack([&] {
        saved = saveSettings();
        puzzleSaved = saveMaxPuzzle();
        row = insertScore(0, "Ben", 9, 999, 1, 1);
    });
    const QString said = QString::fromLocal8Bit(testing::internal::GetCapturedStderr().c_str());
    if (!saveReturned)
        releaseFifo(path);
    ASSERT_TRUE(saveReturned) << "the save hangs";
    EXPECT_FALSE(saved);
    EXPECT_FALSE(puzzleSaved);
    EXPECT_EQ(row, int(ScoreNotSaved));
    // The capture runs from the load to the last save, so the problem is named once for all four
    // calls.
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
    // The message names the odd file itself, which may be the lock or the maker's store and not
    // the game's own.
    EXPECT_TRUE(said.startsWith("Brimvale: " + path + " " + c.said)) << said.toStdString();

    if (c.readable) {
        // In these cases the lock is the odd file; the store next to it must keep its bytes,
        // because nothing may be written without the lock.
        ASSERT_TRUE(store.open(QIODevice::ReadOnly));
        EXPECT_EQ(store.readAll(), written);
    }
    // What stands there is left as it is.
    const QFileInfo odd(path);
    struct stat st = {};
    // lstat() looks at the name itself; stat() would follow a symbolic link and describe the file
    // behind it.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    switch (c.kind) {
    case Fifo:
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        break;
    case Folder:
        EXPECT_TRUE(odd.isDir());
        break;
    case SymbolicLink:
        EXPECT_EQ(odd.symLinkTarget(), elsewhere);
        break;
    case SecondName:
        // Two names mean that path and elsewhere are still one file; the count would drop to 1 if
        // path had been removed or replaced.
        EXPECT_EQ(st.st_nlink, 2u);
        break;
    }
    if (c.kind == SymbolicLink || c.kind == SecondName) {
        QFile other(elsewhere);
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        // Opening the link or second name for writing could have cut this file short or changed
        // it, though it is not the store's.
        EXPECT_EQ(other.readAll(), "another program's file");
    }
}

const char *const notRegular = "is not a regular file";
// Both kinds lead to a regular file, so a check of the opened file's type alone would let them
// pass.
const char *const linked = "is a link or has a second name";

// QSettings also looks in a file named after the organization for keys the game's own file lacks,
// so a FIFO there can block the start although the game's store is in order. A FIFO as the lock
// must not block either, neither on the load nor on the save.
INSTANTIATE_TEST_SUITE_P(Files, OddStoreFileTest, ::testing::Values(
    OddFileCase{"a FIFO as the store", "Quandrix/Brimvale.conf", Fifo, false, notRegular},
    OddFileCase{"a folder as the store", "Quandrix/Brimvale.conf", Folder, false, notRegular},
    OddFileCase{"a FIFO as the maker's store", "Quandrix.conf", Fifo, false, notRegular},
    OddFileCase{"a folder where the lock goes", "Quandrix/Brimvale.conf.lock", Folder, true, notRegular},
    OddFileCase{"a FIFO where the lock goes", "Quandrix/Brimvale.conf.lock", Fifo, true, notRegular},
    OddFileCase{"a symbolic link where the lock goes", "Quandrix/Brimvale.conf.lock", SymbolicLink,
                true, linked},
    OddFileCase{"a second name of another file where the lock goes", "Quandrix/Brimvale.conf.lock",
                SecondName, true, linked}));
