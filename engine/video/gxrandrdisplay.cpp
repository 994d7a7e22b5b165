/*
 * Lists the modes of one RandR output and moves its CRTC between them over a private X connection.
 * modes() hands out the ids that switchTo() takes back; the first switchTo() records the CRTC, the
 * screen size and the desktop rectangle, and restoreDesktop() puts the first two back. These three
 * methods run their requests under an ErrorTrap, so a refused one is counted instead of ending the
 * process.
 */
#include "engine/video/gxrandrdisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

// A global, because an Xlib error handler gets no user pointer. Each trap zeroes it, so two traps
// must not overlap.
int trappedErrors = 0;

int countError(Display *, XErrorEvent *)
{
    ++trappedErrors;
    return 0;
}

// Xlib's default error handler ends the process; a refused mode must not.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display *dpy)
        : m_dpy(dpy)
    {
        // X errors arrive late: this sync delivers those of earlier requests to the old handler
        // before counting starts.
        XSync(m_dpy, False);
        trappedErrors = 0;
        m_previous = XSetErrorHandler(countError);
    }
    ~ErrorTrap()
    {
        // Errors of requests made inside the trap must arrive while countError is still installed.
        XSync(m_dpy, False);
        XSetErrorHandler(m_previous);
    }
    // Syncs first, so the answer covers requests still queued; the count runs over the trap's
    // whole life.
    bool failed()
    {
        XSync(m_dpy, False);
        return trappedErrors > 0;
    }

private:
    Display *m_dpy;
    XErrorHandler m_previous;
};

// Frees the Xlib structure on every return path; a null from a failed request is accepted.
struct Resources
{
    explicit Resources(XRRScreenResources *r) : res(r) {}
    ~Resources() { if (res) XRRFreeScreenResources(res); }
    XRRScreenResources *res;
};

struct OutputInfo
{
    explicit OutputInfo(XRROutputInfo *i) : info(i) {}
    ~OutputInfo() { if (info) XRRFreeOutputInfo(info); }
    XRROutputInfo *info;
};

struct CrtcInfo
{
    explicit CrtcInfo(XRRCrtcInfo *i) : info(i) {}
    ~CrtcInfo() { if (info) XRRFreeCrtcInfo(info); }
    XRRCrtcInfo *info;
};

// Rotation is a bit mask that can also carry reflection bits, so the bits are tested rather than
// compared.
bool sideways(Rotation rotation)
{
    return rotation & (RR_Rotate_90 | RR_Rotate_270);
}

// Pixel clock divided by pixels per frame, rounded to whole Hz: 148500000 / (2200 * 1125) gives
// 60. Double scan draws each line twice; an interlaced field has half the lines.
int refreshRate(const XRRModeInfo &m)
{
    // Avoids a division by zero; a mode without timings is listed at 0 Hz.
    if (!m.hTotal || !m.vTotal)
        return 0;
    double lines = m.vTotal;
    if (m.modeFlags & RR_DoubleScan)
        lines *= 2;
    if (m.modeFlags & RR_Interlace)
        lines /= 2;
    return int(double(m.dotClock) / (double(m.hTotal) * lines) + 0.5);
}

} // namespace

struct GXRandrDisplay::Private
{
    Display *dpy = nullptr;
    Window root = 0;
    int bitsPerPixel = 0;

    // The desktop as found before the first switch.
    bool switched = false;
    RRCrtc crtc = 0;
    RRMode mode = 0;
    int x = 0, y = 0;
    Rotation rotation = RR_Rotate_0;
    // Setting a CRTC replaces its whole output list, so all of them are kept, clones included.
    QVector<RROutput> outputs;
    bool screenEnlarged = false;
    int screenWidth = 0, screenHeight = 0, screenWidthMM = 0, screenHeightMM = 0;
    // Outlives the switch: restoreDesktop() leaves it set, and desktopGeometry() clears it.
    QRect desktop;

    // The primary output, else the first connected one that shows something.
    RROutput primaryOutput(XRRScreenResources *res, RRCrtc *crtcOut) const
    {
        const RROutput primary = XRRGetOutputPrimary(dpy, root);
        // Used when the primary is unset, disconnected or dark; both results stay 0 if no output
        // shows anything.
        RROutput fallback = 0;
        RRCrtc fallbackCrtc = 0;
        for (int i = 0; i < res->noutput; ++i) {
            OutputInfo out(XRRGetOutputInfo(dpy, res, res->outputs[i]));
            if (!out.info || out.info->connection != RR_Connected || !out.info->crtc)
                continue;
            if (res->outputs[i] == primary) {
                *crtcOut = out.info->crtc;
                return primary;
            }
            if (!fallback) {
                fallback = res->outputs[i];
                fallbackCrtc = out.info->crtc;
            }
        }
        *crtcOut = fallbackCrtc;
        return fallback;
    }

    QVector<ListedMode> listModes(XRRScreenResources *res) const
    {
        QVector<ListedMode> listed;
        RRCrtc crtcId = 0;
        const RROutput output = primaryOutput(res, &crtcId);
        if (!output)
            return listed;
        OutputInfo out(XRRGetOutputInfo(dpy, res, output));
        CrtcInfo crtcInfo(XRRGetCrtcInfo(dpy, res, crtcId));
        if (!out.info || !crtcInfo.info)
            return listed;
        const bool turned = sideways(crtcInfo.info->rotation);
        // The output holds only mode ids, whose details are in the resource table. The output's
        // order is kept because buildDisplayModeTable() takes the first of equal entries: 59.94
        // and 60 Hz both round to 60.
        for (int i = 0; i < out.info->nmode; ++i) {
            for (int j = 0; j < res->nmode; ++j) {
                const XRRModeInfo &m = res->modes[j];
                if (m.id != out.info->modes[i])
                    continue;
                ListedMode l;
                // The size the screen shows, which a turned monitor swaps.
                l.width = int(turned ? m.height : m.width);
                l.height = int(turned ? m.width : m.height);
                l.bitsPerPixel = bitsPerPixel;
                l.frequency = refreshRate(m);
                l.platform.output = output;
                l.platform.crtc = crtcId;
                l.platform.mode = m.id;
                listed.append(l);
                break;
            }
        }
        return listed;
    }

    void setScreenSize(int w, int h, int mmW, int mmH)
    {
        XRRSetScreenSize(dpy, root, w, h, mmW, mmH);
    }
};

std::unique_ptr<GDisplay> GXRandrDisplay::open(const char *displayName)
{
    Display *dpy = XOpenDisplay(displayName);
    if (!dpy)
        return nullptr;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy, &eventBase, &errorBase) || !XRRQueryVersion(dpy, &major, &minor)
        || major < 1 || (major == 1 && minor < 2)) {
        // No object owns the connection yet, so it is closed by hand.
        XCloseDisplay(dpy);
        return nullptr;
    }
    auto *d = new Private;
    d->dpy = dpy;
    d->root = DefaultRootWindow(dpy);
    // X11 modes carry no depth: every mode runs at the root window's.
    const int depth = DefaultDepth(dpy, DefaultScreen(dpy));
    // Depth 24 counts as 32 bits per pixel, the value the mode table files under index 1. Other
    // depths pass through unchanged.
    d->bitsPerPixel = depth == 24 || depth == 32 ? 32 : depth;
    return std::unique_ptr<GDisplay>(new GXRandrDisplay(d));
}

GXRandrDisplay::GXRandrDisplay(Private *p)
    : d(p)
{
}

GXRandrDisplay::~GXRandrDisplay()
{
    // The program must never end with the display switched.
    restoreDesktop();
    // Must follow the restore, whose requests use this connection.
    XCloseDisplay(d->dpy);
}

bool GXRandrDisplay::isSwitched() const
{
    return d->switched;
}

QVector<ListedMode> GXRandrDisplay::modes()
{
    ErrorTrap trap(d->dpy);
    QVector<ListedMode> listed;
    {
        // Reads the configuration the server already holds, which avoids the slow hardware probe
        // below.
        Resources current(XRRGetScreenResourcesCurrent(d->dpy, d->root));
        if (current.res)
            listed = d->listModes(current.res);
    }
    if (listed.isEmpty()) {
        // The server may not have probed its outputs yet.
        Resources probed(XRRGetScreenResources(d->dpy, d->root));
        if (probed.res)
            listed = d->listModes(probed.res);
    }
    // An error midway may have left the list partial, so none of it is used.
    if (trap.failed())
        listed.clear();
    return listed;
}

void GXRandrDisplay::switchTo(const PlatformMode &mode)
{
    // The saved state describes a single CRTC, so that one is handed back before another is
    // touched. This comes before the trap below because restoreDesktop() sets up its own.
    if (d->switched && mode.crtc != d->crtc)
        restoreDesktop();
    const QRect desktopBefore = d->switched ? d->desktop : GDisplay::desktopGeometry();

    ErrorTrap trap(d->dpy);
    Resources current(XRRGetScreenResourcesCurrent(d->dpy, d->root));
    if (!current.res)
        return;
    CrtcInfo crtcInfo(XRRGetCrtcInfo(d->dpy, current.res, mode.crtc));
    if (!crtcInfo.info || trap.failed())
        return;
    // The mode may have gone since it was listed; in that case nothing is changed.
    const XRRModeInfo *info = nullptr;
    for (int j = 0; j < current.res->nmode; ++j) {
        if (current.res->modes[j].id == mode.mode)
            info = &current.res->modes[j];
    }
    if (!info)
        return;

    // Only the first switch saves: on a second one the CRTC already runs the game's mode, which
    // must not be taken for the desktop's.
    if (!d->switched) {
        d->crtc = mode.crtc;
        d->mode = crtcInfo.info->mode;
        d->x = crtcInfo.info->x;
        d->y = crtcInfo.info->y;
        d->rotation = crtcInfo.info->rotation;
        d->outputs = QVector<RROutput>(crtcInfo.info->outputs,
                                       crtcInfo.info->outputs + crtcInfo.info->noutput);
        const int screen = DefaultScreen(d->dpy);
        d->screenWidth = DisplayWidth(d->dpy, screen);
        d->screenHeight = DisplayHeight(d->dpy, screen);
        d->screenWidthMM = DisplayWidthMM(d->dpy, screen);
        d->screenHeightMM = DisplayHeightMM(d->dpy, screen);
        d->screenEnlarged = false;
        d->desktop = desktopBefore;
    }

    // The CRTC keeps its rotation, so a 1920 x 1080 mode on a turned monitor covers 1080 x 1920.
    const bool turned = sideways(d->rotation);
    const int w = int(turned ? info->height : info->width);
    const int h = int(turned ? info->width : info->height);
    // A mode larger than the screen needs a larger screen first; a smaller one simply shows
    // the top-left part of it, and the server keeps the pointer inside the CRTC.
    const int needW = qMax(d->screenWidth, d->x + w);
    const int needH = qMax(d->screenHeight, d->y + h);
    if (needW > d->screenWidth || needH > d->screenHeight) {
        int minW, minH, maxW, maxH;
        if (!XRRGetScreenSizeRange(d->dpy, d->root, &minW, &minH, &maxW, &maxH)
            || needW > maxW || needH > maxH)
            return;
        // Scales the physical size along to keep the dots per inch: 508 mm at 1920 wide becomes
        // 677 mm at 2560.
        const int mmW = d->screenWidth ? d->screenWidthMM * needW / d->screenWidth : 0;
        const int mmH = d->screenHeight ? d->screenHeightMM * needH / d->screenHeight : 0;
        d->setScreenSize(needW, needH, mmW, mmH);
        d->screenEnlarged = true;
    }
    // A refused mode goes unreported: the window goes full screen on whatever mode stays.
    XRRSetCrtcConfig(d->dpy, current.res, mode.crtc, CurrentTime, d->x, d->y, mode.mode,
                     d->rotation, crtcInfo.info->outputs, crtcInfo.info->noutput);
    trap.failed();
    // Even a refused change may have enlarged the screen: there is something to hand back.
    d->switched = true;
}

void GXRandrDisplay::restoreDesktop()
{
    if (!d->switched)
        return;
    ErrorTrap trap(d->dpy);
    Resources current(XRRGetScreenResourcesCurrent(d->dpy, d->root));
    if (current.res) {
        XRRSetCrtcConfig(d->dpy, current.res, d->crtc, CurrentTime, d->x, d->y, d->mode,
                         d->rotation, d->outputs.data(), d->outputs.size());
    }
    // The CRTC fits the old screen again, so the screen can shrink back.
    if (d->screenEnlarged)
        d->setScreenSize(d->screenWidth, d->screenHeight, d->screenWidthMM, d->screenHeightMM);
    d->screenEnlarged = false;
    // Cleared even if the server refused, so a further call does nothing until the next switch.
    d->switched = false;
}

// A null saved rectangle means no switch is pending and the toolkit's answer holds. After a
// restore the saved one is returned until the toolkit reports the same rectangle, which ends the
// substitution.
QRect GXRandrDisplay::desktopGeometry()
{
    const QRect reported = GDisplay::desktopGeometry();
    if (d->desktop.isNull())
        return reported;
    if (!d->switched && reported == d->desktop) {
        d->desktop = QRect();   // caught up
        return reported;
    }
    return d->desktop;
}

// Opens a throwaway connection using only Xlib and the environment, so it needs no
// QGuiApplication.
QString x11DisplayProblem()
{
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    Display *dpy = XOpenDisplay(name.constData());
    if (!dpy)
        return QStringLiteral("cannot connect to display ") + QString::fromLocal8Bit(name);
    XCloseDisplay(dpy);
    return QString();
}
