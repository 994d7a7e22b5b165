#ifndef BRIMVALE_TESTS_PLAYTESTSUPPORT_H
#define BRIMVALE_TESTS_PLAYTESTSUPPORT_H

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

// Runs each test in a fresh working directory, where the replay files land, with a settings
// store of its own, and leaves no replay file open behind it.
class InTempDir : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir dir;
    QString oldDir;
};

// Every bit of the board and the game state that a replay must reproduce.
QByteArray boardSnapshot();

// A scripted player: per step, now and then a press or a release of an arrow key, with
// bursts of the same code as key auto-repeat gives in a slow frame.
class ScriptedInput
{
public:
    explicit ScriptedInput(quint32 seed) : state(seed * 2654435761u + 7u) {}
    // The codes of the next step, in order.
    QList<quint8> next();

private:
    quint32 roll()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    quint32 state;
};

// Decompressed bytes of a gzip file; writes a gzip file from raw bytes.
QByteArray readGzip(const QString &fileName);
void writeGzip(const QString &fileName, const QByteArray &data);
void writeRaw(const QString &fileName, const QByteArray &data);
// A valid head: header text with its zero byte, mode, theme and seed.
QByteArray replayHeadBytes(qint32 mode, qint32 theme, quint32 seed);

#endif
