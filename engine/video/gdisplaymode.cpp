#include "engine/video/gdisplaymode.h"

#include "engine/video/gxrandrdisplay.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

GDisplay::~GDisplay() = default;

QRect GDisplay::desktopGeometry()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QRect();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

namespace {

// Where the platform offers no mode switching: no modes, so full screen falls back to a window.
class NoDisplay : public GDisplay
{
public:
    QVector<ListedMode> modes() override { return {}; }
    void switchTo(const PlatformMode &) override {}
    void restoreDesktop() override {}
};

GDisplay *installedLayer = nullptr;

std::unique_ptr<GDisplay> makeDefaultLayer()
{
    // Only an X11 session has RandR; the offscreen and minimal platforms switch nothing.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (std::unique_ptr<GDisplay> randr = GXRandrDisplay::open())
            return randr;
    }
    return std::unique_ptr<GDisplay>(new NoDisplay);
}

} // namespace

GDisplay *displayLayer()
{
    if (installedLayer)
        return installedLayer;
    // Lives until the process ends: its destructor is the last chance to hand the desktop
    // mode back, whichever way the program leaves.
    static std::unique_ptr<GDisplay> defaultLayer = makeDefaultLayer();
    return defaultLayer.get();
}

GDisplay *setDisplayLayer(GDisplay *layer)
{
    GDisplay *previous = installedLayer;
    installedLayer = layer;
    return previous;
}

DisplayModeTable buildDisplayModeTable(const QVector<ListedMode> &listed)
{
    DisplayModeTable table;
    for (const ListedMode &m : listed) {
        // A size is known as soon as any mode of it is listed, whatever its depth.
        DisplayModeSet &set = table[displayModeKey(m.width, m.height)];
        int depthIndex;
        if (m.bitsPerPixel == 16)
            depthIndex = 0;
        else if (m.bitsPerPixel == 32)
            depthIndex = 1;
        else
            continue;
        QHash<int, DisplayMode> &byFrequency = set.depths[depthIndex];
        if (byFrequency.contains(m.frequency))
            continue;
        DisplayMode mode;
        mode.width = m.width;
        mode.height = m.height;
        mode.depthIndex = depthIndex;
        mode.frequency = m.frequency;
        mode.platform = m.platform;
        byFrequency.insert(m.frequency, mode);
    }
    return table;
}

DisplayModeTable readDisplayModes()
{
    return buildDisplayModeTable(displayLayer()->modes());
}

const DisplayMode *findDisplayMode(const DisplayModeTable &table, int width, int height,
                                   int depthIndex, int frequency)
{
    if (depthIndex < 0 || depthIndex > 1)
        return nullptr;
    const auto set = table.constFind(displayModeKey(width, height));
    if (set == table.constEnd())
        return nullptr;
    const QHash<int, DisplayMode> &byFrequency = set->depths[depthIndex];
    if (byFrequency.isEmpty())
        return nullptr;
    int wanted = frequency;
    if (wanted == -1) {
        wanted = 0;
        for (auto it = byFrequency.constBegin(); it != byFrequency.constEnd(); ++it)
            wanted = qMax(wanted, it.key());
    }
    const auto mode = byFrequency.constFind(wanted);
    return mode == byFrequency.constEnd() ? nullptr : &mode.value();
}
