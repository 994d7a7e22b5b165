#ifndef MENUTESTSUPPORT_H
#define MENUTESTSUPPORT_H

#include "screens/creditswindow.h"
#include "screens/gamewindow.h"
#include "engine/ui/gscreen.h"
#include "screens/mainwindow.h"
#include "screens/optionswindow.h"
#include "screens/portalwindow.h"
#include "screens/puzzlewindow.h"
#include "screens/scorewindow.h"
#include "game/data/replay.h"
#include "game/board/map.h"
#include "tests/support/screentesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A screen state without a view whose clock the test sets, in a scratch working directory
// (games started from the menu write their replay there). The screen deletes its top-levels
// when it goes, so the screens' globals are cleared with it.
class MenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        screen = std::make_unique<GScreen>(GScreen::WithoutView);
        screen->setClock([this] { return now; });
    }
    void TearDown() override
    {
        replayClose();
        gameMap.stop();
        screen.reset();
        QDir::setCurrent(oldDir);
    }

    bool key(int k) { return pressKeyDown(screen.get(), k); }
    void click(const QPoint &p) { clickAt(screen.get(), p); }
    template <typename T>
    QList<T *> visibleTopLevels() const
    {
        QList<T *> found;
        for (GWidget *w : screen->topLevels) {
            if (T *t = dynamic_cast<T *>(w); t && t->isVisible())
                found.append(t);
        }
        return found;
    }

    QTemporaryDir dir;
    QString oldDir;
    qint64 now = 0;
    std::unique_ptr<GScreen> screen;
};

#endif
