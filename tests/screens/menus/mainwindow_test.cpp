/*
 * Drives the main menu through clicks, keys and a clock set by the test, and checks which screen,
 * game or warning comes up. The fixture shows the menu before each test, and its helpers turn a
 * button id into a click and a length of time into a run of the performance test. The helpers
 * between the tests read folders and replay files back, so that the replay test can compare what
 * stood on disk before and after a game. The tests on the low-performance warning share its child
 * order, in which 5 and 6 are the driver buttons, 7 is "ok" and 8 is "quit".
 */
#include "tests/screens/menus/menutestsupport.h"
#include "tests/support/blockwatch.h"

#include "game/board/gamestate.h"
#include "engine/ui/glabel.h"
#include "engine/ui/gbutton.h"
#include "screens/imagebutton.h"
#include "screens/perfwarning.h"
#include "game/data/scoretable.h"
#include "screens/startgame.h"

#include "engine/console/gconsole.h"

#include <QFile>
#include <QFileInfo>

#include <QCoreApplication>
#include <QPointer>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts each test with the menu on screen. The tests reach the menu and the screens it opens
// through globals such as mainWindow and gameWindow.
class MainWindowTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        showMainWindow();
    }
    ImageButton *button(MainWindow::Button b) const { return mainWindow->button(b); }
    // A button's geometry is relative to its parent. The menu lies at 0,0, so here the centre
    // serves as a screen position without any offset.
    void clickButton(MainWindow::Button b) { click(button(b)->geometry().center()); }

    // The warnings on screen; deleted ones are gone once the posted deletions ran.
    QList<LowPerformanceDialog *> warnings()
    {
        // Deferred deletions normally wait for an event loop, so they are delivered by hand here.
        // Without this a closed dialog would still exist after the call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return visibleTopLevels<LowPerformanceDialog>();
    }
    // The performance test with five repaints that take `ms` in all.
    void measure(qint64 ms)
    {
        // Each read of this clock is `ms` later than the one before: with 501 the reads give now,
        // now + 501, now + 1002. Two successive reads therefore measure exactly `ms`, whatever the
        // real speed of the machine.
        screen->setClock([this, ms, reads = 0]() mutable { return now + ms * reads++; });
        mainWindow->checkPerfomance();
        // Puts back a clock that stands still at `now`, so that later reads in the test do not go
        // on jumping.
        screen->setClock([this] { return now; });
    }
};

TEST_F(MainWindowTest, ShowsOverTheWholeScreenWithSixButtonsWhereTheMenuPictureHasThem)
{
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_EQ(mainWindow->geometry(), QRect(0, 0, 4000, 3000));
    struct Place { MainWindow::Button b; QRect rect; };
    // A QRect made from two points includes both corners: 1570 to 2369 is 800 wide, 520 to 1169 is
    // 650 and 670 to 1069 is 400.
    const Place places[] = {
        {MainWindow::ArcadeButton, QRect(QPoint(1570, 1500), QPoint(2369, 2299))},
        {MainWindow::PuzzleButton, QRect(QPoint(520, 1050), QPoint(1169, 1699))},
        {MainWindow::RaceButton, QRect(QPoint(2770, 1050), QPoint(3419, 1699))},
        {MainWindow::OptionsButton, QRect(QPoint(670, 2300), QPoint(1069, 2699))},
        {MainWindow::ScoreButton, QRect(QPoint(1770, 2450), QPoint(2169, 2849))},
        {MainWindow::QuitButton, QRect(QPoint(2870, 2300), QPoint(3269, 2699))},
    };
    for (const Place &p : places)
        EXPECT_EQ(button(p.b)->geometry(), p.rect) << "button " << p.b;
    // The loop would not notice an extra widget; the count does.
    EXPECT_EQ(mainWindow->childWidgets().size(), 6);
}

TEST_F(MainWindowTest, TheMenuIsMadeOnceAndShownAgain)
{
    MainWindow *first = mainWindow;
    mainWindow->hide();
    showMainWindow();
    EXPECT_EQ(mainWindow, first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(MainWindowTest, ArrowKeysMoveBetweenNeighbouringButtons)
{
    using MW = MainWindow;
    struct Move { MW::Button from; int key; MW::Button to; };
    // The moves are not all pairs there and back: Left from Arcade reaches Puzzle, but Down from
    // Puzzle goes to Options and not back to Arcade.
    const Move moves[] = {
        {MW::ArcadeButton, Qt::Key_Right, MW::RaceButton},
        {MW::ArcadeButton, Qt::Key_Down, MW::ScoreButton},
        {MW::ArcadeButton, Qt::Key_Left, MW::PuzzleButton},
        {MW::QuitButton, Qt::Key_Up, MW::RaceButton},
        {MW::QuitButton, Qt::Key_Left, MW::ScoreButton},
        {MW::ScoreButton, Qt::Key_Left, MW::OptionsButton},
        {MW::ScoreButton, Qt::Key_Up, MW::ArcadeButton},
        {MW::OptionsButton, Qt::Key_Up, MW::PuzzleButton},
        {MW::PuzzleButton, Qt::Key_Down, MW::OptionsButton},
    };
    for (const Move &m : moves) {
        // The focus is set anew for each move, so a wrong move does not upset the ones after it.
        button(m.from)->setFocus(true);
        key(m.key);
        EXPECT_EQ(screen->focusWidget, button(m.to)) << "from " << m.from << " key " << m.key;
    }
    // At the outer edge there is no neighbour and no wrapping round: the target is null.
    EXPECT_EQ(button(MW::PuzzleButton)->keyTarget(Qt::Key_Up), nullptr);
    EXPECT_EQ(button(MW::PuzzleButton)->keyTarget(Qt::Key_Left), nullptr);
    EXPECT_EQ(button(MW::RaceButton)->keyTarget(Qt::Key_Right), nullptr);
}

TEST_F(MainWindowTest, ArcadeAndRaceStartTheirGameInPlaceOfTheMenu)
{
    struct Case { MainWindow::Button b; int mode; };
    // The menu is shown again at the top of each turn, and leaving the game must also bring it
    // back by itself.
    for (const Case &c : {Case{MainWindow::ArcadeButton, 0}, Case{MainWindow::RaceButton, 1}}) {
        showMainWindow();
        clickButton(c.b);
        ASSERT_TRUE(gameWindow);
        EXPECT_TRUE(gameWindow->isVisible());
        EXPECT_EQ(gameMode, c.mode);
        EXPECT_EQ(puzzleIndex, 0);
        EXPECT_TRUE(mainWindow->isHidden());
        EXPECT_TRUE(QFile::exists("LastReplay.rep"));
        leaveGame();
        EXPECT_TRUE(mainWindow->isVisible()) << "leaving a game comes back to the menu";
    }
}

// An unreadable file gives a marker text instead of empty bytes, so it does not compare equal to
// an empty file.
QByteArray fileContent(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// Names, kinds and contents of a folder's entries.
QStringList folderState(const QString &path)
{
    QStringList state;
    // System is needed to list FIFOs and links whose target does not exist; without it two of the
    // replay cases would look like an empty folder.
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &e : entries) {
        // The link question comes first because isDir and isFile follow links. A FIFO ends up as
        // "other" and is never opened, since reading it could wait for a writer without end.
        const QString kind = e.isSymLink() ? "link to " + e.symLinkTarget()
                             : e.isDir()   ? "dir"
                             : e.isFile()  ? "file " + QString::fromLatin1(fileContent(e.filePath()).toHex())
                                           : "other";
        state << e.fileName() + ": " + kind;
    }
    return state;
}

// Steps recorded in a replay file, read as playback reads them; -1 when it is no replay.
int recordedSteps(const QString &name)
{
    ReplayHead head;
    if (!replayOpen(name, head))
        return -1;
    // Counts records until the first one that cannot be read. A replay that opens but holds no
    // steps gives 0, which stays distinct from the -1 above.
    int steps = 0;
    QList<quint8> codes;
    while (readStepRecord(codes))
        ++steps;
    replayClose();
    return steps;
}

// Each case puts something different at the replay's name and plays 20 steps. The game must run in
// every case; either the replay holds those steps, or the entry is untouched and the console says
// why.
TEST_F(MainWindowTest, ArcadeStartsAGameWhateverStandsAtTheReplaysName)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath("outside.rep");
    const QString never = elsewhere.filePath("never.rep");
    const QString name = QString::fromLatin1(lastReplayName);
    // The ASSERT inside leaves only this lambda, not the test. The file is closed when the lambda
    // returns, so the bytes are on disk before the game looks at them.
    auto writeFile = [](const QString &file, const QByteArray &bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Root writes through any permission bits: for root, the read-only file is simply
    // replaced by the new game, as any file of ours.
    const bool root = geteuid() == 0;
    struct Case
    {
        const char *what;
        std::function<void()> make;
        // True when the game is to be recorded at the name, false when it must leave the entry
        // alone and complain.
        bool recorded;
    };
    const QList<Case> cases = {
        {"nothing", [] {}, true},
        {"an old replay", [&] { writeFile(name, "old game"); }, true},
        {"a symbolic link to a file elsewhere", [&] { ASSERT_TRUE(QFile::link(outside, name)); }, false},
        {"a symbolic link to nothing elsewhere", [&] { ASSERT_TRUE(QFile::link(never, name)); }, false},
        {"a hard link to a file elsewhere",
         [&] { ASSERT_EQ(link(QFile::encodeName(outside).constData(), QFile::encodeName(name).constData()), 0); },
         false},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(name).constData(), 0600), 0); }, false},
        {"a directory", [&] { ASSERT_TRUE(QDir().mkdir(name)); }, false},
        {"a file without write permission",
         [&] {
             // Written first, while the file can still be opened for writing, and only then made
             // read-only.
             writeFile(name, "read only");
             ASSERT_TRUE(QFile::setPermissions(name, QFile::ReadOwner));
         },
         root},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GConsole console;
        // Must come before make(): the hard link cannot be created unless its target exists.
        writeFile(outside, "a file of someone else's");
        c.make();
        // Both folders are noted after the entry is in place and before the game starts, so any
        // difference later is the game's doing.
        const QStringList outsideBefore = folderState(elsewhere.path());
        const QStringList before = folderState(dir.path());

        showMainWindow();
        // Opening a FIFO for writing can block until someone reads from it, which would hang the
        // whole test; the watch covers the click that starts the game.
        BlockWatch watch(QFile::encodeName(QDir(dir.path()).filePath(name)));
        clickButton(MainWindow::ArcadeButton);
        EXPECT_FALSE(watch.stop()) << "the game waited on what stands at the name";
        ASSERT_TRUE(gameWindow);
        EXPECT_TRUE(gameWindow->isVisible());
        EXPECT_EQ(gameMode, 0);
        // The same 20 is expected from recordedSteps below.
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(gameWindow->step());
        leaveGame();

        // Holds for recorded cases too. It catches writing through either kind of link, and also
        // the creation of never.rep through the link that leads to nothing.
        EXPECT_EQ(folderState(elsewhere.path()), outsideBefore);
        // Only the last console line is looked at, and the emptiness check has to come first
        // because last() needs a non-empty list.
        const bool complaint = !console.output().isEmpty()
                               && console.output().last().startsWith("   can't record this game in LastReplay.rep: ");
        if (c.recorded) {
            EXPECT_EQ(recordedSteps(name), 20);
            EXPECT_FALSE(complaint) << console.output().join('\n').toStdString();
        } else {
            EXPECT_EQ(folderState(dir.path()), before) << "what stands there stays as it was";
            EXPECT_TRUE(complaint) << console.output().join('\n').toStdString();
        }
        // The name must be free again, or the next link, mkfifo or mkdir would fail. rmdir is for
        // a real directory only; remove() takes away a link itself and not its target.
        QFileInfo at(name);
        if (at.isDir() && !at.isSymLink())
            QDir().rmdir(name);
        else
            QFile::remove(name);
        QFile::remove(outside);
    }
}

TEST_F(MainWindowTest, ThePuzzleAndScoreButtonsSwapTheMenuForTheirScreenMadeOnce)
{
    clickButton(MainWindow::PuzzleButton);
    ASSERT_TRUE(puzzleWindow);
    EXPECT_TRUE(puzzleWindow->isVisible());
    EXPECT_TRUE(mainWindow->isHidden());
    // Kept to show that the second click brings back the same object and does not build another.
    PuzzleWindow *puzzles = puzzleWindow;
    puzzleWindow->back();
    EXPECT_TRUE(mainWindow->isVisible());
    clickButton(MainWindow::PuzzleButton);
    EXPECT_EQ(puzzleWindow, puzzles) << "the same selection again";
    puzzleWindow->back();

    // The second round is the real check: the first one leaves the other table chosen and row 3
    // highlighted, and both must be reset on the next visit.
    for (int round = 0; round < 2; ++round) {
        clickButton(MainWindow::ScoreButton);
        ASSERT_TRUE(scoreWindow);
        EXPECT_TRUE(scoreWindow->isVisible());
        EXPECT_TRUE(mainWindow->isHidden());
        EXPECT_EQ(shownScores, &arcadeScores) << "always the Arcade table first";
        EXPECT_EQ(scoreWindow->highlightRow, -1);
        EXPECT_FALSE(scoreWindow->canRestart);
        // Looking at the Race table before leaving does not carry over to the next visit.
        scoreWindow->changeGameType();
        scoreWindow->highlightRow = 3;
        scoreWindow->back();
        EXPECT_TRUE(mainWindow->isVisible());
    }
}

TEST_F(MainWindowTest, OptionsOpenOverTheMenu)
{
    clickButton(MainWindow::OptionsButton);
    ASSERT_TRUE(optionsWindow);
    EXPECT_TRUE(optionsWindow->isVisible());
    EXPECT_TRUE(mainWindow->isVisible());
    // The last top-level widget is the one in front. Unlike the puzzle and score screens, the
    // options leave the menu visible beneath them.
    EXPECT_EQ(screen->topLevels.last(), optionsWindow);
}

TEST_F(MainWindowTest, SlowRepaintsBringUpOneWarningAndFastOnesNone)
{
    struct Case { qint64 ms; int warnings; };
    // The limit lies between 500 and 501 ms: exactly 500 is still fast enough. With 0 every read
    // of the clock gives the same time.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{500, 0}, Case{501, 1}, Case{4000, 1}}) {
        measure(c.ms);
        const QList<LowPerformanceDialog *> shown = warnings();
        EXPECT_EQ(shown.size(), c.warnings) << c.ms << " ms";
        // Asks the rule directly as well, so a failure shows whether the limit or the showing of
        // the dialog is wrong.
        EXPECT_EQ(MainWindow::isTooSlow(int(c.ms)), c.warnings == 1) << c.ms << " ms";
        for (LowPerformanceDialog *d : shown) {
            EXPECT_EQ(screen->topLevels.last(), d) << "over the main menu";
            d->accept();
        }
    }
}

TEST_F(MainWindowTest, TheWarningSaysWhatToDoAndOffersTheDriverPages)
{
    measure(1000);
    ASSERT_EQ(warnings().size(), 1);
    LowPerformanceDialog *d = warnings().first();
    // Centred on the 4000 by 3000 screen: (4000 - 2800) / 2 is 600 and (3000 - 1700) / 2 is 650.
    EXPECT_EQ(d->geometry(), QRect(600, 650, 2800, 1700));
    EXPECT_TRUE(d->testFlag(GWidget::Modal));

    struct Item { const char *text; QRect rect; float formatHeight; };
    // Listed in the dialog's child order, with places relative to the dialog. The tests below pick
    // buttons by these indexes, so a new or moved item means changing them too.
    const Item items[] = {
        {"Low performance detected", QRect(0, 40, 2800, 300), screen->defaultFormat.height()},
        {"What to do:", QRect(300, 350, 2800, 200), 180},
        {"1. Run OpenGL on the graphics card, not in software", QRect(100, 550, 2800, 200), 120},
        {"2. Update video drivers", QRect(100, 750, 1100, 200), 120},
        {"3. See the README file for further detail", QRect(100, 950, 2800, 200), 120},
        {"ATI Drivers", QRect(1250, 750, 700, 200), 110},
        {"nVidia Drivers", QRect(2000, 750, 700, 200), 110},
        {"ok", QRect(100, 1300, 1250, 300), 120},
        {"quit", QRect(1450, 1300, 1250, 300), 120},
    };
    const QList<GWidget *> children = d->childWidgets();
    // Stops the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(children.size(), int(std::size(items)));
    for (int i = 0; i < children.size(); ++i) {
        GWidget *w = children.at(i);
        const GLabel *label = dynamic_cast<GLabel *>(w);
        const GButton *button = dynamic_cast<GButton *>(w);
        ASSERT_TRUE(label || button);
        EXPECT_EQ(label ? label->text() : button->text(), items[i].text);
        EXPECT_EQ(w->geometry(), items[i].rect) << items[i].text;
        EXPECT_EQ(w->textFormat().height(), items[i].formatHeight) << items[i].text;
    }
    EXPECT_EQ(static_cast<GLabel *>(children.first())->alignment(), int(Qt::AlignCenter));
    EXPECT_EQ(children.at(7)->keyTarget(Qt::Key_Right), children.at(8)) << "ok, then quit";
}

// The warning opens on "ok": Return, the key that dismisses a warning, must not send the
// player off to a driver page.
TEST_F(MainWindowTest, OkEscapeOrReturnClosesAndFreesTheWarning)
{
    enum Way { ClickOk, Escape, Return };
    for (const Way way : {ClickOk, Escape, Return}) {
        SCOPED_TRACE(way);
        measure(1000);
        // The QPointer turns null when the dialog is destroyed, which lets the deletion be checked
        // below without touching freed memory.
        QPointer<LowPerformanceDialog> d = warnings().value(0);
        ASSERT_TRUE(d);
        const QList<GWidget *> items = d->childWidgets();
        ASSERT_EQ(items.size(), 9);
        EXPECT_EQ(screen->focusWidget, items.at(7)) << "\"ok\" has the focus";
        // Counts clicks on the two driver buttons. The counter belongs to this turn, and the
        // connections go when the buttons are destroyed with their dialog.
        int pagesAsked = 0;
        for (int i : {5, 6})
            QObject::connect(static_cast<GButton *>(items.at(i)), &GButton::clicked,
                             [&pagesAsked] { ++pagesAsked; });
        if (way == Escape)
            key(Qt::Key_Escape);
        else if (way == Return)
            key(Qt::Key_Return);
        else
            click(d->geometry().topLeft() + items.at(7)->geometry().center());
        EXPECT_EQ(pagesAsked, 0) << "no driver page opened";
        // This call also carries out the pending deletion, so it has to stand before the check
        // that the pointer is null.
        EXPECT_TRUE(warnings().isEmpty());
        EXPECT_FALSE(d) << "deleted once closed";
        EXPECT_TRUE(mainWindow->isVisible());
    }
}

TEST_F(MainWindowTest, TheDriverLinksLeaveTheWarningOpen)
{
    measure(1000);
    LowPerformanceDialog *d = warnings().value(0);
    ASSERT_TRUE(d);
    // A child's place is relative to the dialog, so the dialog's corner is added. For the first
    // button the centre is 1599,849, and with the corner at 600,650 the click lands on 2199,1499.
    for (int i : {5, 6})
        click(d->geometry().topLeft() + d->childWidgets().at(i)->geometry().center());
    // Pending deletions are run before counting, so a warning that had closed itself would be
    // missed here.
    EXPECT_EQ(warnings().size(), 1);
}

} // namespace
