#ifndef BRIMVALE_TESTS_SOAKPLAYER_H
#define BRIMVALE_TESTS_SOAKPLAYER_H

// A careless player for long seeded games: mostly arrow presses and releases, now and
// then holding the current direction, and, when asked, any byte at all.

#include <QtGlobal>

class SoakPlayer
{
public:
    explicit SoakPlayer(quint32 seed, bool anyByte) : state(seed * 2654435761u + 1u), anyByte(anyByte) {}

    // Appends this update's codes to the board's input queue.
    void queueInput();

private:
    quint32 next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }

    quint32 state;
    bool anyByte;
};

#endif
