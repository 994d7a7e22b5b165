#ifndef ASSETSTANDIN_H
#define ASSETSTANDIN_H

#include "gfont.h"

// SEAM(loader): the asset loader (game/assets.cpp) defines the frame and arrow textures, cuts
// them from ":/elements.jpg" and builds the game font. Until it lands, assetstandin.cpp
// defines those nine globals for the style tests and cuts them the loader's way; once it is
// there, delete assetstandin.* and call loadAssets() and buildFont() instead.

// The nine pieces of ":/elements.jpg", alpha from brightness, smooth, blend mode 2.
void cutElementsAtlas();
// The game font from ":/oz.jpg".
GFont standInFont();

#endif
