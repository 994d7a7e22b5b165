#include "engine/host/app.h"
#include "app/game.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // The name the program gives itself when it cannot start.
    QCoreApplication::setApplicationName(QStringLiteral("Brimvale"));
    return engineMain(argc, argv, createGame);
}
