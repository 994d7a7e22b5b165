#ifndef BRIMVALE_GAMESTATE_H
#define BRIMVALE_GAMESTATE_H

// The plain game-state variables: one game at a time, read by the play screen, the
// drawing, the end dialogs and the score tables, changed by the board rules.

#include "game/board/mapeffects.h"

#include <vector>
#include <QtGlobal>

enum GameMode { ArcadeMode = 0, RaceMode = 1, PuzzleMode = 2 };

constexpr int stepMs = 10;         // game time per board update
constexpr int ballGrowMs = 2000;   // how long a new ball grows before it lies on the board
constexpr float cellSize = 212.5f; // board units per cell

// Set by whoever starts the game, before Map::start.
extern int gameMode;
extern int puzzleIndex;
extern int currentTheme;
extern quint32 randomSeed; // the whole state of the board's generator

// Counted by the play screen's step loop; Map::start resets them.
extern int stepCount;
extern int gameTime;
// The time the effects have run on since the game's clock stopped at its end, kept below the
// longest period of the drawing (2 s): the drawing's clock is gameTime plus this.
extern int afterEndTime;
constexpr int effectPeriodMs = 2000;

extern int gameLevel;
extern int gameScore;
extern int shownScore;
extern int livesLeft;
extern int ballsExploded;
extern int levelGoal;
extern int previousGoal;
extern float progressValue;
extern int raceClock;
extern int raceGoal;
extern int shownRaceClock;
extern int bonusPool;
extern int bonusTotal;
extern int comboCount;
extern int comboTimer;
extern int combosTotal;
extern int stepInterval;
extern int stepDelay;
extern float serpentSpeed;
extern float speedTarget;
extern float serpentOffset;
extern int steerDirection;
extern float headAngle;
extern bool turnKeyHeld;
extern bool onlyMoversMove;
extern int crashPause;
extern int serpentHead;
extern int serpentTail;
extern int serpentLength;

// Effect records; new ones go to the end.
extern std::vector<ExplodingBall> explodingBalls;
extern std::vector<Splinter> splinters;
extern std::vector<HudMessage> hudMessages;
extern std::vector<ShockRing> shockRings;

#endif
