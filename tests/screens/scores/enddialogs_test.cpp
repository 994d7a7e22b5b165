#include "tests/screens/scores/screenstest.h"
#include "tests/screens/scores/scriptedgame.h"

#include "screens/enddialogs.h"
#include "game/data/ratingtitles.h"
#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "screens/imagebutton.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/glabel.h"
#include "engine/ui/glineedit.h"
#include "game/board/map.h"
#include "screens/pauseoverlay.h"
#include "game/board/puzzles.h"
#include "game/data/replay.h"
#include "game/data/scoretable.h"
#include "screens/scorewindow.h"
#include "game/data/settings.h"
#include "screens/startgame.h"
#include "app/game.h"
#include "screens/helpwindow.h"

#include <QFile>

namespace {

class EndDialogs : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        fillRatingTitles();
    }
    // A game that has just ended at the level with the score, as the step loop leaves it.
    void endGame(int mode, int level, int score)
    {
        startGame(mode, 0, true);
        for (int i = 0; i < 20; ++i)
            gameWindow->step();
        gameLevel = level;
        gameScore = score;
        bonusTotal = 12345;
        combosTotal = 4;
        replayClose();
        scorePlace = replayPlaying ? -1 : scorePosition(gameMode, gameLevel, gameScore, gameTime);
        showEndWindow();
    }
    // The step records of a replay file, read as a playback reads them; -1 for a refused file.
    static int recordsIn(const QString &fileName, ReplayHead *head = nullptr)
    {
        ReplayHead read;
        if (!replayOpen(fileName, read))
            return -1;
        if (head)
            *head = read;
        QList<quint8> codes;
        int records = 0;
        while (readStepRecord(codes))
            ++records;
        replayClose();
        return records;
    }
    void endPuzzle(int index, int result)
    {
        startGame(PuzzleMode, index, true);
        gameMap.result = result;
        replayClose();
        showEndPuzzleWindow();
    }
};

} // namespace

TEST_F(EndDialogs, RatingTitlesStopAtTheTwentiethAndWaveLetterByLetter)
{
    EXPECT_EQ(ratingTitleForLevel(1), "Blind Snake");
    EXPECT_EQ(ratingTitleForLevel(20), "Grand Master Brimvale");
    EXPECT_EQ(ratingTitleForLevel(23), "Grand Master Brimvale");
    EXPECT_EQ(ratingTitleForLevel(0), "");

    // Letter i is 400 i ms further on the 1500 ms wave, 133 i ms behind on the colour cycle.
    EXPECT_EQ(wavyPhase(0, 0), 0);
    EXPECT_EQ(wavyPhase(100, 1), 500);
    EXPECT_EQ(wavyPhase(1400, 3), (1400 + 1200) % 1500);
    EXPECT_NEAR(wavyOffset(375), 60.0f, 1e-3f);   // a quarter period: the full amplitude
    EXPECT_NEAR(wavyOffset(1125), -60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(wavyColour(500, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(wavyColour(500, 0, 1), 0.612f);   // 1388 ms: on the way down
    EXPECT_FLOAT_EQ(wavyColour(500, 1, 0), 0.633f);
    EXPECT_FLOAT_EQ(wavyColour(1000, 0, 0), 1.0f);
}

TEST_F(EndDialogs, AResultWithAPlaceOffersOnlyTopScoreWhichAsksForTheName)
{
    endGame(ArcadeMode, 4, 300);
    ASSERT_EQ(scorePlace, 0);
    ASSERT_NE(endWindow, nullptr);
    EXPECT_TRUE(endWindow->isVisible());
    EXPECT_EQ(endWindow->title, "Garter Snake");
    EXPECT_EQ(endWindow->ratingLabel->text(), "your rating");
    EXPECT_TRUE(endWindow->topScoreButton->isVisible());
    EXPECT_FALSE(endWindow->menuButton->isVisible());
    EXPECT_FALSE(endWindow->restartButton->isVisible());
    EXPECT_TRUE(endWindow->topScoreButton->hasFocus());
    EXPECT_EQ(endGameTime, gameTime);

    // Escape and other keys leave it standing.
    key(Qt::Key_Escape);
    key(Qt::Key_Space, " ");
    EXPECT_TRUE(endWindow->isVisible());

    click(endWindow->topScoreButton);
    EXPECT_FALSE(endWindow->isVisible());
    EXPECT_FALSE(gameWindow->isVisible());
    EXPECT_FALSE(gameMap.hasBoard());
    ASSERT_NE(scoreWindow, nullptr);
    EXPECT_TRUE(scoreWindow->isVisible());
    EXPECT_EQ(scoreWindow->shownMode(), 0);
    EXPECT_TRUE(scoreWindow->canRestart);
    ASSERT_NE(nameDialog, nullptr);
    EXPECT_TRUE(nameDialog->isVisible());
    EXPECT_EQ(nameDialog->messageLabel->text(), "You took 1st place");
    // Nothing else is left on the screen: the main menu made way for the table.
    for (GWidget *w : screen->topLevels)
        EXPECT_TRUE(w == scoreWindow || w == nameDialog || !w->isVisible());

    // The entry goes in with its replay, and restart plays the same mode again.
    nameDialog->nameEdit->setText("Eve");
    nameDialog->accept();
    EXPECT_EQ(arcadeScores.at(0).name, "Eve");
    EXPECT_EQ(arcadeScores.at(0).time, endGameTime);
    EXPECT_TRUE(QFile::exists(replayFileName(0, 0)));
    click(scoreWindow->restartButton);
    EXPECT_TRUE(gameWindow->isVisible());
    EXPECT_EQ(gameMode, ArcadeMode);
    EXPECT_FALSE(replayPlaying);
}

TEST_F(EndDialogs, WithoutAPlaceMainMenuAndRestartAreOffered)
{
    endGame(RaceMode, 2, 0);
    ASSERT_EQ(scorePlace, -1);
    EXPECT_FALSE(endWindow->topScoreButton->isVisible());
    EXPECT_TRUE(endWindow->menuButton->isVisible());
    EXPECT_TRUE(endWindow->restartButton->isVisible());
    EXPECT_TRUE(endWindow->menuButton->hasFocus());
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_TRUE(endWindow->restartButton->hasFocus());

    const int theme = currentTheme;
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_FALSE(endWindow->isVisible());
    EXPECT_TRUE(gameWindow->isVisible());
    EXPECT_TRUE(gameWindow->clockRunning());
    EXPECT_EQ(gameMode, RaceMode);
    EXPECT_EQ(currentTheme, theme);
    EXPECT_EQ(stepCount, 0);

    endGame(RaceMode, 2, 0);
    click(endWindow->menuButton);
    EXPECT_FALSE(endWindow->isVisible());
    EXPECT_FALSE(gameWindow->isVisible());
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_EQ(scoreWindow, nullptr);
}

TEST_F(EndDialogs, TheEndOfAReplayOpensTheTableWithoutAskingForAName)
{
    writeReplay("LastReplay.rep", ArcadeMode, 5);
    ASSERT_TRUE(loadReplay("LastReplay.rep"));
    int steps = 0;
    while (gameWindow->step() && steps < 100)
        ++steps;
    ASSERT_NE(endWindow, nullptr) << "the replay ran out of records";
    EXPECT_TRUE(endWindow->isVisible());
    EXPECT_TRUE(endWindow->topScoreButton->isVisible());
    EXPECT_FALSE(endWindow->menuButton->isVisible());
    click(endWindow->topScoreButton);
    ASSERT_NE(scoreWindow, nullptr);
    EXPECT_TRUE(scoreWindow->isVisible());
    EXPECT_TRUE(nameDialog == nullptr || !nameDialog->isVisible());
    EXPECT_TRUE(arcadeScores.at(0).name.isNull());
}

// A replay of a game that earned a place: no help pages before it, however the help flag
// stands, and no place of its own while it plays, although its score would take one.
TEST_F(EndDialogs, AReplayShowsNoHelpFirstAndTakesNoPlace)
{
    arcadeHelp = 0;
    ASSERT_TRUE(playScoringArcadeGame([this](int k) { key(k); })) << "no scripted game scored";
    ASSERT_EQ(scorePlace, 0);
    const int score = gameScore;
    endWindow->close();
    leaveGame();

    arcadeHelp = 1;
    ASSERT_TRUE(loadReplay("LastReplay.rep"));
    EXPECT_TRUE(helpWindow == nullptr || !helpWindow->isVisible()) << "help before a replay";
    EXPECT_TRUE(gameWindow->clockRunning());
    for (int step = 0; step < 200000 && gameWindow->step(); ++step) {
    }
    EXPECT_EQ(gameScore, score);
    EXPECT_EQ(scorePlace, -1);
    ASSERT_TRUE(endWindow && endWindow->isVisible());
    arcadeHelp = 0;
}

TEST_F(EndDialogs, APuzzleWonLeadsToTheNextOneExceptAfterTheLast)
{
    buildPuzzles();
    endPuzzle(4, 1);
    ASSERT_NE(endPuzzleWindow, nullptr);
    EXPECT_TRUE(endPuzzleWindow->isVisible());
    EXPECT_EQ(endPuzzleWindow->secondButton->text(), "next puzzle");
    EXPECT_TRUE(endPuzzleWindow->secondButton->isVisible());
    key(Qt::Key_Escape);
    EXPECT_TRUE(endPuzzleWindow->isVisible());
    click(endPuzzleWindow->secondButton);
    EXPECT_FALSE(endPuzzleWindow->isVisible());
    EXPECT_EQ(puzzleIndex, 5);
    EXPECT_EQ(gameMode, PuzzleMode);
    EXPECT_TRUE(gameWindow->isVisible());

    endPuzzle(19, 1);
    EXPECT_FALSE(endPuzzleWindow->secondButton->isVisible());
    click(endPuzzleWindow->menuButton);
    EXPECT_FALSE(endPuzzleWindow->isVisible());
    EXPECT_FALSE(gameWindow->isVisible());
    EXPECT_FALSE(gameMap.hasBoard());
}

// The puzzle is won through the step loop, which closes its file; "next puzzle" must record
// the new game in a LastReplay.rep of its own, step by step, not leave the head alone.
TEST_F(EndDialogs, TheNextPuzzleIsRecordedStepByStep)
{
    buildPuzzles();
    startGame(PuzzleMode, 4, true);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(gameWindow->step());
    // Counted as cleared but for the tail, the puzzle is won at the serpent's next move, and
    // its board is still there when "next puzzle" starts the new one on top of it.
    gameMap.boardCount = 1;
    int won = 10;
    while (won < 100000 && gameWindow->step())
        ++won;
    EXPECT_EQ(gameMap.result, 1);
    EXPECT_TRUE(gameMap.hasBoard());
    EXPECT_EQ(replayFile, nullptr);
    ASSERT_NE(endPuzzleWindow, nullptr);
    ASSERT_TRUE(endPuzzleWindow->isVisible());
    EXPECT_EQ(recordsIn("LastReplay.rep"), won + 1);

    click(endPuzzleWindow->secondButton); // next puzzle
    ASSERT_EQ(puzzleIndex, 5);
    const int steps = 25;
    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(gameWindow->step());
    EXPECT_TRUE(key(Qt::Key_Escape));
    ASSERT_TRUE(pauseMenu && pauseMenu->isVisible());
    click(pauseMenu->childWidgets().at(4)); // main menu
    EXPECT_EQ(replayFile, nullptr);

    ReplayHead head;
    EXPECT_EQ(recordsIn("LastReplay.rep", &head), steps) << "the new game's records are missing";
    EXPECT_EQ(head.mode, PuzzleMode);
    EXPECT_EQ(head.theme, currentTheme);
}

TEST_F(EndDialogs, APuzzleFailedIsTriedAgainWithTheSameTheme)
{
    endPuzzle(7, -1);
    EXPECT_EQ(endPuzzleWindow->secondButton->text(), "try again");
    EXPECT_TRUE(endPuzzleWindow->secondButton->isVisible());
    const int theme = currentTheme;
    click(endPuzzleWindow->secondButton);
    EXPECT_FALSE(endPuzzleWindow->isVisible());
    EXPECT_EQ(puzzleIndex, 7);
    EXPECT_EQ(currentTheme, theme);
    EXPECT_EQ(gameMap.result, 0);
    EXPECT_TRUE(gameWindow->clockRunning());
}

// The keyboard player goes on with Right and Return; whatever was pressed last time, every
// showing of the dialog starts on "main menu", so a Return never repeats a puzzle unasked.
TEST_F(EndDialogs, EveryEndOfAPuzzleStartsWithTheFocusOnMainMenu)
{
    buildPuzzles();
    struct Case
    {
        const char *name;
        int index;
        int firstResult; // the second button is pressed with the keys
        int secondResult;
    };
    const Case cases[] = {{"lost, try again, lost", 7, -1, -1},
                          {"lost, try again, won", 4, -1, 1},
                          {"won, next puzzle, lost", 4, 1, -1},
                          {"lost, try again, last puzzle won", 19, -1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        endPuzzle(c.index, c.firstResult);
        EXPECT_EQ(screen->focusWidget, endPuzzleWindow->menuButton);
        key(Qt::Key_Right);
        ASSERT_EQ(screen->focusWidget, endPuzzleWindow->secondButton);
        key(Qt::Key_Return);
        ASSERT_TRUE(endPuzzleWindow->isHidden());
        ASSERT_TRUE(gameWindow->isVisible());

        gameMap.result = c.secondResult;
        replayClose();
        showEndPuzzleWindow();
        EXPECT_EQ(screen->focusWidget, endPuzzleWindow->menuButton);
        key(Qt::Key_Return);
        EXPECT_TRUE(endPuzzleWindow->isHidden());
        EXPECT_FALSE(gameWindow->isVisible()) << "Return went to the main menu";
    }
}

// A whole game, played by a script through the play screen until it ends by itself, then the
// end dialog, the name and the table, as a player would go through them.
TEST_F(EndDialogs, AScriptedGameEndsInTheTableWithItsReplay)
{
    ASSERT_TRUE(playScoringArcadeGame([this](int k) { key(k); })) << "no scripted game scored";
    ASSERT_NE(endWindow, nullptr);
    ASSERT_TRUE(endWindow->isVisible());
    EXPECT_EQ(scorePlace, 0);
    EXPECT_EQ(endWindow->title, ratingTitleForLevel(gameLevel));
    const int level = gameLevel, score = gameScore, time = endGameTime;
    // The step loop runs on under the dialog, the effects fade, the clock stands.
    const int steps = stepCount;
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(gameWindow->step());
    EXPECT_EQ(gameTime, time);
    EXPECT_EQ(stepCount, steps);

    EXPECT_TRUE(key(Qt::Key_Return)); // "top score" has the focus
    ASSERT_TRUE(nameDialog && nameDialog->isVisible());
    nameDialog->nameEdit->setText("Script");
    EXPECT_TRUE(key(Qt::Key_Return));
    const ScoreEntry &e = arcadeScores.at(0);
    EXPECT_EQ(e.name, "Script");
    EXPECT_EQ(e.level, level);
    EXPECT_EQ(e.score, score);
    EXPECT_EQ(e.time, time);
    EXPECT_EQ(scoreWindow->highlightRow, 0);
    EXPECT_TRUE(scoreWindow->rows.at(0)->replayButton->isEnabled());

    // The replay in the table plays the same game back to the same end.
    click(scoreWindow->rows.at(0)->replayButton);
    ASSERT_TRUE(replayPlaying);
    for (int step = 0; step < 200000 && gameWindow->step(); ++step) {
    }
    EXPECT_EQ(gameScore, score);
    EXPECT_EQ(gameLevel, level);
    EXPECT_TRUE(endWindow->isVisible());
    EXPECT_TRUE(endWindow->topScoreButton->isVisible());
}

// The screen state deletes every top-level at the module's end; a global left pointing at a
// deleted dialog would be taken for a live one the next time it is wanted.
TEST_F(EndDialogs, TheDialogsForgetTheirGlobalsWhenTheScreenDeletesThem)
{
    new ScoreWindow;
    scoreWindow->askName();
    new EndWindow;
    new EndPuzzleWindow;
    new PauseOverlay;
    ASSERT_TRUE(nameDialog && endWindow && endPuzzleWindow && pauseOverlay);
    screen.reset();
    EXPECT_EQ(scoreWindow, nullptr);
    EXPECT_EQ(nameDialog, nullptr);
    EXPECT_EQ(endWindow, nullptr);
    EXPECT_EQ(endPuzzleWindow, nullptr);
    EXPECT_EQ(pauseOverlay, nullptr);
}
