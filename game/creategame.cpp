#include "app.h"
#include "gmod.h"

// A bare module until the game's own exists: an empty black view that ticks and quits when
// its window is closed.
void createGame()
{
    new GMod;
}
