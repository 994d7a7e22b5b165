#include <QApplication>
#include <gtest/gtest.h>

// Tests that open windows or OpenGL contexts. The X server comes from the test command;
// without one QApplication aborts, and the test fails rather than being skipped.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
