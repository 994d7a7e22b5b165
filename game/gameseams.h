#ifndef GAMESEAMS_H
#define GAMESEAMS_H

// SEAM: names the game module needs from parts of the game that are not merged yet (the
// asset loader, the widget style, the play screen, the splash and the main menu). Each one is
// declared here and, until its owner lands, given a stand-in in gameseams.cpp. Connecting an
// owner means: include its header instead, delete the matching stand-in, and for the style
// replace the glow accessors by gameStyle's fields.

#include "gfont.h"
#include "gsound.h"
#include "gsoundbuffer.h"
#include "gtexture.h"

#include <QHash>
#include <QElapsedTimer>

class GStyle;
class GWidget;

// Asset loader (game/assets.h)
extern GSoundBuffer buttonClickSound;
extern GSoundBuffer buttonFocusSound;
extern GSound timeWarningSound;
extern GTexture arrowTexture;
void loadAssets();
GFont buildFont();

// Widget style (screens/gamestyle.h): the style object and its glow state.
GStyle *newGameStyle();
QHash<GWidget *, int> &seamGlowTable();   // gameStyle->glowTable
QElapsedTimer &seamGlowClock();                   // gameStyle->glowClock
int &seamGlowTimerId();                   // gameStyle->glowTimerId
float seamGlow(GWidget *widget);          // GameStyle::glow(widget)

// Play screen (game/gamewindow.h): pause the game when it runs (clock on, board result 0).
void seamPauseRunningGame();

// Screens: the splash sequence (SplashWidget) and the main menu (MainWindow,
// MainWindow::checkPerfomance).
void seamStartSplash();
void seamShowMainMenu();

#endif
