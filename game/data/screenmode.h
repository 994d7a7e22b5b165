#ifndef BRIMVALE_SCREENMODE_H
#define BRIMVALE_SCREENMODE_H

extern int videoWidth, videoHeight;       // the resolution last requested

// Screen modes 1 to 3; any other mode leaves width and height as they were.
void resolutionForMode(int mode, int &width, int &height);

// Requests the video mode of the settings: full screen at the resolution of screenMode,
// or a 640 x 480 window. GMod::restartVideo or the module start applies it.
void applyScreenMode();

#endif
