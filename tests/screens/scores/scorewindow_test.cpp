#include "tests/screens/scores/screenstest.h"
#include "tests/support/ownrecording.h"

#include "screens/enddialogs.h"
#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "engine/graphics/gfont.h"
#include "engine/ui/glabel.h"
#include "engine/ui/glineedit.h"
#include "engine/ui/gmessagebox.h"
#include "screens/imagebutton.h"
#include "game/data/replay.h"
#include "game/data/scoretable.h"
#include "screens/scorewindow.h"
#include "game/data/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A full Arcade table, levels 10 down to 1, every row with a replay file tagged by its row.
// The table is the store's, as at the start of a game.
void fillArcadeTable()
{
    for (int i = 0; i < ScoreTableSize; ++i)
        arcadeScores[i] = scoreEntry(QStringLiteral("player %1").arg(i), 10 - i, 1000);
    EXPECT_TRUE(saveScores());
}

class ScoreScreen : public ScreensTest
{
protected:
    void tagReplays(int mode, QList<int> rows)
    {
        for (int i : rows)
            writeTag(replayFileName(mode, i), "row " + QByteArray::number(i));
    }
    // The end of an Arcade game that reaches the given level, its replay in LastReplay.rep.
    void finishGame(int level)
    {
        gameMode = ArcadeMode;
        gameLevel = level;
        gameScore = 500;
        ballsExploded = 50;
        endGameTime = 42000;
        gameTime = 99990; // the entry takes the end's time, whatever the clock says now
        scorePlace = scorePosition(gameMode, gameLevel, gameScore, endGameTime);
        recordTagged(lastReplayName, "new");
    }
    ScoreWindow *openForEntry()
    {
        if (!scoreWindow)
            new ScoreWindow;
        scoreWindow->setGameType(gameMode, true);
        scoreWindow->show();
        scoreWindow->askName();
        return scoreWindow;
    }
    QList<int> visibleRows() const
    {
        QList<int> rows;
        for (ScoreRow *r : scoreWindow->rows)
            if (r->isVisible())
                rows.append(r->place);
        return rows;
    }
};

} // namespace

TEST_F(ScoreScreen, PlacesAreWrittenWithTheirEnglishSuffixes)
{
    const char *expected[] = {"You took 1st place", "You took 2nd place", "You took 3rd place",
                              "You took 4th place", "You took 5th place", "You took 6th place",
                              "You took 7th place", "You took 8th place", "You took 9th place",
                              "You took 10th place"};
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(placeMessage(p), QString::fromLatin1(expected[p]));
}

TEST_F(ScoreScreen, RowsShowScoresOrWholeSecondsAndScores)
{
    EXPECT_EQ(scoreText(0, scoreEntry("a", 3, 1234, 59999)), "1234");
    EXPECT_EQ(scoreText(1, scoreEntry("a", 3, 1234, 59999)), "59 / 1234");
    EXPECT_EQ(scoreText(1, scoreEntry("a", 3, 7, 999)), "0 / 7");
}

TEST_F(ScoreScreen, EmptyRowsAreHiddenAndRowsWithoutAReplayCannotPlayOne)
{
    arcadeScores[0] = scoreEntry("ann", 5, 900);
    arcadeScores[1] = scoreEntry("bob", 5, 700);
    arcadeScores[2] = scoreEntry("cy", 2, 100);
    tagReplays(0, {0, 2});
    showScoreWindow();
    ASSERT_NE(scoreWindow, nullptr);
    EXPECT_TRUE(scoreWindow->isVisible());
    EXPECT_EQ(scoreWindow->shownMode(), 0);
    EXPECT_EQ(visibleRows(), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(scoreWindow->rows.at(0)->replayButton->isEnabled());
    EXPECT_FALSE(scoreWindow->rows.at(1)->replayButton->isEnabled());
    EXPECT_TRUE(scoreWindow->rows.at(2)->replayButton->isEnabled());
    EXPECT_EQ(scoreWindow->rows.at(5)->geometry(), QRect(0, 1450, 4000, 170));

    // The table button switches to the (empty) Race table and back.
    click(scoreWindow->tableButton);
    EXPECT_EQ(scoreWindow->shownMode(), 1);
    EXPECT_TRUE(visibleRows().isEmpty());
    click(scoreWindow->tableButton);
    EXPECT_EQ(scoreWindow->shownMode(), 0);
    EXPECT_EQ(visibleRows().size(), 3);
}

TEST_F(ScoreScreen, OpenedFromTheMenuTheRestartPictureDoesNothing)
{
    showScoreWindow();
    EXPECT_FALSE(scoreWindow->canRestart);
    click(scoreWindow->restartButton);
    EXPECT_EQ(gameWindow, nullptr);
    EXPECT_TRUE(scoreWindow->isVisible());
    click(scoreWindow->backButton());
    EXPECT_FALSE(scoreWindow->isVisible());
    EXPECT_TRUE(scoreWindow->siteButton()->isHidden());
}

TEST_F(ScoreScreen, TheFirstPlaceTakesLastReplayAndEveryRowMovesDownWithItsReplay)
{
    fillArcadeTable();
    tagReplays(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    lastName = "Ann";
    finishGame(11);
    ASSERT_EQ(scorePlace, 0);
    openForEntry();

    ASSERT_NE(nameDialog, nullptr);
    EXPECT_TRUE(nameDialog->isVisible());
    EXPECT_EQ(nameDialog->messageLabel->text(), "You took 1st place");
    EXPECT_EQ(nameDialog->nameEdit->text(), "Ann");
    EXPECT_EQ(nameDialog->nameEdit->cursorPosition(), 3);
    EXPECT_TRUE(nameDialog->nameEdit->hasFocus());
    EXPECT_EQ(scoreWindow->highlightRow, -1);

    // Return in the edit is "ok".
    nameDialog->nameEdit->setText("Zoe");
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_FALSE(nameDialog->isVisible());
    EXPECT_EQ(lastName, "Zoe");
    EXPECT_EQ(arcadeScores.at(0).name, "Zoe");
    EXPECT_EQ(arcadeScores.at(0).time, 42000) << "the time the place was computed with";
    EXPECT_EQ(arcadeScores.at(0).balls, 50);
    EXPECT_EQ(arcadeScores.at(1).name, "player 0");
    EXPECT_EQ(arcadeScores.at(9).name, "player 8");

    EXPECT_EQ(readTag(replayFileName(0, 0)), "new");
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(readTag(replayFileName(0, i)), "row " + QByteArray::number(i - 1)) << i;
    EXPECT_FALSE(QFile::exists(lastReplayName));
    EXPECT_EQ(scoreWindow->highlightRow, 0);
    EXPECT_TRUE(scoreWindow->rows.at(0)->highlighted());

    // The tables are in the store at once; the name is kept with the settings.
    QSettings store("Quandrix", "Brimvale");
    EXPECT_EQ(store.value("Arcade/score 1/name").toString(), "Zoe");

    // Only the table of the game played shows the highlight.
    scoreWindow->changeGameType();
    EXPECT_FALSE(scoreWindow->rows.at(0)->highlighted());
    scoreWindow->changeGameType();
    EXPECT_TRUE(scoreWindow->rows.at(0)->highlighted());
}

TEST_F(ScoreScreen, TheTenthPlaceOnlyReplacesTheLastReplay)
{
    fillArcadeTable();
    arcadeScores[9] = scoreEntry("last", 1, 100);
    ASSERT_TRUE(saveScores());
    tagReplays(0, {7, 8, 9});
    finishGame(1);
    gameScore = 200;
    scorePlace = scorePosition(gameMode, gameLevel, gameScore, endGameTime);
    ASSERT_EQ(scorePlace, 9);
    openForEntry();
    EXPECT_EQ(nameDialog->messageLabel->text(), "You took 10th place");
    nameDialog->nameEdit->setText("Tail");
    nameDialog->accept();
    EXPECT_EQ(readTag(replayFileName(0, 9)), "new");
    EXPECT_EQ(readTag(replayFileName(0, 8)), "row 8");
    EXPECT_EQ(readTag(replayFileName(0, 7)), "row 7");
    EXPECT_EQ(scoreWindow->highlightRow, 9);
}

TEST_F(ScoreScreen, AMissingReplayLeavesItsEntryWithoutOneAfterTheMove)
{
    fillArcadeTable();
    tagReplays(0, {0, 1, 2, 3, 5, 6, 7, 8, 9});
    finishGame(9); // third place, below the rows of levels 10 and 9
    ASSERT_EQ(scorePlace, 2);
    openForEntry();
    nameDialog->nameEdit->setText("Mid");
    nameDialog->accept();
    EXPECT_EQ(readTag(replayFileName(0, 0)), "row 0");
    EXPECT_EQ(readTag(replayFileName(0, 1)), "row 1");
    EXPECT_EQ(readTag(replayFileName(0, 2)), "new");
    EXPECT_EQ(readTag(replayFileName(0, 3)), "row 2");
    EXPECT_EQ(readTag(replayFileName(0, 4)), "row 3");
    EXPECT_FALSE(QFile::exists(replayFileName(0, 5))) << "the entry that had none still has none";
    EXPECT_EQ(readTag(replayFileName(0, 6)), "row 5");
    EXPECT_EQ(readTag(replayFileName(0, 9)), "row 8");
    EXPECT_FALSE(scoreWindow->rows.at(5)->replayButton->isEnabled());
    EXPECT_TRUE(scoreWindow->rows.at(4)->replayButton->isEnabled());
}

// A game that could not record over what stands at "LastReplay.rep" leaves that thing
// there: it is not the game's replay, so the new entry goes without one and the thing stays.
TEST_F(ScoreScreen, AnEntryTakesNoReplayTheGameCouldNotRecord)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath("other.rep");
    const QString name = QString::fromLatin1(lastReplayName);
    struct Case
    {
        const char *what;
        std::function<void()> make;
    };
    const QList<Case> cases = {
        {"a symbolic link to a file elsewhere", [&] { ASSERT_TRUE(QFile::link(outside, name)); }},
        {"a hard link to a file elsewhere",
         [&] { ASSERT_EQ(link(QFile::encodeName(outside).constData(), QFile::encodeName(name).constData()), 0); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(name).constData(), 0600), 0); }},
        {"a directory", [&] { ASSERT_TRUE(QDir().mkdir(name)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fillArcadeTable();
        tagReplays(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        writeTag(outside, "another game");
        finishGame(11);
        QFile::remove(name);
        c.make();
        ASSERT_EQ(scorePlace, 0);
        openForEntry();
        nameDialog->nameEdit->setText("Unrecorded");
        EXPECT_TRUE(key(Qt::Key_Return));
        EXPECT_EQ(arcadeScores.at(0).name, "Unrecorded");

        const QFileInfo slot(replayFileName(0, 0));
        EXPECT_FALSE(slot.exists() || slot.isSymLink()) << "the entry took what stood there";
        EXPECT_FALSE(scoreWindow->rows.at(0)->replayButton->isEnabled());
        for (int i = 1; i < 10; ++i)
            EXPECT_EQ(readTag(replayFileName(0, i)), "row " + QByteArray::number(i - 1)) << i;
        const QFileInfo at(name);
        EXPECT_TRUE(at.exists() || at.isSymLink()) << "what stood there was moved";
        EXPECT_EQ(readTag(outside), "another game");

        if (at.isDir() && !at.isSymLink())
            QDir().rmdir(name);
        else
            QFile::remove(name);
        for (int i = 0; i < 10; ++i)
            QFile::remove(replayFileName(0, i));
    }
}

TEST_F(ScoreScreen, AnEmptyNameAsksAgainAndCancelDropsTheResult)
{
    finishGame(3);
    ASSERT_EQ(scorePlace, 0);
    openForEntry();
    nameDialog->nameEdit->setText("");
    nameDialog->accept();
    EXPECT_TRUE(nameDialog->isVisible()) << "a name or cancel";
    EXPECT_TRUE(arcadeScores.at(0).name.isNull());

    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(nameDialog->isVisible());
    EXPECT_TRUE(arcadeScores.at(0).name.isNull());
    EXPECT_EQ(readTag(lastReplayName), "new");
    EXPECT_FALSE(QFile::exists(replayFileName(0, 0)));
    EXPECT_EQ(scoreWindow->highlightRow, -1);
}

TEST_F(ScoreScreen, TheNameEditTakesAtMostTwentyFourCharacters)
{
    lastName = QString(40, QLatin1Char('n'));
    finishGame(3);
    openForEntry();
    EXPECT_EQ(nameDialog->nameEdit->maxLength(), 24);
    EXPECT_EQ(nameDialog->nameEdit->text().size(), 24);
}

TEST_F(ScoreScreen, ANameIsOnlyEverStoredNeverUsedForAFile)
{
    finishGame(3);
    openForEntry();
    nameDialog->nameEdit->setText("../x/evil.rep");
    nameDialog->accept();
    EXPECT_EQ(arcadeScores.at(0).name, "../x/evil.rep");
    EXPECT_EQ(readTag(replayFileName(0, 0)), "new");
    EXPECT_FALSE(QFile::exists("../x/evil.rep"));
}

TEST_F(ScoreScreen, ReplayButtonsPlayTheirRowOrSayTheyCannot)
{
    raceScores[0] = scoreEntry("r0", 3, 100);
    raceScores[1] = scoreEntry("r1", 2, 100);
    writeReplay(replayFileName(1, 0), RaceMode);
    writeTag(replayFileName(1, 1), "not a replay");
    showScoreWindow();
    scoreWindow->changeGameType();
    ASSERT_EQ(scoreWindow->shownMode(), 1);

    click(scoreWindow->rows.at(1)->replayButton);
    EXPECT_EQ(gameWindow, nullptr);
    EXPECT_TRUE(scoreWindow->isVisible());
    GMessageBox *box = nullptr;
    for (GWidget *w : screen->topLevels)
        if (auto *b = qobject_cast<GMessageBox *>(w))
            box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->label()->text(), "can't play this replay");
    click(box->button(0));
    EXPECT_FALSE(box->isVisible());

    click(scoreWindow->rows.at(0)->replayButton);
    ASSERT_NE(gameWindow, nullptr);
    EXPECT_TRUE(gameWindow->isVisible());
    EXPECT_TRUE(replayPlaying);
    EXPECT_EQ(gameMode, RaceMode);
    EXPECT_FALSE(scoreWindow->isVisible());
}

// A keyboard player watches a stored game: the arrows lead from the table button down the
// rows' replay buttons, past the ones that cannot play, and on round the screen's buttons.
TEST_F(ScoreScreen, TheArrowKeysReachEveryReplayAndReturnPlaysIt)
{
    for (int i = 0; i < 5; ++i)
        raceScores[i] = scoreEntry(QStringLiteral("r%1").arg(i), 5 - i, 100);
    for (int i : {0, 2, 3, 4})
        writeReplay(replayFileName(1, i), RaceMode);
    // A file for a row without an entry: the row is hidden, its replay out of reach.
    writeReplay(replayFileName(1, 6), RaceMode);
    showScoreWindow();
    ScoreWindow *w = scoreWindow;
    ImageButton *replay[ScoreTableSize];
    for (int i = 0; i < ScoreTableSize; ++i)
        replay[i] = w->rows.at(i)->replayButton;
    EXPECT_EQ(screen->focusWidget, w->backButton());
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(screen->focusWidget, w->tableButton);
    EXPECT_TRUE(key(Qt::Key_Return)); // the Race table, where the replays are
    ASSERT_EQ(w->shownMode(), 1);

    // Down and Up, and where the focus is after each: row 1 has no replay, rows 5 to 9 are empty.
    struct Move
    {
        int key;
        GWidget *lands;
    };
    const Move walk[] = {
        {Qt::Key_Down, replay[0]},         {Qt::Key_Down, replay[2]},
        {Qt::Key_Down, replay[3]},         {Qt::Key_Down, replay[4]},
        {Qt::Key_Down, w->backButton()},   {Qt::Key_Down, w->restartButton},
        {Qt::Key_Down, w->tableButton},    {Qt::Key_Up, w->restartButton},
        {Qt::Key_Up, w->backButton()},     {Qt::Key_Up, replay[4]},
        {Qt::Key_Up, replay[3]},           {Qt::Key_Up, replay[2]},
        {Qt::Key_Up, replay[0]},           {Qt::Key_Up, w->tableButton},
        {Qt::Key_Down, replay[0]},         {Qt::Key_Down, replay[2]},
        {Qt::Key_Down, replay[3]},
    };
    int n = 0;
    for (const Move &m : walk) {
        EXPECT_TRUE(key(m.key)) << "move " << n;
        EXPECT_EQ(screen->focusWidget, m.lands) << "move " << n;
        ++n;
    }

    // Tab leads from a replay back to the screen's buttons, and Up returns to the rows.
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(screen->focusWidget, w->backButton());
    EXPECT_TRUE(key(Qt::Key_Up));
    EXPECT_EQ(screen->focusWidget, replay[4]);
    EXPECT_TRUE(key(Qt::Key_Up));
    EXPECT_EQ(screen->focusWidget, replay[3]);

    // Row 3 is the fourth place: Return plays its replay.
    EXPECT_TRUE(key(Qt::Key_Return));
    ASSERT_NE(gameWindow, nullptr);
    EXPECT_TRUE(gameWindow->isVisible());
    EXPECT_TRUE(replayPlaying);
    EXPECT_EQ(gameMode, RaceMode);
    EXPECT_FALSE(w->isVisible());
}

namespace {

// What stands in the way of the store or of a replay: root writes through modes, not
// through a file where a folder must go, nor over a folder where a file must go.
enum ObstacleKind
{
    AFile,
    AFolder,       // with a file in it
    AFixedReplay,  // the replay that is there, made immutable: it can be neither moved nor removed
};

struct ObstacleCase
{
    const char *what;
    const char *path;   // below the test's folder, which is both the store's and the games'
    ObstacleKind kind;
    bool saved;         // the store takes the new row
    int unplayable;     // shown rows left without a replay they can play
};

void PrintTo(const ObstacleCase &c, std::ostream *out)
{
    *out << c.what;
}

class ScoreObstacleTest : public ScoreScreen, public testing::WithParamInterface<ObstacleCase>
{
protected:
    void SetUp() override
    {
        ScoreScreen::SetUp();
        // Letters the name field can show, so that typing reaches it as on the real screen.
        GFont font;
        for (char c = 'A'; c <= 'z'; ++c)
            font.addGlyph(QLatin1Char(c), 10, 0, 0, 0, 0);
        screen->defaultFont = font;
    }
    void TearDown() override
    {
        if (!fixed.isEmpty())
            setImmutable(fixed, false);
        ScoreScreen::TearDown();
    }
    // The file system's own "cannot be changed": root cannot remove, rename or write it either.
    static bool setImmutable(const QString &path, bool on)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    void putObstacle(const ObstacleCase &c)
    {
        const QString path = dir.filePath(QString::fromLatin1(c.path));
        if (c.kind == AFixedReplay) {
            ASSERT_TRUE(QFileInfo(path).isFile());
            if (!setImmutable(path, true)) {
                // Only root (or a holder of CAP_LINUX_IMMUTABLE) may fix a file; CI runs as
                // root, so there the row is always played.
                ASSERT_EQ(errno, EPERM) << "the file system keeps a file unchanged";
                GTEST_SKIP() << "making a file immutable needs root";
            }
            fixed = path;
            return;
        }
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (c.kind == AFolder) {
            ASSERT_TRUE(QDir().mkpath(path));
            writeTag(path + "/inside", "x");
        } else {
            writeTag(path, "x");
        }
    }
    QString fixed;
    // Every row's replay on disk is the game of that row, or nothing that plays. Gives the
    // number of rows without one.
    int expectPaired(const QVector<ScoreEntry> &table, const char *what)
    {
        int without = 0;
        for (int i = 0; i < ScoreTableSize && !table.at(i).name.isNull(); ++i) {
            const QString file = replayFileName(0, i);
            if (QFileInfo(file).isFile())
                EXPECT_EQ(readTag(file), table.at(i).name.toUtf8()) << what << ", row " << i;
            else
                ++without;
        }
        return without;
    }
    QString shownMessage() const
    {
        for (GWidget *w : screen->topLevels) {
            auto *box = qobject_cast<GMessageBox *>(w);
            if (box && box->isVisible())
                return box->label()->text();
        }
        return QString();
    }
};

} // namespace

TEST_P(ScoreObstacleTest, RowsAndReplaysStayPairedOnDisk)
{
    const ObstacleCase c = GetParam();
    fillArcadeTable();
    ASSERT_TRUE(saveScores());
    for (int i = 0; i < ScoreTableSize; ++i)
        writeTag(replayFileName(0, i), arcadeScores.at(i).name.toUtf8());
    finishGame(9); // third place
    ASSERT_EQ(scorePlace, 2);
    recordTagged(lastReplayName, "Zoe");
    putObstacle(c);
    if (HasFatalFailure() || IsSkipped())
        return;
    const QVector<ScoreEntry> before = arcadeScores;

    openForEntry();
    ASSERT_TRUE(nameDialog->nameEdit->hasFocus());
    for (QChar ch : QStringLiteral("Zoe"))
        EXPECT_TRUE(key(ch.toUpper().unicode(), QString(ch))) << ch.toLatin1();
    EXPECT_EQ(nameDialog->nameEdit->text(), "Zoe");
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_FALSE(nameDialog->isVisible());

    if (c.saved) {
        EXPECT_TRUE(shownMessage().isEmpty());
        EXPECT_EQ(arcadeScores.at(2).name, "Zoe");
        EXPECT_EQ(scoreWindow->highlightRow, 2);
    } else {
        EXPECT_EQ(shownMessage(), "can't save the score table");
        EXPECT_EQ(scoreWindow->highlightRow, -1);
        for (int i = 0; i < ScoreTableSize; ++i)
            EXPECT_EQ(arcadeScores.at(i).name, before.at(i).name) << "shown row " << i;
        EXPECT_EQ(readTag(lastReplayName), "Zoe") << "the game stays the last one played";
    }
    // The window's rows and the replays on disk.
    EXPECT_EQ(expectPaired(arcadeScores, c.what), c.unplayable);
    for (int i = 0; i < ScoreTableSize; ++i)
        EXPECT_EQ(scoreWindow->rows.at(i)->replayButton->isEnabled(), QFile::exists(replayFileName(0, i)));

    // The next start reads what the store holds, and finds the same pairs.
    arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
    loadScores();
    EXPECT_EQ(arcadeScores.at(2).name == "Zoe", c.saved);
    expectPaired(arcadeScores, c.what);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ScoreObstacleTest, testing::Values(
    ObstacleCase{"nothing in the way", "unrelated", AFile, true, 0},
    ObstacleCase{"a file where the store's folder goes", "Quandrix", AFile, false, 0},
    ObstacleCase{"a folder where the store's file goes", "Quandrix/Brimvale.conf", AFolder, false, 0},
    ObstacleCase{"a folder where the store's lock goes", "Quandrix/Brimvale.conf.lock", AFolder, false, 0},
    ObstacleCase{"a folder where a moving replay goes", "Arcade Replay - 5.rep", AFolder, true, 1},
    ObstacleCase{"a folder where the dropped replay lies", "Arcade Replay - 9.rep", AFolder, true, 1},
    ObstacleCase{"a folder where the new row's replay goes", "Arcade Replay - 2.rep", AFolder, true, 1},
    ObstacleCase{"a folder where the best row's replay lies", "Arcade Replay - 0.rep", AFolder, true, 1},
    ObstacleCase{"a replay that can be neither moved nor removed where the new row's replay goes",
                 "Arcade Replay - 2.rep", AFixedReplay, false, 0}));
