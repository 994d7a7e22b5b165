#ifndef BRIMVALE_TESTS_RECORDEDGAMES_H
#define BRIMVALE_TESTS_RECORDEDGAMES_H

// Replay files kept as test data, with the end each one plays to.

#include "game/data/steploop.h"

#include <QList>
#include <QtGlobal>

struct GameEnd
{
    int score;
    int level;
    int balls;
    int result;
    int steps;
    quint32 seed; // the board generator's state at the end
    int lives;
    int time;
};

struct RecordedGame
{
    const char *name;
    int puzzle; // the file does not say which puzzle it was
    StepLoop::Outcome last;
    GameEnd end;
    const char *base64;
};

const QList<RecordedGame> &recordedGames();

#endif
