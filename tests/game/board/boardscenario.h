#ifndef BRIMVALE_TESTS_BOARDSCENARIO_H
#define BRIMVALE_TESTS_BOARDSCENARIO_H

// Lays out boards for the rule tests with the real pool operations, and checks the
// board's invariants after any update.

#include "game/board/boardhost.h"
#include "game/board/map.h"

#include <QList>
#include <QPair>
#include <functional>
#include <string>
#include <vector>

// Records what the rules ask of the game, in order.
class RecordingHost : public BoardHost
{
public:
    float soundVolume() const override { return volume; }
    void playSound(BoardSound sound, float gain) override { sounds.push_back({sound, gain}); }
    void playLoop(BoardLoop loop, float) override { loopEvents.push_back({loop, 'p'}); }
    void pauseLoop(BoardLoop loop) override { loopEvents.push_back({loop, 'a'}); }
    void stopLoop(BoardLoop loop) override { loopEvents.push_back({loop, 's'}); }
    void loadHudBackground(int theme) override { hudLoads.push_back(theme); }

    int count(BoardSound sound) const;
    // The last thing done to a loop: 'p' play, 'a' pause, 's' stop, 0 nothing.
    char lastLoopEvent(BoardLoop loop) const;

    float volume = 1.0f;
    std::vector<std::pair<BoardSound, float>> sounds;
    std::vector<std::pair<BoardLoop, char>> loopEvents;
    std::vector<int> hudLoads;
};

// Installs a recording host on gameMap for its lifetime.
class HostGuard
{
public:
    HostGuard() { gameMap.setHost(&host); }
    ~HostGuard() { gameMap.setHost(nullptr); }
    RecordingHost host;
};

// A fresh game in `mode` from `seed`.
void startGame(int mode, quint32 seed = 1);

// A fresh Arcade, Race or Puzzle board that holds nothing but the tail ball at (x, y)
// heading `direction`, with no ball queued to appear and the start wait over.
void startBare(int mode, int x, int y, int direction);

// Grows the serpent from its head: for each (direction, colour) a ball is laid on the
// cell next to the head and eaten, as if the head had run into it.
void growSerpent(const QList<QPair<int, int>> &segments);

// Walls between (x, y) and its neighbour in `direction`.
void addWall(int x, int y, int direction);

// A ball of `colour` growing on (x, y), `timer` ms from being laid; its cell is taken.
void addGrowingBall(int x, int y, int colour, int timer);

// Runs updates until the serpent's next movement step has happened (serpentOffset
// jumps to 1) or `limit` updates have passed; returns the updates run, -1 at the end of
// the game or at the limit.
int runUntilMove(int limit = 1000);

// Runs `count` updates; false when an update reported the end of the game.
bool runUpdates(int count);

// Raises a fresh Race game to `level` through its scoring, each level by just enough exploded
// balls to fill the clock; `atLevel` runs after every level-up.
void climbRaceLevels(int level, const std::function<void()> &atLevel = {});

// Pool counts, board and free lists, cells against objects, the free-cell count,
// the serpent chain and the black tail. Empty when everything holds.
std::string boardInvariantError();

// Cells of the serpent from the head to the tail, as "x,y" pairs.
std::vector<std::pair<int, int>> serpentCells();

#endif
