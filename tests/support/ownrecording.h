#ifndef BRIMVALE_TESTS_OWNRECORDING_H
#define BRIMVALE_TESTS_OWNRECORDING_H

#include "game/data/replay.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// A file this game recorded, made as a new game makes it, that holds only `tag` in place of a
// game: a score row takes it as the game's replay, and a test can tell which file went where.
// The tag is written into the very file the recording made.
inline void recordTagged(const QString &fileName, const QByteArray &tag)
{
    replayCreate(fileName, 0, 0, 1);
    ASSERT_NE(replayFile, nullptr) << "no recording made at " << fileName.toStdString();
    replayClose();
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tag);
}

#endif
