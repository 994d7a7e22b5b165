#include "engine/console/gconsole.h"

#include <gtest/gtest.h>

#include <QApplication>

// The main of the tests that run the host: the host runs its loop inside its constructor and
// needs the application object and console the engine's entry makes.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();  // listing needs no display
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    new GConsole;
    return RUN_ALL_TESTS();
}
