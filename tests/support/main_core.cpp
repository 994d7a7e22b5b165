#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests that use timers, QObject signals or the resource tree need an application object.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
