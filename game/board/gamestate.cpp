/*
 * Defines the globals through which the board rules and their readers share one game, with the
 * values they hold before any game is set up.
 */
#include "game/board/gamestate.h"

int gameMode = ArcadeMode;
int puzzleIndex = 0;
int currentTheme = 0;
quint32 randomSeed = 0;

int stepCount = 0;
int gameTime = 0;
int afterEndTime = 0;

int gameLevel = 1;
int gameScore = 0;
int shownScore = 0;
int livesLeft = 0;
int ballsExploded = 0;
int levelGoal = 0;
int previousGoal = 0;
float progressValue = 0.0f;
int raceClock = 0;
int raceGoal = 0;
int shownRaceClock = 0;
int bonusPool = 0;
int bonusTotal = 0;
int comboCount = 0;
int comboTimer = 0;
int combosTotal = 0;
int stepInterval = 1000;
int stepDelay = 0;
float serpentSpeed = 0.0f;
float speedTarget = 0.0f;
float serpentOffset = 0.0f;
// Coded as in neighbourCell(): 1 is x - 1, 2 is x + 1, 4 is y - 1, 8 is y + 1.
int steerDirection = 0;
float headAngle = 0.0f;
bool turnKeyHeld = false;
bool onlyMoversMove = false;
int crashPause = 0;
int serpentHead = 0;
int serpentTail = 0;
int serpentLength = 0;

// Map::stop() empties these four.
std::vector<ExplodingBall> explodingBalls;
std::vector<Splinter> splinters;
std::vector<HudMessage> hudMessages;
std::vector<ShockRing> shockRings;
