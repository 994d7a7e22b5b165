// Space or Escape held down on the view, with the repeats X11 sends while it is down: the pause
// must not flicker between paused and running.
#include "tests/screens/scores/screenstest.h"
#include "tests/support/windowkeys.h"

#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "screens/helpwindow.h"
#include "engine/ui/gview.h"
#include "screens/pauseoverlay.h"
#include "game/data/settings.h"
#include "screens/startgame.h"

#include <QList>
#include <QVector>

namespace {

// The screens on a screen state with its view, which the keys are sent to. The view is never
// shown, so no other window on the test X server can take the keyboard from it.
class QuickPauseOnTheView : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        screen.reset();
        screen = std::make_unique<GScreen>(GScreen::WithView);
        view = screen->view;
        arcadeHelp = 0;
    }

    // Space down, repeating, and up: whether the game runs after each of the window's events.
    QList<bool> holdSpace(int repeats)
    {
        QList<bool> running;
        sendWindowKey(view, QEvent::KeyPress, Qt::Key_Space, false, " ");
        running << gameWindow->clockRunning();
        for (int i = 0; i < repeats; ++i) {
            sendWindowKey(view, QEvent::KeyRelease, Qt::Key_Space, true, " ");
            sendWindowKey(view, QEvent::KeyPress, Qt::Key_Space, true, " ");
            running << gameWindow->clockRunning();
        }
        releaseWindowKey(view, Qt::Key_Space, " ");
        running << gameWindow->clockRunning();
        return running;
    }

    GView *view = nullptr;
};

} // namespace

TEST_F(QuickPauseOnTheView, HeldSpacePausesOnceAndHeldAgainResumesOnce)
{
    startGame(ArcadeMode, 0, true);
    ASSERT_TRUE(gameWindow->clockRunning());
    // Steering with an arrow held down: X11 marks nothing, but no key came up since its press.
    for (const bool arrowHeld : {false, true}) {
        SCOPED_TRACE(arrowHeld ? "with an arrow held" : "alone");
        if (arrowHeld)
            holdWindowKey(view, Qt::Key_Left, 3);
        EXPECT_EQ(holdSpace(4), QVector<bool>(6, false).toList()) << "paused once, and it stays paused";
        EXPECT_TRUE(pauseOverlay && pauseOverlay->isVisible());
        if (arrowHeld)
            releaseWindowKey(view, Qt::Key_Left);
        EXPECT_EQ(holdSpace(4), QVector<bool>(6, true).toList()) << "resumed once, and it stays running";
        EXPECT_FALSE(pauseOverlay->isVisible());
    }
}

// Escape held down opens the pause menu once and leaves it open; held again in the menu it
// goes back to the game once. The help window before a game closes with it too: the game
// starts and no pause menu comes up behind.
TEST_F(QuickPauseOnTheView, HeldEscapeOpensOrLeavesThePauseMenuOnce)
{
    // Escape down, repeating, and up: whether the pause menu shows after each window event.
    const auto holdEscape = [this](int repeats) {
        const auto shown = [] { return pauseMenu && pauseMenu->isVisible(); };
        QList<bool> after;
        sendWindowKey(view, QEvent::KeyPress, Qt::Key_Escape);
        after << shown();
        for (int i = 0; i < repeats; ++i) {
            sendWindowKey(view, QEvent::KeyRelease, Qt::Key_Escape, true);
            sendWindowKey(view, QEvent::KeyPress, Qt::Key_Escape, true);
            after << shown();
        }
        releaseWindowKey(view, Qt::Key_Escape);
        after << shown();
        return after;
    };
    arcadeHelp = 1;
    startGame(ArcadeMode, 0, true);
    ASSERT_TRUE(helpWindow && helpWindow->isVisible());
    EXPECT_EQ(holdEscape(4), QVector<bool>(6, false).toList())
        << "the Escape that closes the help opens no pause menu";
    EXPECT_FALSE(helpWindow->isVisible());
    EXPECT_TRUE(gameWindow->clockRunning());

    EXPECT_EQ(holdEscape(4), QVector<bool>(6, true).toList()) << "paused once, and it stays paused";
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_EQ(holdEscape(4), QVector<bool>(6, false).toList()) << "back once, and it stays running";
    EXPECT_TRUE(gameWindow->clockRunning());
}
