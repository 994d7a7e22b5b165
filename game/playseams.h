#ifndef BRIMVALE_PLAYSEAMS_H
#define BRIMVALE_PLAYSEAMS_H

// SEAM: what the play screen and the game start need from screens and modules that are
// not in this tree yet. The declarations carry the real names; playseams.cpp holds
// stand-ins that keep the game playable headless. When the game module (settings, score
// tables, music), the asset loader, the board drawing and the screens arrive, include
// their headers instead and delete playseams.cpp.

#include "gsound.h"
#include "gsoundbuffer.h"
#include "gtexture.h"

#include <QVector>

class GameWindow;

// Settings (game module).
extern float soundVolume;
extern QVector<int> modeThemes;
extern int maxPuzzle;
extern int arcadeHelp;
extern int raceHelp;
extern int puzzleHelp;
void saveMaxPuzzle();

// Score tables (game module).
int scorePosition(int mode, int level, int score, int time);

// Music (game module).
void playTheme(int theme);

// Assets (asset loader).
extern GSoundBuffer chpokSound, comboSound, explosionSound, explosion2Sound, looseSound,
    stoneHitSound, moveSound, pammSound, slowdownSound;
extern QVector<GSoundBuffer> hlopSounds;
extern GSound timeWarningSound, rollingSound;
extern QVector<GTexture> hudTextures;

// Board and HUD drawing (asset loader branch): one frame of the play screen.
void paintGameScreen(GameWindow *window);

// Screens. Each opens its screen, creating it on first use.
void showMainMenu();                 // mainWindow->show()
void showEndWindow();                // EndWindow::exec()
void showEndPuzzleWindow();          // EndPuzzleWindow::exec()
void showPauseOverlay();             // PauseOverlay::exec(); it calls gameWindow->con() style resume
// HelpWindow::showFor(mode, true); false when no help window could be shown, so the game
// starts at once. The help window calls gameWindow->resume() when it closes.
bool showHelpBeforeGame(int mode);
void showGameSettings();             // SettingsWindow::showFor(false); reopens the pause menu
// The pause menu's text buttons (newTextButton of the game module).
class GButton;
class GWidget;
GButton *newTextButton(const QString &text, GWidget *parent);

#endif
