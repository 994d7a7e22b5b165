#ifndef BRIMVALE_TESTS_RECORDEDGAMES_H
#define BRIMVALE_TESTS_RECORDEDGAMES_H

// Replay files kept as test data, with the end each one plays to.

#include "game/data/steploop.h"

#include <QByteArray>
#include <QList>
#include <QString>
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
    QString name;
    int puzzle = 0; // the file does not say which puzzle it was
    StepLoop::Outcome last = StepLoop::GameEnded;
    GameEnd end{};

    // The replay file's bytes as the game wrote them; empty when the file is missing.
    QByteArray replayFile() const;
};

const QList<RecordedGame> &recordedGames();

#endif
