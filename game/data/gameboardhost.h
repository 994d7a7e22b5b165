#ifndef BRIMVALE_GAMEBOARDHOST_H
#define BRIMVALE_GAMEBOARDHOST_H

// The game's side of the board's host: the board's sounds go to the game's sound buffers
// and loops at the effect volume, and a theme's HUD background is loaded when a game in
// that theme first starts.

#include "game/board/boardhost.h"

class GameBoardHost : public BoardHost
{
public:
    float soundVolume() const override;
    void playSound(BoardSound sound, float gain) override;
    void playLoop(BoardLoop loop, float gain) override;
    void pauseLoop(BoardLoop loop) override;
    void stopLoop(BoardLoop loop) override;
    void loadHudBackground(int theme) override;
};

extern GameBoardHost gameBoardHost;

#endif
