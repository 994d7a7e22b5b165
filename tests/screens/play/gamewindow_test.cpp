#include "tests/support/playtestsupport.h"
#include "tests/support/recordedgames.h"

#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "engine/ui/gdialog.h"
#include "engine/ui/gscreen.h"
#include "screens/enddialogs.h"
#include "game/board/map.h"
#include "screens/pauseoverlay.h"
#include "game/data/settings.h"
#include "game/data/replay.h"
#include "tests/support/screentesting.h"
#include "screens/startgame.h"
#include "engine/ui/gbutton.h"
#include "screens/helpwindow.h"
#include "screens/settingswindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QTimerEvent>

#include <memory>

namespace {

// The play screen on a screen state without a view, as the engine's widget tests run.
class PlayScreenTest : public InTempDir
{
protected:
    void SetUp() override
    {
        InTempDir::SetUp();
        screen = std::make_unique<GScreen>(GScreen::WithoutView);
    }
    void TearDown() override
    {
        // The screen deletes its top-levels, the play screen and the pause menu among them.
        screen.reset();
        InTempDir::TearDown();
    }

    bool key(int k, const QString &text = QString())
    {
        return pressKeyDown(screen.get(), k, text);
    }
    bool keyUp(int k)
    {
        QKeyEvent e(QEvent::KeyRelease, k, Qt::NoModifier);
        return screen->keyRelease(e);
    }
    void click()
    {
        clickAt(screen.get(), QPointF(2000, 1500));
    }
    // Runs steps until the game or the replay ends; the arrow keys of `input` are pressed
    // and released through the screen's key routing.
    int runToEnd(int maxSteps, ScriptedInput *input = nullptr)
    {
        static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up};
        for (int steps = 1; steps <= maxSteps; ++steps) {
            if (input) {
                for (quint8 code : input->next()) {
                    for (int bit = 0; bit < 4; ++bit) {
                        if (code == (1 << bit))
                            key(keys[bit]);
                        else if (code == (16 << bit))
                            keyUp(keys[bit]);
                    }
                }
            }
            if (!gameWindow->step())
                return steps;
        }
        return -1;
    }

    // One pass of the step timer, `ms` after the last on the screen's clock.
    void frame(qint64 ms)
    {
        now += ms;
        QTimerEvent e(0);
        QCoreApplication::sendEvent(gameWindow, &e);
    }

    std::unique_ptr<GScreen> screen;
    qint64 now = 0;
};

const RecordedGame &longestRecordedGame()
{
    const RecordedGame *longest = &recordedGames().first();
    for (const RecordedGame &g : recordedGames())
        if (g.end.steps > longest->end.steps)
            longest = &g;
    return *longest;
}

} // namespace

TEST_F(PlayScreenTest, AGamePlayedWithKeysReplaysToTheSameEnd)
{
    startGame(RaceMode, 0, true);
    ASSERT_NE(gameWindow, nullptr);
    EXPECT_TRUE(gameWindow->isVisible());
    EXPECT_TRUE(gameWindow->clockRunning());
    EXPECT_FALSE(replayPlaying);
    EXPECT_EQ(currentTheme, modeThemes.at(RaceMode));

    ScriptedInput input(31337);
    const int steps = runToEnd(100000, &input);
    ASSERT_GT(steps, 0) << "the Race game should end";
    EXPECT_EQ(replayFile, nullptr);
    EXPECT_NE(gameMap.result, 0);
    const QByteArray recorded = boardSnapshot();
    const int score = gameScore;
    const int time = gameTime;
    const QByteArray file = readGzip("LastReplay.rep");
    EXPECT_EQ(file.left(29), replayHeadBytes(RaceMode, currentTheme, 0).left(29));
    const quint32 seed = quint8(file.at(29)) | quint8(file.at(30)) << 8 | quint8(file.at(31)) << 16
                         | quint32(quint8(file.at(32))) << 24;
    EXPECT_LT(seed, 86400000u);
    EXPECT_EQ(file.size(), replayHeadSize + steps + [&] {
        int codes = 0;
        for (int i = replayHeadSize; i < file.size(); i += 1 + quint8(file.at(i)))
            codes += quint8(file.at(i));
        return codes;
    }());

    gameTime = 0;
    ASSERT_TRUE(loadReplay("LastReplay.rep"));
    EXPECT_TRUE(replayPlaying);
    EXPECT_TRUE(gameWindow->isVisible());
    // Keys during a replay are taken but change nothing.
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_TRUE(gameMap.inputQueue.isEmpty());
    EXPECT_EQ(runToEnd(100000), steps);
    EXPECT_EQ(boardSnapshot(), recorded);
    EXPECT_EQ(gameScore, score);
    EXPECT_EQ(gameTime, time);
    EXPECT_EQ(scorePlace, -1);
    // The replay has ended: later steps only play its effects out, and its clock stands.
    const int count = stepCount;
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(gameWindow->step());
    EXPECT_EQ(stepCount, count);
    EXPECT_EQ(gameTime, time);
    EXPECT_EQ(StepLoop::runStep(), StepLoop::Over);
}

TEST_F(PlayScreenTest, ArrowKeysQueueCodesAndOtherKeysPassOn)
{
    startGame(ArcadeMode, 0, false);
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_TRUE(keyUp(Qt::Key_Left));
    EXPECT_TRUE(key(Qt::Key_Up));
    EXPECT_TRUE(keyUp(Qt::Key_Down));
    EXPECT_EQ(gameMap.inputQueue, (QList<quint8>{1, 16, 8, 64}));
    // '+' and '-' in a live game change nothing and stay free for the key bindings.
    EXPECT_FALSE(key(Qt::Key_Plus, "+"));
    EXPECT_FALSE(key(Qt::Key_Minus, "-"));
    EXPECT_FALSE(key(Qt::Key_A, "a"));
    EXPECT_FLOAT_EQ(gameWindow->loop().speed(), 1.0f);

    gameMap.inputQueue.clear();
    for (int i = 0; i < 300; ++i)
        key(i % 2 ? Qt::Key_Right : Qt::Key_Down);
    EXPECT_EQ(gameMap.inputQueue.size(), 255);
    gameWindow->step();
    EXPECT_TRUE(gameMap.inputQueue.isEmpty());
}

TEST_F(PlayScreenTest, ThePauseMenuStopsAndContinuesTheClock)
{
    startGame(ArcadeMode, 0, true);
    EXPECT_FALSE(screen->cursorVisible);
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_TRUE(screen->cursorVisible);
    ASSERT_NE(pauseMenu, nullptr);
    EXPECT_TRUE(pauseMenu->isVisible());
    EXPECT_EQ(pauseMenu->geometry(), QRect(1200, 550, 1600, 1900));
    const QList<GWidget *> items = pauseMenu->childWidgets();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.at(0)->geometry(), QRect(QPoint(100, 100), QPoint(1499, 299)));
    EXPECT_EQ(items.at(4)->geometry(), QRect(QPoint(100, 1500), QPoint(1499, 1799)));
    EXPECT_EQ(items.at(1)->keyTarget(Qt::Key_Down), items.at(2));
    EXPECT_EQ(items.at(4)->keyTarget(Qt::Key_Up), items.at(3));

    // Escape in the menu rejects it, which continues the game.
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(pauseMenu->isVisible());
    EXPECT_TRUE(gameWindow->clockRunning());
    EXPECT_FALSE(screen->cursorVisible);

    // A click pauses too; the menu is built once.
    GDialog *menu = pauseMenu;
    click();
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_EQ(pauseMenu, menu);
    gameWindow->con();
    EXPECT_TRUE(gameWindow->clockRunning());

    // Space is the quick pause; the overlay brings the clock back.
    EXPECT_TRUE(key(Qt::Key_Space, " "));
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_TRUE(key(Qt::Key_Space, " "));
    EXPECT_TRUE(gameWindow->clockRunning());
}

// The pause menu's buttons, clicked through the screen as a player does: only "continue"
// runs the clock on. The settings keep it stopped behind them, and a restart starts the new
// game's clock afresh, or leaves it to the help pages shown first.
TEST_F(PlayScreenTest, ThePauseMenuLeftForTheSettingsOrARestartStartsNoOldClock)
{
    auto openMenu = [this] {
        for (int i = 0; i < 30; ++i)
            gameWindow->step();
        EXPECT_TRUE(key(Qt::Key_Escape));
        EXPECT_FALSE(gameWindow->clockRunning());
        EXPECT_TRUE(pauseMenu && pauseMenu->isVisible());
        return pauseMenu ? pauseMenu->childWidgets() : QList<GWidget *>();
    };
    startGame(ArcadeMode, 0, true);
    QList<GWidget *> items = openMenu();
    ASSERT_EQ(items.size(), 5);
    clickWidget(screen.get(), items.at(3)); // game settings
    ASSERT_NE(settingsWindow, nullptr);
    EXPECT_TRUE(settingsWindow->isVisible());
    EXPECT_FALSE(pauseMenu->isVisible());
    EXPECT_FALSE(gameWindow->clockRunning()) << "the game ran on behind the settings";
    EXPECT_TRUE(screen->cursorVisible);
    // Leaving the settings brings the pause menu back, the clock still stopped.
    EXPECT_TRUE(key(Qt::Key_Escape));
    settle();
    EXPECT_FALSE(settingsWindow->isVisible());
    EXPECT_TRUE(pauseMenu->isVisible());
    EXPECT_FALSE(gameWindow->clockRunning());
    pauseMenu->close();

    struct Case
    {
        int help;
        bool clockAfterRestart;
    };
    const int savedHelp = arcadeHelp;
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(testing::Message() << "help " << c.help);
        arcadeHelp = 0;
        startGame(ArcadeMode, 0, true);
        items = openMenu();
        ASSERT_EQ(items.size(), 5);
        arcadeHelp = c.help;
        clickWidget(screen.get(), items.at(2)); // restart
        EXPECT_FALSE(pauseMenu->isVisible());
        EXPECT_EQ(stepCount, 0);
        EXPECT_EQ(gameTime, 0);
        EXPECT_EQ(gameWindow->loop().pending(), 0);
        EXPECT_EQ(gameWindow->clockRunning(), c.clockAfterRestart);
        EXPECT_EQ(helpWindow && helpWindow->isVisible(), !c.clockAfterRestart);
        if (helpWindow && helpWindow->isVisible()) {
            clickWidget(screen.get(), helpWindow->closeButton);
            EXPECT_FALSE(helpWindow->isVisible());
            EXPECT_TRUE(gameWindow->clockRunning());
        }
    }
    arcadeHelp = savedHelp;
}

// Escape then Return is a player's "pause, play on": whatever was chosen in the pause menu
// the last time, its next showing starts on "continue", never on a button that ends the game.
TEST_F(PlayScreenTest, EveryPauseMenuOpensOnContinueWhateverWasChosenBefore)
{
    struct Case
    {
        const char *chosen;
        int downs;  // from "continue" to the button
    };
    const int savedHelp = arcadeHelp;
    arcadeHelp = 0;
    for (const Case c : {Case{"restart", 1}, Case{"game settings", 2}, Case{"main menu", 3}}) {
        SCOPED_TRACE(c.chosen);
        startGame(ArcadeMode, 0, true);
        gameWindow->step();
        ASSERT_TRUE(key(Qt::Key_Escape));
        ASSERT_TRUE(pauseMenu && pauseMenu->isVisible());
        for (int i = 0; i < c.downs; ++i)
            EXPECT_TRUE(key(Qt::Key_Down));
        const GButton *chosen = qobject_cast<GButton *>(screen->focusWidget);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->text().toStdString(), c.chosen);
        EXPECT_TRUE(key(Qt::Key_Return));
        EXPECT_FALSE(pauseMenu->isVisible());
        settle();
        if (settingsWindow && settingsWindow->isVisible()) {
            // Leaving the settings shows the pause menu again: that showing counts too.
            EXPECT_TRUE(key(Qt::Key_Escape));
            settle();
            ASSERT_TRUE(pauseMenu->isVisible());
        } else {
            if (!gameWindow->isVisible())
                startGame(ArcadeMode, 0, true); // back from the main menu, a new game
            ASSERT_TRUE(gameWindow->clockRunning());
            gameWindow->step();
            EXPECT_TRUE(key(Qt::Key_Escape));
            ASSERT_TRUE(pauseMenu->isVisible());
        }
        const GButton *focused = qobject_cast<GButton *>(screen->focusWidget);
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->text().toStdString(), "continue");
        const int steps = stepCount;
        EXPECT_TRUE(key(Qt::Key_Return));
        EXPECT_FALSE(pauseMenu->isVisible());
        EXPECT_TRUE(gameWindow->isVisible());
        EXPECT_TRUE(gameWindow->clockRunning()) << "Return played on";
        EXPECT_EQ(stepCount, steps) << "the game was not restarted";
        EXPECT_GT(stepCount, 0);
        gameWindow->menu();
    }
    arcadeHelp = savedHelp;
}

TEST_F(PlayScreenTest, RestartKeepsTheThemeAndRecordsAFreshFile)
{
    currentTheme = 1;
    startGame(RaceMode, 0, false);
    for (int i = 0; i < 30; ++i)
        gameWindow->step();
    const int theme = currentTheme;
    gameWindow->pauseGame();
    gameWindow->restart();
    EXPECT_EQ(currentTheme, theme);
    EXPECT_EQ(gameMode, RaceMode);
    EXPECT_EQ(stepCount, 0);
    EXPECT_FALSE(pauseMenu->isVisible());
    EXPECT_TRUE(gameWindow->isVisible());
    EXPECT_TRUE(gameWindow->clockRunning());
    replayClose();
    EXPECT_EQ(readGzip("LastReplay.rep").size(), replayHeadSize);
}

TEST_F(PlayScreenTest, LeavingFromThePauseMenuEndsTheGameAndKeepsAWellFormedFile)
{
    startGame(ArcadeMode, 0, true);
    for (int i = 0; i < 20; ++i)
        gameWindow->step();
    gameWindow->pauseGame();
    gameWindow->menu();
    EXPECT_EQ(replayFile, nullptr);
    EXPECT_FALSE(gameMap.hasBoard());
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_FALSE(gameWindow->isVisible());
    EXPECT_FALSE(pauseMenu->isVisible());
    EXPECT_EQ(readGzip("LastReplay.rep").size(), replayHeadSize + 20);
}

TEST_F(PlayScreenTest, DuringAReplayEscapeLeavesAndAClickDoesNothing)
{
    startGame(ArcadeMode, 0, true);
    for (int i = 0; i < 100; ++i)
        gameWindow->step();
    gameWindow->menu();
    ASSERT_TRUE(loadReplay("LastReplay.rep"));
    // Speed keys are never taken, so their bindings still run.
    EXPECT_FALSE(key(Qt::Key_Plus, "+"));
    EXPECT_FLOAT_EQ(gameWindow->loop().speed(), 1.5f);
    EXPECT_FALSE(key(Qt::Key_Minus, "-"));
    EXPECT_FLOAT_EQ(gameWindow->loop().speed(), 1.5f * 0.6666667f);
    click();
    EXPECT_TRUE(gameWindow->clockRunning());
    EXPECT_TRUE(key(Qt::Key_Space, " "));
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_TRUE(key(Qt::Key_Space, " "));
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_FALSE(gameWindow->isVisible());
    EXPECT_FALSE(gameMap.hasBoard());
    EXPECT_EQ(replayFile, nullptr);
    EXPECT_TRUE(pauseMenu == nullptr || !pauseMenu->isVisible());
}

TEST_F(PlayScreenTest, ARefusedReplayChangesNothing)
{
    startGame(PuzzleMode, 3, true);
    const int theme = currentTheme;
    const quint32 seed = randomSeed;
    writeGzip("bad.rep", replayHeadBytes(1, 4, 5));
    EXPECT_FALSE(loadReplay("bad.rep"));
    EXPECT_FALSE(loadReplay("nothing here.rep"));
    EXPECT_EQ(gameMode, PuzzleMode);
    EXPECT_EQ(puzzleIndex, 3);
    EXPECT_EQ(currentTheme, theme);
    EXPECT_EQ(randomSeed, seed);
    EXPECT_EQ(replayFile, nullptr);
    EXPECT_FALSE(replayPlaying);
}

TEST_F(PlayScreenTest, AWonPuzzleUnlocksTheNextOneAndNoMore)
{
    struct Case
    {
        int puzzle, maxBefore, result, maxAfter;
    };
    const int saved = maxPuzzle;
    for (const Case c : {Case{4, 2, 1, 5}, Case{4, 7, 1, 7}, Case{19, 19, 1, 19}, Case{18, 18, 1, 19},
                         Case{4, 2, -1, 2}}) {
        SCOPED_TRACE(testing::Message() << "puzzle " << c.puzzle << " max " << c.maxBefore);
        startGame(PuzzleMode, c.puzzle, true);
        maxPuzzle = c.maxBefore;
        // A board that is gone ends the game at the next step, with the result set here.
        gameMap.stop();
        gameMap.result = c.result;
        EXPECT_FALSE(gameWindow->step());
        EXPECT_EQ(maxPuzzle, c.maxAfter);
        // Written at once when it rises, so a crash cannot lock the puzzle again.
        const QVariant stored = QSettings("Quandrix", "Brimvale").value("maxpuzzle");
        if (c.maxAfter > c.maxBefore) {
            EXPECT_EQ(stored.toString(), QString::number(c.maxAfter));
        }
        EXPECT_TRUE(screen->cursorVisible);
        EXPECT_EQ(replayFile, nullptr);
    }
    maxPuzzle = saved;
}

TEST_F(PlayScreenTest, AGameRunsUnrecordedWhenTheReplayFileCannotBeMade)
{
    // A directory in the file's place: the same for every user, root included.
    ASSERT_TRUE(QDir().mkdir("LastReplay.rep"));
    startGame(RaceMode, 0, true);
    EXPECT_EQ(replayFile, nullptr);
    EXPECT_TRUE(gameMap.hasBoard());
    EXPECT_TRUE(key(Qt::Key_Left));
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(gameWindow->step());
    EXPECT_EQ(stepCount, 50);
    EXPECT_FALSE(loadReplay("LastReplay.rep"));
}

TEST_F(PlayScreenTest, TheScreenStateTakesThePlayScreenAndItsMenuWithIt)
{
    startGame(ArcadeMode, 0, true);
    gameWindow->pauseGame();
    ASSERT_NE(gameWindow, nullptr);
    ASSERT_NE(pauseMenu, nullptr);
    screen.reset();
    EXPECT_EQ(gameWindow, nullptr);
    EXPECT_EQ(pauseMenu, nullptr);
}

TEST_F(PlayScreenTest, MinusSlowsAReplayDownWithoutEverStoppingIt)
{
    const RecordedGame &game = longestRecordedGame();
    writeRaw("slow.rep", game.replayFile());
    screen->setClock([this] { return now; });
    struct Case
    {
        qint64 frameMs;
        int minusPresses; // -1: until the speed goes no lower
    };
    for (const Case c : {Case{1, 0}, Case{16, 0}, Case{1, 1}, Case{16, 1}, Case{1, -1}, Case{16, -1}}) {
        SCOPED_TRACE(testing::Message() << c.frameMs << " ms frames, " << c.minusPresses << " x '-'");
        ASSERT_TRUE(loadReplay("slow.rep"));
        for (int i = 0; i < c.minusPresses || (c.minusPresses < 0 && gameWindow->loop().speed() > minReplaySpeed);
             ++i)
            key(Qt::Key_Minus, "-");
        const double speed = gameWindow->loop().speed();
        const qint64 elapsed = 20000;
        for (qint64 t = 0; t < elapsed; t += c.frameMs)
            frame(c.frameMs);
        const double expected = double(elapsed / c.frameMs * c.frameMs) * speed / stepMs;
        EXPECT_GT(expected, 10.0) << "long enough to see the replay move";
        EXPECT_NEAR(double(stepCount), expected, 1.0);
        EXPECT_LT(stepCount, game.end.steps);
        leaveGame();
    }
}
