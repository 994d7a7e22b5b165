#include "screens/gamewindow.h"

#include "screens/firstuse.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/gdialog.h"
#include "engine/ui/glabel.h"
#include "engine/host/gmod.h"
#include "engine/ui/gscreen.h"
#include "game/board/gamestate.h"
#include "game/board/map.h"
#include "game/data/boarddrawing.h"
#include "screens/enddialogs.h"
#include "screens/wiredbuttons.h"
#include "screens/helpwindow.h"
#include "screens/pauseoverlay.h"
#include "game/data/scoretable.h"
#include "game/data/settings.h"
#include "screens/settingswindow.h"
#include "game/data/replay.h"
#include "screens/startgame.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimerEvent>

GameWindow *gameWindow = nullptr;
GDialog *pauseMenu = nullptr;
int scorePlace = -1;

namespace {

// The pause menu's safe button: every showing of the menu starts on it.
QPointer<GWidget> continueButton;

void setCursorShown(bool visible)
{
    if (currentMod)
        currentMod->setCursorVisible(visible);
    else if (currentScreen)
        currentScreen->cursorVisible = visible;
}

int helpFlagFor(int mode)
{
    switch (mode) {
    case ArcadeMode: return arcadeHelp;
    case RaceMode: return raceHelp;
    case PuzzleMode: return puzzleHelp;
    }
    return 0;
}

QRect corners(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

} // namespace

bool readTickInput()
{
    return readStepRecord(gameMap.inputQueue);
}

GameWindow::GameWindow()
    : GWidget(nullptr, 0)
{
    gameWindow = this;
    setGeometry(corners(0, 0, int(GMod::screenWidth()) - 1, int(GMod::screenHeight()) - 1));
}

GameWindow::~GameWindow()
{
    // Deleted with the screen state when the module ends: neither global may dangle, or the
    // next module's focus filter would ask a dead play screen whether its clock runs.
    forgetScreen(gameWindow, this);
}

void GameWindow::startTimer0()
{
    // One timer event per step: the steps still come from the elapsed time, so a late or
    // early event changes nothing but which step a key lands in, this one or the next.
    if (stepTimerId == 0)
        stepTimerId = startTimer(stepMs, Qt::PreciseTimer);
}

void GameWindow::killTimer0()
{
    if (stepTimerId != 0) {
        killTimer(stepTimerId);
        stepTimerId = 0;
    }
}

void GameWindow::restartFrameClock()
{
    frameStart = currentScreen ? currentScreen->msecs() : 0;
}

void GameWindow::begin()
{
    stepLoop.begin();
    if (!replayPlaying && helpFlagFor(gameMode) == 1) {
        showHelpWindow(gameMode, true);
        return; // the help window resumes the clock when it closes
    }
    resume();
}

void GameWindow::resume()
{
    stepLoop.clearPending();
    restartFrameClock();
    startTimer0();
    setCursorShown(false);
}

void GameWindow::stopClock()
{
    killTimer0();
    setCursorShown(true);
}

void GameWindow::pauseGame()
{
    stopClock();
    if (replayPlaying) {
        leaveGame();
        return;
    }
    if (!pauseMenu) {
        pauseMenu = new GDialog(0, this, SLOT(con()));
        // A top-level of its own, deleted with the screen state.
        connect(pauseMenu, &QObject::destroyed, [](QObject *dialog) {
            if (pauseMenu == dialog)
                pauseMenu = nullptr;
        });
        pauseMenu->resizeCentered(1600, 1900);
        auto *title = new GLabel(tr("pause"), pauseMenu);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(corners(100, 100, 1499, 299));
        continueButton = newButtonColumn(pauseMenu, this,
                                         {{tr("continue"), 400, SLOT(con())},
                                          {tr("restart"), 750, SLOT(restart())},
                                          {tr("game settings"), 1100, SLOT(settings())},
                                          {tr("main menu"), 1500, SLOT(menu())}})
                             .first();
    }
    // The menu would open on the button used last, and a restart or the main menu is only
    // an Enter away from the Escape that opened it.
    if (continueButton)
        continueButton->setFocus();
    pauseMenu->exec();
}

void GameWindow::continueAfterOverlay()
{
    startTimer0();
    restartFrameClock();
    setCursorShown(false);
}

void GameWindow::con()
{
    continueAfterOverlay();
    if (pauseMenu)
        pauseMenu->close();
}

void GameWindow::restart()
{
    if (pauseMenu)
        pauseMenu->close();
    gameMap.stop();
    startGame(gameMode, puzzleIndex, false);
}

void GameWindow::settings()
{
    if (pauseMenu)
        pauseMenu->close();
    showSettingsWindow(false);
}

void GameWindow::menu()
{
    gameMap.stop();
    if (pauseMenu)
        pauseMenu->close();
    leaveGame();
}

void GameWindow::timerEvent(QTimerEvent *)
{
    const qint64 started = frameStart;
    restartFrameClock();
    const qint64 dt = frameStart - started;
    stepLoop.advance(dt, [this] { return step(); });
}

bool GameWindow::step()
{
    switch (StepLoop::runStep()) {
    case StepLoop::Running:
    case StepLoop::Over:
        return true;
    case StepLoop::ReplayEnded:
        setCursorShown(true);
        showEndWindow();
        return false;
    case StepLoop::GameEnded:
        break;
    }

    setCursorShown(true);
    if (gameMode == PuzzleMode) {
        if (gameMap.result == 1 && maxPuzzle < puzzleIndex + 1) {
            maxPuzzle = qMin(puzzleIndex + 1, 19);
            saveMaxPuzzle();
        }
        showEndPuzzleWindow();
    } else {
        scorePlace = replayPlaying ? -1 : scorePosition(gameMode, gameLevel, gameScore, gameTime);
        showEndWindow();
    }
    return false;
}

bool GameWindow::isOpaque() const
{
    return playScreenBackground().isOpaque();
}

void GameWindow::paintEvent(QPaintEvent *)
{
    drawPlayScreen(this);
}

void GameWindow::mousePressEvent(QMouseEvent *)
{
    if (!replayPlaying)
        pauseGame();
}

void GameWindow::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    switch (key) {
    case Qt::Key_Space:
        e->accept();
        // Held down, Space would flicker between paused and running: only a fresh press counts.
        if (repeatsHeldKey(*e))
            return;
        stopClock();
        showPauseOverlay();
        return;
    case Qt::Key_Plus:
        if (replayPlaying)
            stepLoop.faster();
        return;
    case Qt::Key_Minus:
        if (replayPlaying)
            stepLoop.slower();
        return;
    case Qt::Key_Escape:
        e->accept();
        // Held down, Escape would open the pause menu again as soon as it closes, or reopen it
        // behind the help window it has just closed.
        if (repeatsHeldKey(*e))
            return;
        pauseGame();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Up:
        e->accept();
        if (!replayPlaying)
            queueInputCode(arrowKeyCode(key, true));
        return;
    default:
        return;
    }
}

void GameWindow::keyReleaseEvent(QKeyEvent *e)
{
    const quint8 code = arrowKeyCode(e->key(), false);
    if (code == 0)
        return;
    e->accept();
    if (!replayPlaying)
        queueInputCode(code);
}

void pauseWhenWindowLost()
{
    if (gameWindow && gameWindow->clockRunning() && StepLoop::gameRunning())
        gameWindow->pauseGame();
}
