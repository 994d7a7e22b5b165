#ifndef BRIMVALE_GAMEWINDOW_H
#define BRIMVALE_GAMEWINDOW_H

// The play screen: the full-screen widget on which a game or a replay runs. Its own
// timer, one event per 10 ms step, drives the fixed steps (StepLoop); the arrow keys become input codes
// for the board; Escape, a click or the loss of focus pause into the pause menu.

#include "engine/ui/gwidget.h"
#include "game/data/steploop.h"

class GDialog;
class QTimerEvent;

class GameWindow : public GWidget
{
    Q_OBJECT

public:
    GameWindow();
    ~GameWindow() override;

    void begin();
    void resume();
    void stopClock();
    bool step();

    bool clockRunning() const { return stepTimerId != 0; }
    const StepLoop &loop() const { return stepLoop; }

public slots:
    void pauseGame();
    // The pause overlay's way back: the clock runs on, the pause menu is left alone.
    void continueAfterOverlay();
    void con();
    void restart();
    void settings();
    void menu();

protected:
    void timerEvent(QTimerEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool isOpaque() const override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void startTimer0();
    void killTimer0();
    void restartFrameClock();

    // The engine's clock when the last frame began: the screen state's, so that every part of
    // the game measures time alike.
    qint64 frameStart = 0;
    int stepTimerId = 0;
    StepLoop stepLoop;
};

extern GameWindow *gameWindow;
extern GDialog *pauseMenu;
extern int scorePlace;

// Reads one step's record from the replay file into the board's input queue.
bool readTickInput();

// The window has lost the keyboard (another program in front, full screen sent to the
// background): a running game opens the pause menu, so it never goes on unwatched. A game or
// replay that has ended keeps its end dialog: the clock that still runs behind it only plays
// the effects out.
void pauseWhenWindowLost();

#endif
