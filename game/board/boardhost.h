#ifndef BRIMVALE_BOARDHOST_H
#define BRIMVALE_BOARDHOST_H

// What the board rules ask of the game around them. The rules know nothing of OpenAL,
// textures or files: the game module hands the board one host that plays its sounds
// and loads the HUD background; tests and headless replays run on the silent default.
// The replay file is no business of the board: starting and leaving a game own it.

enum class BoardSound {
    Move,       // a turn is accepted
    Slowdown,   // Race: the serpent falls back to its base speed
    StoneHit,   // a ball eaten, or a gap in the serpent closed
    Chpok,      // a growing ball smashed
    Combo,      // a line while a combo runs
    Explosion,  // an explosion without spiked balls
    Explosion2, // an explosion with a spiked ball
    Pamm,       // a level-up, or a cleared puzzle
    Hlop0,      // a big splinter flies off (three variants)
    Hlop1,
    Hlop2,
    Loose       // the last life is lost
};

enum class BoardLoop {
    Rolling,    // Race: the serpent on its way
    TimeWarning // Race: the clock is running low
};

class BoardHost
{
public:
    virtual ~BoardHost();

    // Gain of the effect sounds, 0 to 1; the board scales its sounds by it.
    virtual float soundVolume() const;
    // One-shot sound at the given gain.
    virtual void playSound(BoardSound sound, float gain);
    // Starts a loop, or lets a playing one go on. Gain < 0 keeps the loop's own gain.
    virtual void playLoop(BoardLoop loop, float gain);
    virtual void pauseLoop(BoardLoop loop);
    virtual void stopLoop(BoardLoop loop);
    // A game in this theme starts: load its HUD background unless it is loaded already.
    virtual void loadHudBackground(int theme);
};

#endif
