/*
 * Starts the program and returns the engine's result as the exit code.
 */
#include "engine/host/app.h"
#include "game/game.h"

int main(int argc, char **argv)
{
    return engineMain(argc, argv, createGame);
}
