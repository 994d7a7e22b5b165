/*
 * Checks the two score tables from ranking a result to keeping it in the store and moving its
 * replay file. The tables are globals, so the fixture blanks them for each test, and several tests
 * blank them again before loadScores so that what they compare can only come from the store. Rows
 * count from 0 in memory and in replay file names but from 1 in the store's keys. The later tests
 * bring in a second player of the store: a lock probe called in the middle of an entry, and a
 * forked process that enters its score from an outdated table.
 */
#include "game/data/scoretable.h"
#include "game/data/settings.h"
#include "tests/support/ownrecording.h"
#include "tests/support/tempstore.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives each test blank tables and small helpers for filling them and for planting and reading
// files by name. A default entry has a null name, and a null name is what marks a row as empty.
class ScoreTableTest : public TempStore
{
protected:
    void SetUp() override
    {
        TempStore::SetUp();
        // The tables outlive a test, so without this the rows of one would rank against the
        // results of the next.
        arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
        raceScores = QVector<ScoreEntry>(ScoreTableSize);
    }
    static ScoreEntry entry(const char *name, int level, int score, int time = 0)
    {
        ScoreEntry e;
        e.name = QString::fromLatin1(name);
        e.level = level;
        e.score = score;
        e.time = time;
        return e;
    }
    // Levels fall by one per row from 20, so a full table of ten ends with level 11 and a row's
    // level tells where it came from after a shift. The scores are all 1000, which leaves the
    // level to decide the order.
    static void fill(QVector<ScoreEntry> &table, int rows)
    {
        for (int i = 0; i < rows; ++i)
            table[i] = entry("p", 20 - i, 1000);
    }
    static void touch(const QString &name, const QByteArray &content)
    {
        QFile f(name);
        // An ASSERT leaves only this function, and needs it to return void; the calling test runs
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray contents(const QString &name)
    {
        QFile f(name);
        // The marker keeps a file that is absent, or can't be opened, apart from one that is there
        // but empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// One result and the row it should get, counted from 0, or -1 for none. Mode 0 is ranked against
// the Arcade rows and mode 1 against the Race rows; other modes have no table.
struct PositionCase
{
    int mode, level, score, time, expected;
};

class ScorePositionTest : public ScoreTableTest, public ::testing::WithParamInterface<PositionCase>
{
};

TEST_P(ScorePositionTest, ResultTakesItsRow)
{
    arcadeScores[0] = entry("a", 5, 900);
    arcadeScores[1] = entry("b", 5, 700);
    raceScores[0] = entry("c", 3, 10, 95000);
    raceScores[1] = entry("d", 3, 10, 120000);
    const PositionCase c = GetParam();
    EXPECT_EQ(scorePosition(c.mode, c.level, c.score, c.time), c.expected);
}

// Level decides first, then the higher score in Arcade or the shorter time in Race. A tie goes
// below the older row: 900 at level 5 equals row 0 and gets row 1. A lower level can't be made up
// for, so the Race result with score 99999 and time 1 at level 2 lands in the empty row 2. An
// Arcade score of 0 gets no row even at level 9.
INSTANTIATE_TEST_SUITE_P(Rows, ScorePositionTest, ::testing::Values(
    PositionCase{0, 5, 800, 0, 1}, PositionCase{0, 5, 900, 0, 1}, PositionCase{0, 6, 10, 0, 0},
    PositionCase{0, 5, 700, 0, 2}, PositionCase{0, 1, 1, 0, 2}, PositionCase{0, 9, 0, 0, -1},
    PositionCase{1, 3, 1, 100000, 1}, PositionCase{1, 3, 1, 95000, 1},
    PositionCase{1, 3, 1, 90000, 0}, PositionCase{1, 2, 99999, 1, 2},
    PositionCase{2, 9, 9999, 0, -1}, PositionCase{-1, 9, 9999, 0, -1}));

TEST_F(ScoreTableTest, FullTableRefusesAWeakerResultAndStaysUnchanged)
{
    fill(arcadeScores, 10);
    saveScores();
    // QVector shares its data until one side is written, so this copy keeps the old rows even if
    // the insertion changes the table.
    const QVector<ScoreEntry> before = arcadeScores;
    EXPECT_EQ(insertScore(0, "late", 1, 5, 0, 3), -1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(arcadeScores[i].level, before[i].level);
    // The store's row 10 is index 9 in memory, which fill gave level 20 - 9 = 11.
    EXPECT_EQ(get("Arcade/score 10/level").toString(), "11");
}

TEST_F(ScoreTableTest, InsertionMovesRowsDownAndDropsTheTenth)
{
    fill(arcadeScores, 10);
    ASSERT_TRUE(saveScores());
    EXPECT_EQ(insertScore(0, "top", 99, 5, 1234, 42), 0);
    EXPECT_EQ(arcadeScores[0].name, "top");
    EXPECT_EQ(arcadeScores[0].balls, 42);
    EXPECT_EQ(arcadeScores[0].time, 1234);
    EXPECT_EQ(arcadeScores[1].level, 20);
    EXPECT_EQ(arcadeScores[9].level, 12);   // the old tenth (level 11) dropped out

    // After the first insertion the last two rows hold levels 13 and 12, both with score 1000.
    // Level 12 with 1001 beats only the last one, so it replaces that row and nothing else moves.
    EXPECT_EQ(insertScore(0, "tenth", 12, 1001, 0, 0), 9);
    EXPECT_EQ(arcadeScores[9].name, "tenth");
    EXPECT_EQ(arcadeScores[8].level, 13);
}

TEST_F(ScoreTableTest, PuzzleModeInsertsNothing)
{
    EXPECT_EQ(insertScore(2, "p", 9, 9, 9, 9), -1);
    EXPECT_TRUE(arcadeScores[0].name.isNull());
    EXPECT_TRUE(raceScores[0].name.isNull());
}

TEST_F(ScoreTableTest, TablesSurviveTheStoreAndEmptyRowsHaveNoValues)
{
    insertScore(0, "Ann", 3, 300, 61000, 30);
    insertScore(1, "Ben", 2, 200, 59999, 20);
    // Blanked so that the values checked below must have come through the store.
    arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
    raceScores = QVector<ScoreEntry>(ScoreTableSize);
    loadScores();
    EXPECT_EQ(arcadeScores[0].name, "Ann");
    EXPECT_EQ(arcadeScores[0].time, 61000);
    EXPECT_EQ(arcadeScores[0].balls, 30);
    EXPECT_EQ(raceScores[0].name, "Ben");
    EXPECT_EQ(raceScores[0].level, 2);
    EXPECT_EQ(get("Race/score 1/time").toString(), "59999");
    // An unused row must leave no name key behind, since loading takes a row with a name as
    // filled.
    EXPECT_FALSE(get("Arcade/score 2/name").isValid());
}

// The tables as the game writes them, with what hand edits and other tools leave beside them.
struct StoreFileCase
{
    const char *what;
    // Text put ahead of the Arcade section, between the two tables, behind the Race section, and
    // among the Arcade keys between row 1 and row 2.
    const char *before, *between, *after, *inRow;
};

// GoogleTest finds this overload by the argument's type and uses it to show the case by its words
// instead of its raw bytes.
void PrintTo(const StoreFileCase &c, std::ostream *out)
{
    *out << c.what;
}

class StoreFileTest : public ScoreTableTest, public ::testing::WithParamInterface<StoreFileCase>
{
};

TEST_P(StoreFileTest, ExtraSectionsAndKeysLeaveTheTablesWhole)
{
    const StoreFileCase c = GetParam();
    // QFile creates a file but not the folder it lies in.
    QDir().mkpath(dir.path() + "/Quandrix");
    QFile f(storeFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written in the form QSettings gives its INI files: %20 stands for a space and a backslash
    // for the slash between groups, so score%201\name under [Arcade] is the key "Arcade/score
    // 1/name".
    f.write(QByteArray("[General]\nmusic=0.5\n\n") + c.before
            + "[Arcade]\nscore%201\\name=Ann\nscore%201\\level=3\nscore%201\\score=300\n" + c.inRow
            + "score%202\\name=Ben\nscore%202\\level=2\nscore%202\\score=200\n\n" + c.between
            + "[Race]\nscore%201\\name=Cy\nscore%201\\time=61000\n\n" + c.after);
    // Closing writes out what QFile still buffers; the load below would otherwise miss it.
    f.close();

    loadScores();
    EXPECT_EQ(arcadeScores[0].name, "Ann") << c.what;
    EXPECT_EQ(arcadeScores[0].level, 3) << c.what;
    EXPECT_EQ(arcadeScores[0].score, 300) << c.what;
    EXPECT_EQ(arcadeScores[1].name, "Ben") << c.what;
    EXPECT_EQ(arcadeScores[1].score, 200) << c.what;
    EXPECT_TRUE(arcadeScores[2].name.isNull()) << c.what;
    EXPECT_EQ(raceScores[0].name, "Cy") << c.what;
    EXPECT_EQ(raceScores[0].time, 61000) << c.what;
    EXPECT_TRUE(raceScores[1].name.isNull()) << c.what;

    // The next result goes below the old rows, and they stay in the store.
    EXPECT_EQ(insertScore(0, "Dee", 1, 50, 0, 5), 2) << c.what;
    arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
    loadScores();
    EXPECT_EQ(arcadeScores[0].name, "Ann") << c.what;
    EXPECT_EQ(arcadeScores[2].name, "Dee") << c.what;
}

// In the last case row 3 has a level but no name, so it still counts as empty and the new result
// may take it.
INSTANTIATE_TEST_SUITE_P(Files, StoreFileTest, ::testing::Values(
    StoreFileCase{"as written", "", "", "", ""},
    StoreFileCase{"a sub-section before", "[Arcade\\notes]\ntext=mine\n\n", "", "", ""},
    StoreFileCase{"a sub-section between", "", "[Arcade\\notes]\ntext=mine\n\n", "", ""},
    StoreFileCase{"sections after", "", "", "[Race\\notes]\ntext=mine\n\n[Zebra]\nx=1\n", ""},
    StoreFileCase{"a row's own section", "[Arcade\\score%201\\extra]\nx=1\n\n", "", "", ""},
    StoreFileCase{"sections everywhere", "[Aardvark]\nx=1\n[Arcade\\notes]\nx=1\n\n",
                  "[Arcade\\zzz]\nx=1\n[Race\\aaa]\nx=1\n\n", "[Race\\notes]\nx=1\n", ""},
    StoreFileCase{"unknown keys in a row", "", "", "",
                  "score%201\\colour=blue\nscore%201\\name2=Zed\nscore%203\\level=9\n"}));

// Loading stops at the first row without a name, so "four" is dropped although its keys are there.
// Saving then removes the keys of the rows that are empty in memory, or the old row 4 would come
// back once row 3 was filled.
TEST_F(ScoreTableTest, GapEndsTheTableAndTheNextSaveClearsTheRest)
{
    put("Arcade/score 1/name", "one");
    put("Arcade/score 2/name", "two");
    put("Arcade/score 4/name", "four");
    put("Arcade/score 4/score", "400");
    loadScores();
    EXPECT_EQ(arcadeScores[1].name, "two");
    EXPECT_TRUE(arcadeScores[2].name.isNull());
    EXPECT_TRUE(arcadeScores[3].name.isNull());
    saveScores();
    EXPECT_FALSE(get("Arcade/score 4/name").isValid());
    EXPECT_FALSE(get("Arcade/score 4/score").isValid());
}

// Text that isn't wholly a number, and a number too large for an int, both read as 0, while a
// valid negative one is kept. The damaged row stays filled at level 0, so a result of level 1 goes
// above it and pushes it to row 1.
TEST_F(ScoreTableTest, DamagedNumbersReadAsZeroAndTheTableStaysWhole)
{
    put("Race/score 1/name", "x");
    put("Race/score 1/time", "soon");
    put("Race/score 1/score", "12abc");
    put("Race/score 1/level", "99999999999");
    put("Race/score 1/balls", "-5");
    loadScores();
    ASSERT_EQ(raceScores.size(), 10);
    EXPECT_EQ(raceScores[0].time, 0);
    EXPECT_EQ(raceScores[0].score, 0);
    EXPECT_EQ(raceScores[0].level, 0);
    EXPECT_EQ(raceScores[0].balls, -5);
    EXPECT_EQ(scorePosition(1, 1, 1, 1), 0);
    EXPECT_EQ(insertScore(1, "y", 1, 1, 1, 1), 0);
    EXPECT_EQ(raceScores[1].name, "x");
}

// A null name would look like an empty row, and the table would end there on the next load. The
// row must come back with a name that is empty but not null, so that "b" is still found below it.
TEST_F(ScoreTableTest, EmptyNameStillMakesAFilledRow)
{
    EXPECT_EQ(insertScore(0, QString(), 1, 10, 0, 0), 0);
    insertScore(0, "b", 1, 5, 0, 0);
    arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
    loadScores();
    EXPECT_FALSE(arcadeScores[0].name.isNull());
    EXPECT_EQ(arcadeScores[1].name, "b");
}

TEST_F(ScoreTableTest, ReplayFileNames)
{
    EXPECT_EQ(replayFileName(0, 0), "Arcade Replay - 0.rep");
    EXPECT_EQ(replayFileName(1, 9), "Race Replay - 9.rep");
    // Only mode 0 gets the Arcade name; any other mode falls to the Race one.
    EXPECT_EQ(replayFileName(2, 3), "Race Replay - 3.rep");
}

// With the new replay at row 2, files 2 and 3 move to 3 and 4, the missing file 4 becomes a
// missing file 5, and 5 to 8 move to 6 to 9. The old file 9 drops out. The gap has to travel too:
// a file left standing at 5 would belong to the wrong row.
TEST_F(ScoreTableTest, ReplaysMoveWithTheirEntriesAcrossAGap)
{
    for (int i = 0; i < 10; ++i) {
        if (i != 4)
            touch(replayFileName(0, i), QByteArray::number(i));
    }
    recordTagged("LastReplay.rep", "new");
    moveReplayIntoTable(0, 2);
    EXPECT_EQ(contents(replayFileName(0, 0)), "0");
    EXPECT_EQ(contents(replayFileName(0, 1)), "1");
    EXPECT_EQ(contents(replayFileName(0, 2)), "new");
    EXPECT_EQ(contents(replayFileName(0, 3)), "2");
    EXPECT_EQ(contents(replayFileName(0, 4)), "3");
    EXPECT_EQ(contents(replayFileName(0, 5)), "<missing>");
    EXPECT_EQ(contents(replayFileName(0, 6)), "5");
    EXPECT_EQ(contents(replayFileName(0, 9)), "8");
    EXPECT_FALSE(QFile::exists("LastReplay.rep"));
}

// Whether another game could take the store's lock now: a lock of a description of its own
// on the store's folder, as another process's would be, given back at once.
bool storeLockedAgainstOthers()
{
    // The path is built from the working directory, so the store's folder must lie directly in it.
    const QByteArray folder = QFile::encodeName(QDir::current().absoluteFilePath("Quandrix"));
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that can't be opened counts as not locked.
    if (fd < 0)
        return false;
    // flock belongs to the open file description, so this fresh one conflicts even with a lock
    // held by the same process. LOCK_NB makes it fail at once instead of waiting, and only
    // EWOULDBLOCK means that someone else holds the lock.
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // Closing also gives back the lock if the probe got it.
    close(fd);
    return locked;
}

bool lockedWhileMoving = false;
// Starts at a value that is no row, so a callback that was never called shows up in the check.
int movedRow = -1;
// Handed to enterScore in place of the usual move. It notes the lock's state and the row in the
// globals above, then does the real move so that the files can be checked as well.
void moveWhileLookingAtTheLock(int mode, int row)
{
    lockedWhileMoving = storeLockedAgainstOthers();
    movedRow = row;
    moveReplayIntoTable(mode, row);
}

// Between the row going into the store and its replay into the row's name, another game in
// the same folder must not enter a score: its row would move the replays by a table that
// has this one's row elsewhere.
TEST_F(ScoreTableTest, ANewScoreTakesItsReplayUnderTheSameLockAsItsRow)
{
    ASSERT_EQ(insertScore(0, "Ann", 5, 500, 0, 0), 0);
    touch(replayFileName(0, 0), "Ann");
    ASSERT_FALSE(storeLockedAgainstOthers()) << "the lock outlived the write";
    recordTagged("LastReplay.rep", "Bea");
    EXPECT_EQ(enterScore(0, "Bea", 9, 900, 0, 0, moveWhileLookingAtTheLock), 0);
    EXPECT_EQ(movedRow, 0);
    EXPECT_TRUE(lockedWhileMoving) << "the replays moved with the store open to other games";
    EXPECT_FALSE(storeLockedAgainstOthers()) << "the lock outlived the entry";
    EXPECT_EQ(contents(replayFileName(0, 0)), "Bea");
    EXPECT_EQ(contents(replayFileName(0, 1)), "Ann");
}

// Row 9 has no row below it, so its old replay is overwritten and row 8 keeps its own.
TEST_F(ScoreTableTest, TenthPlaceOnlyReplacesTheLastReplay)
{
    touch(replayFileName(1, 8), "8");
    touch(replayFileName(1, 9), "9");
    recordTagged("LastReplay.rep", "new");
    moveReplayIntoTable(1, 9);
    EXPECT_EQ(contents(replayFileName(1, 8)), "8");
    EXPECT_EQ(contents(replayFileName(1, 9)), "new");
}

// Two games that share the store, both started before either entered a score: the first
// enters one, then the second, each in a process of its own, as the score window does it.
TEST_F(ScoreTableTest, TwoGamesSharingTheStoreKeepBothScoresEachWithItsReplay)
{
    arcadeScores[0] = entry("Old", 1, 100);
    ASSERT_TRUE(saveScores());
    touch(replayFileName(0, 0), "Old");
    // Loaded before the fork, so both processes begin with a table that holds only "Old".
    loadScores(); // the second game's start

    int toSecond[2], fromSecond[2];
    ASSERT_EQ(pipe(toSecond), 0);
    ASSERT_EQ(pipe(fromSecond), 0);
    const pid_t second = fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        // The second game enters its score once the first has entered its own.
        char go = 0;
        // Blocks until the first game has moved its replay. Both record under the same file name
        // in the same folder, so recording earlier could overwrite or take the other's game.
        bool ok = read(toSecond[0], &go, 1) == 1;
        recordTagged("LastReplay.rep", "Bea");
        // A failed check in this process is unknown to the parent's test run; only the exit status
        // carries it over.
        ok = ok && !testing::Test::HasFailure();
        const int row = insertScore(0, "Bea", 3, 300, 0, 0);
        if (row >= 0)
            moveReplayIntoTable(0, row);
        ok = ok && write(fromSecond[1], &row, sizeof row) == sizeof row;
        // _exit skips destructors and exit handlers, so the child doesn't go on to run the
        // fixture's clean-up or the remaining tests.
        _exit(ok ? 0 : 1);
    }
    // The first game, started with the same table.
    recordTagged("LastReplay.rep", "Ann");
    const int first = insertScore(0, "Ann", 5, 500, 0, 0);
    ASSERT_EQ(first, 0);
    moveReplayIntoTable(0, first);
    ASSERT_EQ(write(toSecond[1], "g", 1), 1);
    // Neither a row nor the -1 of a refusal, so a read that brings nothing can't pass for an
    // answer.
    int secondRow = -9;
    EXPECT_EQ(read(fromSecond[0], &secondRow, sizeof secondRow), ssize_t(sizeof secondRow));
    int status = -1;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {toSecond[0], toSecond[1], fromSecond[0], fromSecond[1]})
        close(fd);
    // By the table it loaded at its start, level 3 would beat "Old" and take row 0. Row 1 shows
    // that the insertion went by the store, where "Ann" at level 5 already stands on top.
    EXPECT_EQ(secondRow, 1) << "the second game's row in the table the store holds";

    // The store as the next start reads it: every row with its own game.
    loadScores();
    // Each replay was tagged with its player's name, so one list checks both the rows and their
    // files.
    const char *names[] = {"Ann", "Bea", "Old"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(arcadeScores[row].name, names[row]) << "row " << row;
        EXPECT_EQ(contents(replayFileName(0, row)), names[row]) << "row " << row;
    }
    EXPECT_TRUE(arcadeScores[3].name.isNull());
}

// The older replays move down even when there is no new one to put in. If file 0 stayed where it
// was, the new top row would play back the game of the row below it.
TEST_F(ScoreTableTest, MissingLastReplayLeavesTheNewRowWithoutOne)
{
    touch(replayFileName(0, 0), "0");
    moveReplayIntoTable(0, 0);
    EXPECT_FALSE(QFile::exists(replayFileName(0, 0)));
    EXPECT_EQ(contents(replayFileName(0, 1)), "0");
}

} // namespace
