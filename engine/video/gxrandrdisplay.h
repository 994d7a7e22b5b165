#ifndef GXRANDRDISPLAY_H
#define GXRANDRDISPLAY_H

#include "engine/video/gdisplaymode.h"

#include <QString>

#include <memory>

// Display modes of an X11 session through RandR 1.2: the primary output's modes, switched by
// setting its CRTC to another mode and handed back by restoring the CRTC as it was found.
//
// It talks to the X server over a connection of its own, so it stays usable after the toolkit
// has let go of its own connection, and X errors (a mode the server refuses) are trapped
// rather than ending the program.
class GXRandrDisplay : public GDisplay
{
public:
    // Null when no X server can be reached or it lacks RandR 1.2.
    static std::unique_ptr<GDisplay> open(const char *displayName = nullptr);
    ~GXRandrDisplay() override;

    QVector<ListedMode> modes() override;
    void switchTo(const PlatformMode &mode) override;
    void restoreDesktop() override;
    // While switched, and until the toolkit has caught up with a restore, the toolkit's own
    // desktop size lags behind: the desktop as it was before the first switch stands in.
    QRect desktopGeometry() override;

    bool isSwitched() const;

private:
    struct Private;
    explicit GXRandrDisplay(Private *d);
    std::unique_ptr<Private> d;
};

// Why no X server can be reached: "DISPLAY is not set", "cannot connect to display :9";
// empty when one answers.
QString x11DisplayProblem();

#endif
