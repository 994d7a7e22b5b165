/*
 * Builds the picture menu from one table of buttons, whose slots start a game, open another screen
 * or quit. Arcade and Race go straight to startGame(), Puzzle and the scores hide the menu before
 * showing their screen, and the options run as a dialog over it. A separate check times five
 * forced repaints and opens a warning dialog when they are too slow.
 */
#include "screens/mainwindow.h"

#include "game/data/assets.h"
#include "engine/host/gmod.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "engine/ui/gclock.h"
#include "screens/firstuse.h"
#include "screens/imagebutton.h"
#include "screens/optionswindow.h"
#include "screens/perfwarning.h"
#include "screens/puzzlewindow.h"
#include "screens/scorewindow.h"
#include "screens/startgame.h"
#include "screens/weblinks.h"

#include <GL/gl.h>

#include <QGLWidget>

MainWindow *mainWindow = nullptr;
GTexture mainWindowTexture;

MainWindow::MainWindow() : PictureScreen(mainWindowTexture)
{
    mainWindow = this;
    mainWindowTexture.load(":/mainwindow.jpg", BlendOpaque);

    // Rows must keep the order of the Button enum, because the links below pick buttons by its
    // values.
    const PictureButton table[ButtonCount] = {
        {buttonArcadeTexture, QRect(1570, 1500, 800, 800), this, SLOT(arcade())},
        {buttonPuzzleTexture, QRect(520, 1050, 650, 650), this, SLOT(puzzle())},
        {buttonRaceTexture, QRect(2770, 1050, 650, 650), this, SLOT(race())},
        {buttonOptionsTexture, QRect(670, 2300, 400, 400), this, SLOT(options())},
        {buttonScoreTexture, QRect(1770, 2450, 400, 400), this, SLOT(score())},
        {buttonQuitTexture, QRect(2870, 2300, 400, 400), currentMod, SLOT(quit())},
    };
    addPictureButtons(table, m_buttons);

    // The links follow the picture: Puzzle, Arcade, Race from left to right (x 520, 1570, 2770),
    // with Options, Score, Quit beneath them.
    m_buttons[PuzzleButton]->linkRight(m_buttons[ArcadeButton]);
    m_buttons[ArcadeButton]->linkRight(m_buttons[RaceButton]);
    m_buttons[PuzzleButton]->linkDown(m_buttons[OptionsButton]);
    m_buttons[ArcadeButton]->linkDown(m_buttons[ScoreButton]);
    m_buttons[RaceButton]->linkDown(m_buttons[QuitButton]);
    m_buttons[OptionsButton]->linkRight(m_buttons[ScoreButton]);
    m_buttons[ScoreButton]->linkRight(m_buttons[QuitButton]);
}

MainWindow::~MainWindow()
{
    forgetScreen(mainWindow, this);
}

bool MainWindow::isTooSlow(int fiveFramesMs)
{
    if (fiveFramesMs <= 0)
        return false;
    // Frames per second over five frames: 500 ms gives exactly 10 and passes, 501 ms gives about
    // 9.98 and counts as slow.
    return 5000.0 / fiveFramesMs < 10.0;
}

void MainWindow::checkPerfomance()
{
    GClock clock;
    if (GView *view = currentScreen ? currentScreen->view : nullptr) {
        for (int i = 0; i < 5; ++i) {
            // A repaint of the picture on the screen would send nothing: each is drawn whole.
            view->requestWholeFrame();
            view->updateGL();
            // Waits until the frame is really drawn; otherwise the clock could measure little more
            // than handing over the commands.
            glFinish();
        }
    }
    if (isTooSlow(int(clock.elapsed())))
        (new LowPerformanceDialog)->exec();
}

void MainWindow::atiSlot()
{
    openWebPage(atiDriversPage());
}

void MainWindow::nvidiaSlot()
{
    openWebPage(nvidiaDriversPage());
}

void MainWindow::arcade()
{
    // Mode first, then the puzzle index, which is 0 here as in race().
    startGame(0, 0, true);
}

void MainWindow::puzzle()
{
    hide();
    showPuzzleWindow();
}

void MainWindow::race()
{
    startGame(1, 0, true);
}

void MainWindow::options()
{
    screenOnFirstUse(optionsWindow)->exec();
}

void MainWindow::score()
{
    hide();
    showScoreWindow();
}

void showMainWindow()
{
    screenOnFirstUse(mainWindow)->show();
}
