/*
 * Gives tests a scratch folder, repeatable key input, and the board and replay files as bytes that
 * can be compared. The snapshot reads the global game state directly, so it shows the moment of
 * the call. While a fixture test runs, relative names passed to the file helpers land in its
 * folder, because SetUp() changes the working directory and TearDown() changes it back.
 */
#include "tests/support/playtestsupport.h"

#include "game/board/gamestate.h"
#include "game/board/map.h"
#include "game/data/replay.h"

#include <QFile>
#include <QSettings>

#include <cstring>
#include <zlib.h>

void InTempDir::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // A won puzzle writes "maxpuzzle" at once: into the test's folder, never into the
    // store of the user who runs the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void InTempDir::TearDown()
{
    // The replay and the map are global and outlive the fixture, so they are stopped here. The
    // directory is left before dir's destructor removes it.
    replayClose();
    replayPlaying = false;
    gameMap.stop();
    QDir::setCurrent(oldDir);
}

namespace {

// Appends the raw memory of v in host byte order. Callers pass single fields rather than whole
// structs, so padding bytes never get into a snapshot.
template <typename T>
void put(QByteArray &out, const T &v)
{
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

} // namespace

QByteArray boardSnapshot()
{
    QByteArray s;
    for (int v : {gameLevel, gameScore, shownScore, livesLeft, ballsExploded, levelGoal, raceClock,
                  bonusTotal, comboCount, combosTotal, stepDelay, steerDirection, serpentHead,
                  serpentTail, serpentLength, gameMap.result, gameMap.freeCells})
        put(s, v);
    // Floats are compared bit for bit, with no tolerance: even 0.0 and -0.0 make two snapshots
    // differ.
    for (float v : {progressValue, serpentSpeed, speedTarget, serpentOffset, headAngle})
        put(s, v);
    put(s, randomSeed);
    for (const MapCell &c : gameMap.cells) {
        put(s, c.exits);
        put(s, c.object);
        put(s, c.free);
    }
    for (const MapObject &o : gameMap.boardObjects) {
        for (qint32 v : {o.index, o.prevOnBoard, o.nextOnBoard, o.towardTail, o.towardHead, o.colour,
                         o.x, o.y, o.direction, qint32(o.isSegment), qint32(o.spiked), qint32(o.moving)})
            put(s, v);
        put(s, o.rollAngle);
        put(s, o.heading);
        for (qint32 t : o.turnQueue)
            put(s, t);
    }
    for (const AppearingBall &b : gameMap.appearingBalls) {
        put(s, b.x);
        put(s, b.y);
        put(s, b.colour);
        put(s, b.timer);
    }
    return s;
}

// Of 100 rolls, 0 gives three presses of one key, 1 gives two, 2 to 5 give one, 6 to 9 give a
// release, and the rest give an empty list. Presses are bits 1 to 8, releases 16 to 128. An added
// or dropped roll() changes the whole later script of a seed.
QList<quint8> ScriptedInput::next()
{
    QList<quint8> codes;
    const quint32 r = roll() % 100;
    if (r < 6) {
        const quint8 key = quint8(1u << (roll() % 4));
        codes.append(key);
        if (r < 2) // auto-repeat in a slow frame
            codes.append(key);
        if (r < 1)
            codes.append(key);
    } else if (r < 10) {
        codes.append(quint8(16u << (roll() % 4)));
    }
    return codes;
}

// A file that can't be opened gives an empty array. A read error ends the loop like the end of the
// file does, so the bytes decompressed up to there are returned.
QByteArray readGzip(const QString &fileName)
{
    QByteArray out;
    gzFile f = gzopen(QFile::encodeName(fileName).constData(), "rb");
    if (!f)
        return out;
    char buf[4096];
    int n = 0;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        out.append(buf, n);
    gzclose(f);
    return out;
}

// ASSERT_TRUE leaves just this function, which must therefore return void; the calling test runs
// on unless it checks HasFatalFailure().
void writeGzip(const QString &fileName, const QByteArray &data)
{
    gzFile f = gzopen(QFile::encodeName(fileName).constData(), "wb9");
    ASSERT_TRUE(f);
    if (!data.isEmpty())
        gzwrite(f, data.constData(), unsigned(data.size()));
    gzclose(f);
}

void writeRaw(const QString &fileName, const QByteArray &data)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Shifts write each number low byte first whatever the host's byte order: seed 0x01020304 becomes
// 04 03 02 01. The head is 33 bytes long: 20 of text, the zero and three numbers of 4.
QByteArray replayHeadBytes(qint32 mode, qint32 theme, quint32 seed)
{
    QByteArray head("Glimmerstrand Replay");
    head.append('\0');
    for (quint32 v : {quint32(mode), quint32(theme), seed})
        for (int i = 0; i < 4; ++i)
            head.append(char((v >> (8 * i)) & 0xff));
    return head;
}
