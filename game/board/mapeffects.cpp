/*
 * Draws cheap pseudo-random numbers and gives each new splinter its shape, angle, spin and
 * velocity from them. All draws advance one shared state.
 */
#include "game/board/mapeffects.h"

namespace {
// Must start nonzero: xorshift turns zero into zero, and every draw would then be 0.
quint32 cosmeticState = 0x2545f491u;
}

int cosmeticRandom()
{
    // xorshift32: cheap, and any sequence will do for flying fragments.
    quint32 s = cosmeticState;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    cosmeticState = s;
    return int((s >> 8) & 0x7fffu);
}

Splinter::Splinter(int x, int y, int timer, int colour, bool small)
    : x(float(x)), y(float(y)), timer(timer), colour(colour)
{
    kind = small ? cosmeticRandom() % 2 : cosmeticRandom() % 3 + 1;
    angle = float(cosmeticRandom() % 1000) * 0.0062831854f;
    spin = (float(cosmeticRandom() % 1000) * 0.003f + 1.0f) * 0.001f;
    if (cosmeticRandom() % 2 == 1)
        spin = -spin;
    const int span = small ? (2 - kind) * 20 : (4 - kind) * 20;
    const int half = span / 2;
    vx = float(cosmeticRandom() % span - half) * 0.06f;
    vy = float(cosmeticRandom() % span - half) * 0.06f;
}
