#include "engine/console/gconsole.h"
#include "engine/video/gdisplaymode.h"
#include "engine/host/gmod.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "engine/video/gxrandrdisplay.h"
#include "tests/support/waitfor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>


namespace {

int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// The test X server, seen over a connection of the test's own. Xvfb has one output, named
// "screen"; the tests that switch modes insist on it, so a developer's own display is never
// switched by them.
class XServer
{
public:
    XServer() : dpy(XOpenDisplay(nullptr)) {}
    ~XServer()
    {
        if (dpy)
            XCloseDisplay(dpy);
    }

    Window root() const { return DefaultRootWindow(dpy); }

    bool isXvfb(RROutput *output = nullptr, RRCrtc *crtc = nullptr) const
    {
        XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root());
        bool xvfb = false;
        if (res && res->noutput == 1) {
            XRROutputInfo *info = XRRGetOutputInfo(dpy, res, res->outputs[0]);
            xvfb = info && QByteArray(info->name) == "screen";
            if (xvfb && output)
                *output = res->outputs[0];
            if (xvfb && crtc)
                *crtc = info->crtc;
            if (info)
                XRRFreeOutputInfo(info);
        }
        if (res)
            XRRFreeScreenResources(res);
        return xvfb;
    }

    QSize crtcSize() const
    {
        RRCrtc crtc = 0;
        if (!isXvfb(nullptr, &crtc))
            return QSize();
        XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root());
        XRRCrtcInfo *info = XRRGetCrtcInfo(dpy, res, crtc);
        const QSize size(int(info->width), int(info->height));
        XRRFreeCrtcInfo(info);
        XRRFreeScreenResources(res);
        return size;
    }

    // A mode of the given size added to Xvfb's output, as a monitor would offer it.
    RRMode addMode(int w, int h, const char *name)
    {
        RROutput output = 0;
        if (!isXvfb(&output))
            return 0;
        XRRModeInfo info = {};
        info.width = unsigned(w);
        info.height = unsigned(h);
        info.dotClock = 40000000;
        info.hTotal = 1056;
        info.vTotal = 628;   // 60.3 Hz
        info.name = const_cast<char *>(name);
        info.nameLength = unsigned(qstrlen(name));
        const RRMode mode = XRRCreateMode(dpy, root(), &info);
        XRRAddOutputMode(dpy, output, mode);
        XSync(dpy, False);
        return mode;
    }

    void removeMode(RRMode mode)
    {
        RROutput output = 0;
        if (!mode || !isXvfb(&output))
            return;
        XErrorHandler previous = XSetErrorHandler(ignoreXError);
        XRRDeleteOutputMode(dpy, output, mode);
        XRRDestroyMode(dpy, mode);
        XSync(dpy, False);
        XSetErrorHandler(previous);
    }

    // The window's place and size as the X server has them.
    QRect windowGeometry(WId id) const
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(dpy, Window(id), &attributes))
            return QRect();
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(dpy, Window(id), root(), 0, 0, &x, &y, &child);
        return QRect(x, y, attributes.width, attributes.height);
    }

    Display *dpy;
};

TEST(XRandrDisplay, ListsTheTestServersModesSanely)
{
    std::unique_ptr<GDisplay> layer = GXRandrDisplay::open();
    ASSERT_TRUE(layer) << "the test X server offers RandR 1.2";
    const QVector<ListedMode> modes = layer->modes();
    for (const ListedMode &m : modes) {
        EXPECT_GT(m.width, 0);
        EXPECT_LE(m.width, 32768);
        EXPECT_GT(m.height, 0);
        EXPECT_LE(m.height, 32768);
        EXPECT_EQ(m.bitsPerPixel, 32) << "a 24-bit root counts as 32 bits per pixel";
        EXPECT_GE(m.frequency, 0);
        EXPECT_LT(m.frequency, 1000);
        EXPECT_NE(m.platform.output, 0u);
        EXPECT_NE(m.platform.crtc, 0u);
        EXPECT_NE(m.platform.mode, 0u);
    }
    // The mode the desktop runs in is among them.
    const QSize desktop = QGuiApplication::primaryScreen()->size();
    const DisplayModeTable table = buildDisplayModeTable(modes);
    EXPECT_FALSE(table.value(displayModeKey(desktop.width(), desktop.height())).depths[1].isEmpty());
    EXPECT_EQ(layer->desktopGeometry(), QGuiApplication::primaryScreen()->virtualGeometry());
    // Never switched: handing back is nothing.
    layer->restoreDesktop();
    EXPECT_FALSE(static_cast<GXRandrDisplay *>(layer.get())->isSwitched());
}

TEST(XRandrDisplay, UnreachableServerGivesNoLayer)
{
    EXPECT_FALSE(GXRandrDisplay::open(":4711"));
}

class RealVideoTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        removeModule();
        delete currentScreen;
        server.removeMode(added);
    }
    void makeModule()
    {
        table = readDisplayModes();
        mod = new GMod;
        currentScreen->displayModes = &table;
    }
    // As the host removes a module.
    void removeModule()
    {
        delete mod;
        mod = nullptr;
        currentMod = nullptr;
    }
    void apply(int w, int h, bool fullscreen)
    {
        mod->setVideoMode(w, h, 1, -1);
        mod->setFullscreen(fullscreen);
        mod->restartVideo();
    }
    QRect placed(int w, int h) const
    {
        const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
        return QRect((desktop.width() - w) / 2, (desktop.height() - h) / 2, w, h);
    }

    XServer server;
    RRMode added = 0;
    DisplayModeTable table;
    GMod *mod = nullptr;
};

TEST_F(RealVideoTest, WindowedRequestPlacesTheWindowOnTheServer)
{
    makeModule();
    apply(640, 480, false);
    const WId id = mod->view()->winId();
    const QRect expected = placed(640, 480);
    waitFor([&] { return server.windowGeometry(id) == expected; });
    EXPECT_EQ(server.windowGeometry(id), expected);
}

TEST_F(RealVideoTest, FullscreenSwitchesTheServerAndTheWindowGoesBackToTheDesktopsCentre)
{
    const QSize desktop = server.crtcSize();
    ASSERT_TRUE(server.isXvfb()) << "mode switching is only tried on Xvfb";
    ASSERT_EQ(desktop, QGuiApplication::primaryScreen()->size());
    added = server.addMode(800, 600, "800x600brimvale");
    ASSERT_NE(added, 0u);
    makeModule();
    ASSERT_TRUE(findDisplayMode(table, 800, 600, 1, 60));

    apply(800, 600, true);
    EXPECT_EQ(server.crtcSize(), QSize(800, 600));
    EXPECT_TRUE(mod->view()->isFullScreen());
    EXPECT_EQ(currentScreen->currentFullscreen, 1);
    const WId id = mod->view()->winId();
    // Covers the new mode, with or without a window manager to fit it.
    waitFor([&] { return server.windowGeometry(id) == QRect(0, 0, 800, 600); });
    EXPECT_EQ(server.windowGeometry(id), QRect(0, 0, 800, 600));
    EXPECT_TRUE(mod->view()->isFullScreen());

    // The toolkit learns of the new size only later; the window still goes to the centre of
    // the desktop as it comes back.
    apply(640, 480, false);
    EXPECT_EQ(server.crtcSize(), desktop);
    const QRect expected((desktop.width() - 640) / 2, (desktop.height() - 480) / 2, 640, 480);
    waitFor([&] { return server.windowGeometry(id) == expected; });
    EXPECT_EQ(server.windowGeometry(id), expected);

    // Losing the focus in full screen hands the desktop back too, and removing the module
    // never leaves the display switched.
    apply(800, 600, true);
    EXPECT_EQ(server.crtcSize(), QSize(800, 600));
    currentScreen->viewFocusOut();
    EXPECT_EQ(server.crtcSize(), desktop);
    currentScreen->viewFocusIn();
    EXPECT_EQ(server.crtcSize(), QSize(800, 600));
    removeModule();
    EXPECT_EQ(server.crtcSize(), desktop);
}

TEST_F(RealVideoTest, LayerEndingWhileSwitchedHandsTheDesktopBack)
{
    const QSize desktop = server.crtcSize();
    ASSERT_TRUE(server.isXvfb()) << "mode switching is only tried on Xvfb";
    added = server.addMode(640, 480, "640x480brimvale");
    std::unique_ptr<GDisplay> layer = GXRandrDisplay::open();
    ASSERT_TRUE(layer);
    // The mode lives in the table: the table must outlive the switch.
    const DisplayModeTable modes = buildDisplayModeTable(layer->modes());
    const DisplayMode *mode = findDisplayMode(modes, 640, 480, 1, -1);
    ASSERT_TRUE(mode);
    layer->switchTo(mode->platform);
    EXPECT_EQ(server.crtcSize(), QSize(640, 480));
    layer.reset();
    EXPECT_EQ(server.crtcSize(), desktop);
}

} // namespace
