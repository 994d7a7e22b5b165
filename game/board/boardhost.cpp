/*
 * Answers each sound, loop and HUD request by doing nothing, so subclasses override just what they
 * need.
 */
#include "game/board/boardhost.h"

BoardHost::~BoardHost() = default;

float BoardHost::soundVolume() const
{
    return 1.0f;
}

void BoardHost::playSound(BoardSound, float) {}
void BoardHost::playLoop(BoardLoop, float) {}
void BoardHost::pauseLoop(BoardLoop) {}
void BoardHost::stopLoop(BoardLoop) {}
void BoardHost::loadHudBackground(int) {}
