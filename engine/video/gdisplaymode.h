#ifndef GDISPLAYMODE_H
#define GDISPLAYMODE_H

#include <QHash>
#include <QRect>
#include <QVector>

// What the display layer needs to switch back to one mode: on X11 the RandR output, its CRTC
// and the RandR mode id (all XIDs). Zero everywhere means "no such mode".
struct PlatformMode
{
    unsigned long output = 0;
    unsigned long crtc = 0;
    unsigned long mode = 0;
};

// One full-screen mode of the primary display.
struct DisplayMode
{
    int width = 0;
    int height = 0;
    int depthIndex = 1;    // 0 = 16 bits per pixel, 1 = 32
    int frequency = 0;     // Hz, as the display reports it
    PlatformMode platform;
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

// A mode as the display lists it, before it is sorted into the table.
struct ListedMode
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int frequency = 0;
    PlatformMode platform;
};

// The platform's display-mode operations for the primary display. The engine holds one for the
// whole process (displayLayer()); tests put a recording fake in its place.
class GDisplay
{
public:
    virtual ~GDisplay();

    // Every mode of the primary display, in the order the platform lists them.
    virtual QVector<ListedMode> modes() = 0;
    // Switches the display temporarily; failures go unreported.
    virtual void switchTo(const PlatformMode &mode) = 0;
    // Returns to the desktop mode; does nothing when the display was never switched.
    virtual void restoreDesktop() = 0;
    // The desktop's geometry, used for centring the window; the toolkit's by default.
    virtual QRect desktopGeometry();
};

// The process-wide layer: RandR on an X11 session, else one that lists nothing.
GDisplay *displayLayer();
// Installs a layer (not owned) and returns the previous one; null brings the default back.
GDisplay *setDisplayLayer(GDisplay *layer);

// Sorts listed modes into the table: 16 bits per pixel to depth index 0, 32 to 1, others
// skipped; the first mode listed for a size, depth and frequency wins.
DisplayModeTable buildDisplayModeTable(const QVector<ListedMode> &listed);

// The table of the current layer's modes.
DisplayModeTable readDisplayModes();

// The mode to switch to for a full-screen request, or null when the table has none: frequency
// -1 takes the highest listed. Never adds entries to the table.
const DisplayMode *findDisplayMode(const DisplayModeTable &table, int width, int height,
                                   int depthIndex, int frequency);
// The mode found points into the table, so a table that ends with the call cannot be asked.
const DisplayMode *findDisplayMode(const DisplayModeTable &&table, int width, int height,
                                   int depthIndex, int frequency) = delete;

#endif
