#ifndef BRIMVALE_TESTS_GAMETESTMAIN_H
#define BRIMVALE_TESTS_GAMETESTMAIN_H

// The main of the tests that run the whole game under the host: the application object and
// the console the engine's entry makes, the settings store and the working directory in a
// scratch folder, and a window rather than full screen from the first run on.

#include "engine/console/gconsole.h"
#include "tests/support/scratchsettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

inline int runGameTests(int argc, char **argv)
{
    QApplication app(argc, argv);
    new GConsole;
    QTemporaryDir dir;
    keepSettingsIn(dir.path());
    QDir::setCurrent(dir.path());
    {
        QSettings store("Quandrix", "Brimvale");
        store.setValue("fullscreen", "0");
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#endif
