/*
 * Checks the pause that Space lays over a running game, first by the overlay's fixed place and
 * pulse values, then by playing. The fixture test drives the window through key and mouse events
 * and reads the shared globals for the result. Its phases build on each other: pause, swallowed
 * input, resume, then the same pause over a replay.
 */
#include "tests/screens/scores/screenstest.h"

#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "engine/ui/gdialog.h"
#include "game/board/map.h"
#include "screens/pauseoverlay.h"
#include "game/data/replay.h"
#include "screens/startgame.h"

TEST(PauseOverlayLook, LiesOverTheBoardAndPulsesEveryTwoSeconds)
{
    EXPECT_EQ(PauseOverlay::placeFor(12, 12), QRect(1035, 235, 2550, 2550));
    // The values fit a straight fall and rise, 1.2 * |1 - t / 1000|: 1500 ms gives 1.2 * 0.5 =
    // 0.6, and 1999 ms gives 1.1988, hence the tolerance of 0.002.
    EXPECT_FLOAT_EQ(PauseOverlay::pulseAlpha(0), 1.2f);
    EXPECT_FLOAT_EQ(PauseOverlay::pulseAlpha(1000), 0.0f);
    EXPECT_FLOAT_EQ(PauseOverlay::pulseAlpha(1500), 0.6f);
    EXPECT_NEAR(PauseOverlay::pulseAlpha(1999), 1.2f, 0.002f);
}

namespace {

class QuickPause : public ScreensTest
{
};

} // namespace

TEST_F(QuickPause, SpaceStopsTheClockUntilTheNextSpaceAndSwallowsEverythingElse)
{
    startGame(ArcadeMode, 0, true);
    for (int i = 0; i < 10; ++i)
        gameWindow->step();
    // Kept to show below that none of the swallowed input moved the game on by a step.
    const int steps = stepCount;

    EXPECT_TRUE(key(Qt::Key_Space, " "));
    ASSERT_NE(pauseOverlay, nullptr);
    EXPECT_TRUE(pauseOverlay->isVisible());
    EXPECT_EQ(pauseOverlay->geometry(), QRect(1035, 235, 2550, 2550));
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_TRUE(screen->cursorVisible);

    // Escape, arrows and a click reach neither the pause menu nor the board.
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_TRUE(key(Qt::Key_Left));
    // The point lies inside the overlay's rectangle, so the click lands on the overlay itself.
    screen->mousePress(QPointF(2000, 1500), Qt::LeftButton, Qt::LeftButton);
    screen->mouseRelease(QPointF(2000, 1500), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(pauseOverlay->isVisible());
    // The menu may not exist yet in this test, so a null pointer counts as not shown.
    EXPECT_TRUE(pauseMenu == nullptr || !pauseMenu->isVisible());
    EXPECT_TRUE(gameMap.inputQueue.isEmpty());
    EXPECT_EQ(stepCount, steps);

    // Kept to compare with the pointer after the second pause, which must reuse this object.
    PauseOverlay *overlay = pauseOverlay;
    EXPECT_TRUE(key(Qt::Key_Space, " "));
    EXPECT_FALSE(pauseOverlay->isVisible());
    EXPECT_TRUE(gameWindow->clockRunning());
    EXPECT_FALSE(screen->cursorVisible);
    EXPECT_TRUE(gameWindow->hasFocus());
    EXPECT_EQ(gameWindow->loop().pending(), 0);

    // The overlay is made once; a replay pauses the same way.
    gameWindow->menu();
    ASSERT_TRUE(loadReplay(lastReplayName));
    EXPECT_TRUE(key(Qt::Key_Space, " "));
    EXPECT_EQ(pauseOverlay, overlay);
    EXPECT_TRUE(pauseOverlay->isVisible());
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_TRUE(key(Qt::Key_Space, " "));
    EXPECT_TRUE(gameWindow->clockRunning());
    EXPECT_TRUE(replayPlaying);
}
