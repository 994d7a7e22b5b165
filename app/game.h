#ifndef GAME_H
#define GAME_H

#include "engine/host/gmod.h"

// The game's module: configures the engine for the game, starts the splash sequence and,
// for the rest of the run, receives every button's click sound and filters the wired widgets'
// events (focus sound, focus follows the mouse) and the view's (pause on focus loss). Its
// animation timer drives the focus glow of the widget style. It only wires: what each of
// these does lives with the screens (wiredbuttons, gamestyle, gamewindow) and the game data.
class Game : public GMod
{
    Q_OBJECT

public:
    Game();
    ~Game() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Finishes the replay of the game so far and writes the settings: on the module's end,
    // and on an exit the toolkit makes by itself when the X server goes away.
    void keepSession();

public slots:
    void changeFull();
    void afterSplash();
    void screen();
    void buttonClick();

protected:
    void timerEvent(QTimerEvent *event) override;
};

extern Game *game;

// Builds the game's module; main hands it to the engine, which calls it at start-up.
void createGame();

#endif
