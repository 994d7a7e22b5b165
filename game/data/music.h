#ifndef BRIMVALE_MUSIC_H
#define BRIMVALE_MUSIC_H

#include "engine/sound/gsound.h"

#include <QString>

extern GSound musicSound;
extern int currentMusic;                  // -2 nothing yet, -1 menu music, 0 to 3 a theme

// Starts the music of a theme (-1 the menu); the theme already playing goes on undisturbed.
void playTheme(int theme);
QString themeMusicFile(int theme);

void setMusicVolume(float v);
void setSoundVolume(float v);

#endif
