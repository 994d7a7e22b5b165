#ifndef GDISPLAYMODE_H
#define GDISPLAYMODE_H

#include <QHash>

// One full-screen mode of the primary display.
struct DisplayMode
{
    int width = 0;
    int height = 0;
    int depthIndex = 1;    // 0 = 16 bits per pixel, 1 = 32
    int frequency = 0;     // Hz, as the display reports it
};

// The modes of one screen size, per depth index, keyed by frequency.
struct DisplayModeSet
{
    QHash<int, DisplayMode> depths[2];
};

// Key of a screen size in the display-mode table: width in the upper 16 bits, height below.
inline int displayModeKey(int width, int height)
{
    return int((unsigned(width) & 0xFFFFu) << 16 | (unsigned(height) & 0xFFFFu));
}

typedef QHash<int, DisplayModeSet> DisplayModeTable;

// Reads the primary display's modes. Switching the display is not built yet: the table stays
// empty, and every full-screen request falls back to a window.
DisplayModeTable readDisplayModes();

#endif
