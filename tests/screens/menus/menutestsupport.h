#ifndef MENUTESTSUPPORT_H
#define MENUTESTSUPPORT_H

#include "creditswindow.h"
#include "gamewindow.h"
#include "gscreen.h"
#include "mainwindow.h"
#include "optionswindow.h"
#include "portalwindow.h"
#include "puzzlewindow.h"
#include "scorewindow.h"
#include "replay.h"
#include "map.h"
#include "screentesting.h"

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
