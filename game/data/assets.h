#ifndef BRIMVALE_ASSETS_H
#define BRIMVALE_ASSETS_H

// Every picture and sound of the game as program-lifetime globals, made once from the
// compiled-in ":/" tree while the view's OpenGL context is current. A resource that cannot
// be read leaves its global empty (the null texture, an empty buffer or sound): drawing
// or playing it then does nothing, and the game runs on without it.

#include "engine/graphics/gfont.h"
#include "engine/graphics/gimage.h"
#include "engine/sound/gsound.h"
#include "engine/sound/gsoundbuffer.h"
#include "engine/graphics/gtexture.h"

#include <QImage>
#include <QString>
#include <QVector>

// The frames of one sheet, and sheets by ball colour (index 1 black .. 6 yellow).
typedef QVector<GTexture> TextureFrames;
typedef QVector<TextureFrames> SheetsByColour;

// Pieces of the elements atlas: the dialog frame and the arrow.
extern GTexture frameTopLeftTexture, frameTopTexture, frameTopRightTexture;
extern GTexture frameLeftTexture, frameRightTexture;
extern GTexture frameBottomLeftTexture, frameBottomTexture, frameBottomRightTexture;
extern GTexture arrowTexture; // cursor, scroll-bar arrow and the serpent's head arrow

extern GTexture buttonArcadeTexture, buttonPuzzleTexture, buttonRaceTexture;
extern GTexture buttonOptionsTexture, buttonScoreTexture, buttonQuitTexture;
extern GTexture buttonBackTexture, buttonPlayTexture, buttonTriangleTexture;
extern GTexture buttonArcadeScoreTexture, buttonRaceScoreTexture, buttonMainMenuTexture;
extern GTexture buttonRestartTexture, buttonRestartGreyTexture;

extern SheetsByColour ballSheets;        // 7 entries, colours 1 to 6 filled; 64 frames each
extern SheetsByColour spikedBallSheets;  // 7 entries, colours 2 to 6 filled; 64 frames each
extern GTexture ballShadowTexture;
extern TextureFrames spikedShadowFrames; // 64; frames 32 to 63 repeat 0 to 31
extern QVector<TextureFrames> splinterShadowSheets;   // by splinter kind 0 to 3; 32 frames
extern QVector<SheetsByColour> splinterSheets;        // by kind, then colour 2 to 6; 32 frames
extern GTexture ballLightTexture, ballDarkTexture;
extern TextureFrames blowFrames;         // 24 frames of the explosion flash
extern GTexture progressMaskTexture;
extern GTexture wallTexture;
extern GTexture glowTexture;
extern GTexture shockTexture;
extern TextureFrames hudTextures;        // by theme 0 to 3, loaded when a game first needs one

extern GSoundBuffer buttonClickSound, buttonFocusSound, chpokSound, comboSound;
extern GSoundBuffer explosionSound, explosion2Sound, looseSound, stoneHitSound;
extern GSoundBuffer moveSound, pammSound, slowdownSound;
extern QVector<GSoundBuffer> hlopSounds; // 3 variants
extern GSound timeWarningSound, rollingSound; // preloaded and looping

// Starts decoding every picture and sound loadAssets reads, and the start's toolkit splash
// and logo, on worker threads, so that the first frame need not wait for them; doing it again
// does nothing.
void startDecodingAssets();
// The picture as GImage(fileName) gives it: the one decoded ahead when there is one (waiting
// for it while it is being decoded), else decoded now.
GImage decodedPicture(const QString &fileName);
// Forgets what was decoded ahead, once the workers have finished (the module ends before it
// loaded its assets).
void dropDecodedAssets();
// Fills every global above except hudTextures: with what was decoded ahead, waiting for what
// is still being decoded, and decoding on worker threads first when nothing was started.
void loadAssets();
// The game font cut from ":/oz.jpg".
GFont buildFont();
// A white radial glow, premultiplied, brightest at pixel (size / 2, size / 2).
QImage makeGlowImage(int size, float k);
// The colour's entry of ballSheets, its alpha from the 64 x 64 mask tiled over the sheet.
void loadSpriteSheet(int colour, const QImage &mask, const QString &fileName);
// The colour's entry of spikedBallSheets, its alpha from the grey mask walked in memory order.
void loadSpikedSheet(int colour, const QImage &mask, const QString &fileName);
// Loads ":/hud<theme>.jpg" into hudTextures unless it is there already; themes outside
// 0 to 3 are ignored.
void loadHudTexture(int theme);

#endif
