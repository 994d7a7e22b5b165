#ifndef BRIMVALE_STEPLOOP_H
#define BRIMVALE_STEPLOOP_H

// The fixed-step clock of the play screen, apart from any widget so that it runs headless:
// elapsed wall-clock time becomes whole steps of stepMs, and one step records (or plays
// back) the step's input codes and runs one board update. The pending time keeps its
// fraction: a slow replay speed makes every frame's share of a step small, and those
// shares must add up.

#include <QList>
#include <QtGlobal>

#include <functional>

constexpr int maxQueuedCodes = 255;
constexpr int longestFrameMs = 500;

// Speed bounds for replay playback. '+' and '-' multiply by 1.5 and 2/3; the bounds keep
// the scaled frame time far inside an int however often they are pressed.
constexpr float minReplaySpeed = 1.0f / 64.0f;
constexpr float maxReplaySpeed = 64.0f;

// The input code of an arrow key (Qt::Key_Left ...), pressed or released; 0 for other keys.
quint8 arrowKeyCode(int key, bool pressed);

// Appends a code to the board's input queue unless 255 are queued already.
bool queueInputCode(quint8 code);

class StepLoop
{
public:
    enum Outcome {
        Running,     // the step ran and the game goes on
        GameEnded,   // the board reported the end of the game in this step
        ReplayEnded, // the replay ran out of records in this step
        Over         // the replay ended in an earlier step: only its effects went on
    };

    // Resets the pending time and the speed for a new game or replay.
    void begin();
    // Forgets the pending time, as after help was shown before the game.
    void clearPending() { pendingMs = 0; }

    // Turns dt milliseconds of wall-clock time into steps, each run through `step`, which
    // returns false to end the loop at once; the pending time then keeps at most one step,
    // so that it never grows while every step is refused (a replay that has ended).
    // Returns the number of steps that returned true.
    int advance(qint64 dt, const std::function<bool()> &step);

    void faster();
    void slower();
    float speed() const { return replaySpeed; }
    double pending() const { return pendingMs; }

    // Whether the game still runs: the board has not reported its end and a replay still has
    // its file to read. After that only the effects go on behind the end dialog.
    static bool gameRunning();

    // One step: counts the game time while the game runs, records or reads back the step's
    // codes and runs the board's update.
    static Outcome runStep();

private:
    double pendingMs = 0.0;
    float replaySpeed = 1.0f;
};

#endif
