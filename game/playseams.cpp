// SEAM: stand-ins for what other parts of the game define (see playseams.h). Delete this
// file when the game module, the asset loader, the board drawing and the screens are in.

#include "playseams.h"

#include "gamewindow.h"
#include "gbutton.h"

#include <QTimer>

// Settings: the hard defaults, with no help shown before a game.
float soundVolume = 0.5f;
QVector<int> modeThemes{0, 3, 1};
int maxPuzzle = 0;
int arcadeHelp = 0;
int raceHelp = 0;
int puzzleHelp = 0;
void saveMaxPuzzle() {}

int scorePosition(int, int, int, int)
{
    return -1;
}

void playTheme(int) {}

GSoundBuffer chpokSound, comboSound, explosionSound, explosion2Sound, looseSound, stoneHitSound,
    moveSound, pammSound, slowdownSound;
QVector<GSoundBuffer> hlopSounds(3);
GSound timeWarningSound, rollingSound;
QVector<GTexture> hudTextures(4);

void paintGameScreen(GameWindow *) {}

void showMainMenu() {}
void showEndWindow() {}
void showEndPuzzleWindow() {}
void showPauseOverlay() {}
bool showHelpBeforeGame(int)
{
    return false;
}
void showGameSettings()
{
    // The settings dialog brings the pause menu back when it closes; without it, at once.
    if (gameWindow)
        QTimer::singleShot(0, gameWindow, SLOT(pauseGame()));
}

GButton *newTextButton(const QString &text, GWidget *parent)
{
    return new GButton(text, parent, 0);
}
