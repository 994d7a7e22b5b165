#ifndef FAKEDISPLAY_H
#define FAKEDISPLAY_H

#include "engine/video/gdisplaymode.h"

#include <QStringList>

// A display that lists the modes it is given and records switches and restores in a log,
// which the tests share with the window's state changes to see their order.
class FakeDisplay : public GDisplay
{
public:
    QVector<ListedMode> listed;
    QRect desktop{0, 0, 1024, 768};
    QStringList log;
    int switches = 0;
    int restores = 0;

    // Mode ids count from 1 in listing order.
    void add(int width, int height, int bits, int frequency)
    {
        ListedMode m;
        m.width = width;
        m.height = height;
        m.bitsPerPixel = bits;
        m.frequency = frequency;
        m.platform.output = 7;
        m.platform.crtc = 9;
        m.platform.mode = unsigned(listed.size() + 1);
        listed.append(m);
    }

    QVector<ListedMode> modes() override { return listed; }
    void switchTo(const PlatformMode &mode) override
    {
        ++switches;
        const ListedMode &m = listed.at(int(mode.mode) - 1);
        log << QString("switch %1x%2@%3").arg(m.width).arg(m.height).arg(m.frequency);
    }
    void restoreDesktop() override
    {
        ++restores;
        log << "restore";
    }
    QRect desktopGeometry() override { return desktop; }
};

#endif
