// Space held down on the view, with the repeats X11 sends while it is down: the quick pause
// must not flicker between paused and running.
#include "tests/screens/scores/screenstest.h"
#include "tests/support/windowkeys.h"

#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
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
