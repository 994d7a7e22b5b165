#ifndef BRIMVALE_MAPEFFECTS_H
#define BRIMVALE_MAPEFFECTS_H

// The short-lived records the board leaves for the drawing: balls appearing, balls
// bursting, splinters, rising HUD texts and shock rings.

#include <QString>
#include <QtGlobal>

// A ball queued (negative timer: minus the delay left) or growing on a claimed cell.
// Only the timer is set while it is queued; the rest is filled in when it starts.
struct AppearingBall
{
    qint32 x = 0;
    qint32 y = 0;
    qint32 colour = 0;
    qint32 timer = 0;
    bool spiked = false;
    float rollAngle = 0.0f;
    float heading = 0.0f;
};

// A ball in the middle of its explosion. A hidden record is what a smashed growing
// ball leaves: it shows nothing and only its cell and timer are set.
struct ExplodingBall
{
    qint32 x = 0;
    qint32 y = 0;
    qint32 timer = 0;
    bool hidden = false;
    qint32 colour = 0;
    float rollAngle = 0.0f;
    float heading = 0.0f;
    bool spiked = false;
};

// A flying fragment, in board units (origin at the board's lower left, y up).
struct Splinter
{
    Splinter() = default;
    // Shape and velocity come from the cosmetic generator, never from the board's.
    Splinter(int x, int y, int timer, int colour, bool small);

    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float angle = 0.0f;
    float spin = 0.0f;
    qint32 kind = 0;
    qint32 timer = 0;
    qint32 colour = 0;
};

struct HudMessage
{
    QString text;
    qint32 age = 0;
};

struct ShockRing
{
    qint32 x = 0;
    qint32 y = 0;
    qint32 timer = 0;
};

// The generator behind everything that only changes the picture or the choice of a
// sound: 0 to 32767. It is kept apart from the board's generator so that splinters
// never shift the draws a replay depends on.
int cosmeticRandom();

#endif
