/*
 * Checks the puzzle selection window: its grid, which thumbnails are unlocked, how mouse and keys
 * move focus and selection, and how a game starts from it. Each test sets the highest puzzle
 * reached, opens the window through the fixture and then acts on its buttons. Focus and selection
 * are followed separately, since arrows move only the first.
 */
#include "tests/screens/scores/screenstest.h"

#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "screens/imagebutton.h"
#include "game/board/puzzles.h"
#include "screens/puzzlewindow.h"
#include "game/data/settings.h"

namespace {

class PuzzleSelection : public ScreensTest
{
protected:
    PuzzleWindow *open(int highest)
    {
        // Must be set before the window is shown, because opening takes both the locks and the
        // first selection from it.
        maxPuzzle = highest;
        showPuzzleWindow();
        return puzzleWindow;
    }
    QList<int> checkedButtons() const
    {
        // Collects every checked button, so that none or two checked at once fail the comparison
        // as well as a wrong one.
        QList<int> checked;
        for (PuzzleButton *b : puzzleWindow->buttons)
            if (b->isChecked())
                checked.append(b->index);
        return checked;
    }
};

} // namespace

TEST_F(PuzzleSelection, ThumbnailsLieInAFiveByFourGridOfTheirResources)
{
    PuzzleWindow *w = open(0);
    ASSERT_EQ(w->buttons.size(), 20);
    EXPECT_EQ(w->buttons.at(0)->geometry(), QRect(700, 440, 450, 450));
    EXPECT_EQ(w->buttons.at(19)->geometry(), QRect(2900, 2090, 450, 450));
    // Indices run along the rows with a pitch of 550 both ways: 7 is row 1, column 2, so 700 + 2 *
    // 550 = 1800 and 440 + 550 = 990.
    EXPECT_EQ(w->buttons.at(7)->geometry().topLeft(), QPoint(1800, 990));
    EXPECT_EQ(puzzleThumbnailName(0), ":/puzzle00.jpg");
    EXPECT_EQ(puzzleThumbnailName(19), ":/puzzle19.jpg");
    EXPECT_EQ(puzzleThumbnails.size(), 20);
}

TEST_F(PuzzleSelection, OpeningLocksBeyondTheHighestReachedAndSelectsIt)
{
    struct Case { int highest; };
    // The cases are only the first puzzle open, some locked, and none locked; the highest is a
    // zero-based index and is itself unlocked.
    for (Case c : {Case{0}, Case{7}, Case{19}}) {
        SCOPED_TRACE(c.highest);
        PuzzleWindow *w = open(c.highest);
        ASSERT_EQ(puzzles.size(), puzzleCount) << "the catalogue is built on opening";
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->selected, c.highest);
        EXPECT_EQ(checkedButtons(), QList<int>{c.highest});
        EXPECT_TRUE(w->buttons.at(c.highest)->hasFocus());
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(w->buttons.at(i)->isEnabled(), i <= c.highest) << i;
        w->back();
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(PuzzleSelection, AClickSelectsAndKeepsTheSelectionOnlyAmongUnlockedPuzzles)
{
    PuzzleWindow *w = open(5);
    click(w->buttons.at(2));
    EXPECT_EQ(w->selected, 2);
    EXPECT_EQ(checkedButtons(), QList<int>{2});
    // The selected thumbnail clicked again stays the one selected.
    click(w->buttons.at(2));
    // Guards against a checkable button switching itself off on the second click, which would
    // leave nothing selected.
    EXPECT_EQ(checkedButtons(), QList<int>{2});
    // A locked one takes no click.
    click(w->buttons.at(6));
    EXPECT_EQ(w->selected, 2);
    EXPECT_EQ(checkedButtons(), QList<int>{2});
    // Return on the focused thumbnail selects it like a click.
    w->buttons.at(4)->setFocus();
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_EQ(checkedButtons(), QList<int>{4});

    // Reopening forgets the choice and selects the highest again.
    w->back();
    open(5);
    EXPECT_EQ(checkedButtons(), QList<int>{5});
}

TEST_F(PuzzleSelection, ArrowKeysWalkTheGrid)
{
    // With 19 reached no thumbnail is locked, so the walk meets no disabled button.
    PuzzleWindow *w = open(19);
    w->select(2);
    // Up and Down move by a row of five, Left and Right by one: 2, 7, 8, 3 and back to 2.
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_TRUE(w->buttons.at(7)->hasFocus());
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_TRUE(w->buttons.at(8)->hasFocus());
    EXPECT_TRUE(key(Qt::Key_Up));
    EXPECT_TRUE(w->buttons.at(3)->hasFocus());
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_TRUE(w->buttons.at(2)->hasFocus());
    // The focus moves; the selection stays until a click or Return.
    EXPECT_EQ(w->selected, 2);
}

TEST_F(PuzzleSelection, PlayAndADoubleClickStartTheChosenPuzzle)
{
    PuzzleWindow *w = open(9);
    // Opening selected 9, so index 3 below can only come from the double click.
    doubleClick(w->buttons.at(3));
    ASSERT_NE(gameWindow, nullptr);
    EXPECT_TRUE(gameWindow->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(gameMode, PuzzleMode);
    EXPECT_EQ(puzzleIndex, 3);

    open(9);
    // Differs from both the 9 selected on opening and the 3 played before, so a stale index would
    // show.
    w->select(8);
    click(w->playButton());
    EXPECT_EQ(puzzleIndex, 8);
    EXPECT_TRUE(gameWindow->isVisible());

    // A double click on a locked thumbnail starts nothing.
    open(9);
    doubleClick(w->buttons.at(15));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(puzzleIndex, 8);
}
