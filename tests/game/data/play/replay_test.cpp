/*
 * Tests writing, reading and playing back replay files, from single bytes up to whole games. A
 * file is a gzip stream with a fixed head (header text, mode, theme, seed) followed by one record
 * per step: a count byte, then that many input codes. Recording and playback both go through
 * StepLoop::runStep and share global state such as the open replay file, the seed and the map, so
 * a recording has to be closed before the same name is opened for playback. Other tests build
 * files byte by byte to check what is refused and how a damaged one ends.
 */
#include "tests/support/playtestsupport.h"
#include "tests/support/blockwatch.h"

#include "game/board/gamestate.h"
#include "game/board/map.h"
#include "game/data/replay.h"
#include "screens/startgame.h"
#include "game/data/steploop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString replayName = QStringLiteral("LastReplay.rep");

class ReplayFileTest : public InTempDir
{
};

// What one run leaves for comparison: the board's bytes, the number of runStep calls, and the
// outcome of the last one.
struct Played
{
    QByteArray snapshot;
    int steps = 0;
    StepLoop::Outcome last = StepLoop::Running;
};

// A seeded game with scripted input, recorded as the step loop records it.
Played recordGame(int mode, quint32 seed, int maxSteps)
{
    gameMode = mode;
    puzzleIndex = 0;
    currentTheme = 2;
    // The same seed goes into the game and into the file's head, so that playback can start from
    // the same random state.
    randomSeed = seed;
    replayCreate(replayName, mode, currentTheme, seed);
    gameMap.start();
    // The flag is global, and in the case loop every recording after the first follows a playback.
    replayPlaying = false;
    ScriptedInput input(seed);
    Played p;
    while (p.steps < maxSteps && p.last == StepLoop::Running) {
        // The codes are queued before the step runs, so they belong to that step's record.
        for (quint8 code : input.next())
            queueInputCode(code);
        p.last = StepLoop::runStep();
        ++p.steps;
    }
    // Closing completes the gzip stream; playBack opens the same name next.
    replayClose();
    p.snapshot = boardSnapshot();
    return p;
}

Played playBack(int maxSteps)
{
    Played p;
    // A refused file gives an empty snapshot, which the caller asserts against before comparing
    // boards.
    if (!preparePlayback(replayName))
        return p;
    while (p.steps < maxSteps && p.last == StepLoop::Running) {
        p.last = StepLoop::runStep();
        ++p.steps;
    }
    p.snapshot = boardSnapshot();
    return p;
}

} // namespace

TEST_F(ReplayFileTest, PlayingBackARecordedGameGivesTheSameBoardBitForBit)
{
    struct Case
    {
        int mode;
        quint32 seed;
    };
    for (const Case c : {Case{RaceMode, 12345u}, Case{PuzzleMode, 777u}, Case{ArcadeMode, 86399999u},
                         Case{RaceMode, 0u}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " seed " << c.seed);
        const int cap = 60000;
        const Played recorded = recordGame(c.mode, c.seed, cap);
        if (c.mode != ArcadeMode) {
            EXPECT_EQ(recorded.last, StepLoop::GameEnded) << "the scripted game should end";
        }
        // Playback overwrites these globals, so the recorded values are copied first.
        const int recordedSteps = stepCount;
        const int recordedScore = gameScore;

        // The spare steps let playback go past the last record: a recording stopped at 60000 steps
        // needs call 60001 to find that no record is left.
        const Played played = playBack(cap + 10);
        ASSERT_FALSE(played.snapshot.isEmpty());
        EXPECT_EQ(played.snapshot, recorded.snapshot);
        EXPECT_EQ(gameScore, recordedScore);
        if (recorded.last == StepLoop::GameEnded) {
            EXPECT_EQ(played.last, StepLoop::GameEnded);
            EXPECT_EQ(stepCount, recordedSteps);
        } else {
            // The records ran out where the recording stopped.
            EXPECT_EQ(played.last, StepLoop::ReplayEnded);
            EXPECT_EQ(played.steps, recorded.steps + 1);
        }
        EXPECT_EQ(replayFile, nullptr);
        // Once the replay has ended nothing more runs.
        EXPECT_EQ(StepLoop::runStep(), StepLoop::Over);
    }
}

TEST_F(ReplayFileTest, AGameWithoutKeysIsTheHeadAndOneZeroBytePerStep)
{
    replayCreate(replayName, RaceMode, 3, 86399900u);
    gameMode = RaceMode;
    randomSeed = 86399900u;
    gameMap.start();
    for (int i = 0; i < 50; ++i)
        StepLoop::runStep();
    replayClose();
    const QByteArray bytes = readGzip(replayName);
    // Fifty steps without input give fifty records, each just a count of zero.
    ASSERT_EQ(bytes.size(), replayHeadSize + 50);
    // The literal 1 stands where RaceMode was recorded, so a changed enum value would show here as
    // a changed file format.
    EXPECT_EQ(bytes.left(replayHeadSize), replayHeadBytes(1, 3, 86399900u));
    EXPECT_EQ(bytes.mid(replayHeadSize), QByteArray(50, '\0'));
}

TEST_F(ReplayFileTest, RecordsDropRunsOfEqualCodesAndTheBoardSeesWhatIsWritten)
{
    replayCreate(replayName, ArcadeMode, 0, 1);
    gameMode = ArcadeMode;
    randomSeed = 1;
    gameMap.start();
    struct Step
    {
        QList<quint8> queued;
        QByteArray record;
    };
    // Only neighbouring equal codes merge. {1, 16, 1} keeps all three, while {2, 2, 32, 32, 2}
    // becomes 2, 32, 2, written as count 3 and those codes. Lengths are given explicitly because a
    // zero byte would otherwise end the literal.
    const QList<Step> steps = {
        {{1, 1, 1}, QByteArray("\x01\x01", 2)},
        {{1, 16, 1}, QByteArray("\x03\x01\x10\x01", 4)},
        {{}, QByteArray(1, '\0')},
        {{2, 2, 32, 32, 2}, QByteArray("\x03\x02\x20\x02", 4)},
    };
    QByteArray expected = replayHeadBytes(0, 0, 1);
    for (const Step &s : steps) {
        gameMap.inputQueue = s.queued;
        // dropRepeatedCodes works in place, so it gets a copy. Its resulting length must equal the
        // count byte expected in the file.
        QList<quint8> kept = s.queued;
        dropRepeatedCodes(kept);
        EXPECT_EQ(int(quint8(s.record.at(0))), kept.size());
        StepLoop::runStep();
        expected += s.record;
    }
    replayClose();
    EXPECT_EQ(readGzip(replayName), expected);
}

TEST_F(ReplayFileTest, DamagedOrForeignFilesAreRefusedAndLeaveNothingOpen)
{
    const QByteArray good = replayHeadBytes(1, 2, 4242);
    // Each damaged copy differs from the good head in one byte: offset 20 is the zero after the
    // header text, offset 3 lies within the text.
    QByteArray noZero = good;
    noZero[20] = 'X';
    QByteArray wrongText = good;
    wrongText[3] = 'x';
    QByteArray compressed;
    writeGzip("full.rep", good + QByteArray(100, '\0'));
    {
        QFile f("full.rep");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        compressed = f.readAll();
    }
    QDir().mkdir("folder.rep");

    struct Case
    {
        const char *name;
        QByteArray content;
        bool gzip;
        const char *fileName;
    };
    const QList<Case> cases = {
        {"empty gzip", QByteArray(), true, "a.rep"},
        {"empty file", QByteArray(), false, "a.rep"},
        {"header cut short", good.left(15), true, "a.rep"},
        {"head cut inside the seed", good.left(31), true, "a.rep"},
        {"no zero after the header text", noZero, true, "a.rep"},
        {"wrong header text", wrongText, true, "a.rep"},
        {"mode 3", replayHeadBytes(3, 0, 1), true, "a.rep"},
        {"mode -1", replayHeadBytes(-1, 0, 1), true, "a.rep"},
        {"theme 4", replayHeadBytes(0, 4, 1), true, "a.rep"},
        {"theme -1", replayHeadBytes(0, -1, 1), true, "a.rep"},
        {"huge mode", replayHeadBytes(0x7fffffff, 0, 1), true, "a.rep"},
        {"compressed stream cut in the head", compressed.left(12), false, "a.rep"},
        {"garbage", QByteArray(300, '\xA7'), false, "a.rep"},
        {"missing file", QByteArray(), false, nullptr},
        {"a directory", QByteArray(), false, "folder.rep"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString name = c.fileName ? QString::fromLatin1(c.fileName) : QStringLiteral("missing.rep");
        // Removing the previous case's file keeps its content from standing in for this one.
        QFile::remove("a.rep");
        if (c.fileName && QString(c.fileName) == "a.rep") {
            if (c.gzip)
                writeGzip(name, c.content);
            else
                writeRaw(name, c.content);
        }
        ReplayHead head;
        // 9 is not an accepted mode, so finding it afterwards shows that a refused open left the
        // caller's head alone.
        head.mode = 9;
        EXPECT_FALSE(replayOpen(name, head));
        EXPECT_EQ(replayFile, nullptr);
        EXPECT_EQ(head.mode, 9);
    }

    // The intact file is opened last, which shows that the refusals above come from the damage and
    // not from the way the heads are built.
    ReplayHead head;
    EXPECT_TRUE(replayOpen("full.rep", head));
    EXPECT_EQ(head.mode, 1);
    EXPECT_EQ(head.theme, 2);
    EXPECT_EQ(head.seed, 4242u);
}

TEST_F(ReplayFileTest, OnlyPlainNamesInTheWorkingDirectoryAreOpened)
{
    // Both files hold a valid head, so "sub/good.rep" and "./good.rep" can be refused only for the
    // form of their names.
    writeGzip("good.rep", replayHeadBytes(0, 0, 5));
    QDir().mkdir("sub");
    writeGzip("sub/good.rep", replayHeadBytes(0, 0, 5));
    ReplayHead head;
    for (const char *name : {"sub/good.rep", "./good.rep", "../good.rep", "", "/tmp/good.rep"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(replayOpen(QString::fromLatin1(name), head));
        EXPECT_EQ(replayFile, nullptr);
    }
    EXPECT_TRUE(replayOpen("good.rep", head));
    replayClose();

    // What stands at a plain name must itself be a replay file: a link is never followed,
    // not even to a good replay, and a FIFO or a folder is refused without waiting on it.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath("good.rep");
    writeGzip(outside, replayHeadBytes(0, 0, 5));
    ASSERT_TRUE(QFile::link(outside, "link.rep"));
    // This link's target is in the same folder and would open under its own name, so being a link
    // is the sole ground for refusal.
    ASSERT_TRUE(QFile::link("good.rep", "near.rep"));
    ASSERT_EQ(mkfifo("fifo.rep", 0600), 0);
    ASSERT_TRUE(QDir().mkdir("folder.rep"));
    for (const char *name : {"link.rep", "near.rep", "fifo.rep", "folder.rep"}) {
        SCOPED_TRACE(name);
        // An open that waits on the FIFO is let go soon, and the case named.
        BlockWatch watch(name);
        EXPECT_FALSE(replayOpen(QString::fromLatin1(name), head));
        EXPECT_FALSE(watch.stop()) << "the reader waited on what stands at " << name;
        EXPECT_EQ(replayFile, nullptr);
        replayClose();
    }
}

TEST_F(ReplayFileTest, RecordsAreReadWithinTheirBoundsAndACutRecordEndsTheReplay)
{
    struct Case
    {
        const char *name;
        QByteArray records;
        QList<int> counts; // codes per complete record
        int cutCodes;      // codes of the record cut short, -1 when the file ends cleanly
    };
    // 255 is the largest count one byte can hold, so this is the longest possible record: 256
    // bytes with its count.
    QByteArray full(1, char(255));
    full += QByteArray(255, '\x08');
    // In the first case 01 02 is a complete record of one code. The next count, C8, asks for 200
    // codes but five bytes remain, so the read fails and hands back those five.
    const QList<Case> cases = {
        {"count beyond the data", QByteArray("\x01\x02\xC8\x01\x02\x03\x04\x05", 8), {1}, 5},
        {"a full record of 255", full + full, {255, 255}, -1},
        {"count byte alone", QByteArray("\x00\xFF", 2), {0}, 0},
        {"any byte as a code", QByteArray("\x02\xFF\x00", 3), {2}, -1},
        {"no records", QByteArray(), {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeGzip("r.rep", replayHeadBytes(0, 0, 1) + c.records);
        ReplayHead head;
        ASSERT_TRUE(replayOpen("r.rep", head));
        for (int count : c.counts) {
            QList<quint8> codes;
            ASSERT_TRUE(readStepRecord(codes));
            EXPECT_EQ(codes.size(), count);
        }
        QList<quint8> codes;
        EXPECT_FALSE(readStepRecord(codes));
        // A failed read still leaves the codes it got from a cut record; a clean end leaves none,
        // which is why -1 becomes 0.
        EXPECT_EQ(codes.size(), qMax(c.cutCodes, 0));
        replayClose();
    }
    QList<quint8> codes;
    EXPECT_FALSE(readStepRecord(codes)) << "no file open";
}

TEST_F(ReplayFileTest, ACorruptStreamEndsThePlaybackCleanly)
{
    // A long recording whose compressed bytes are damaged near the end, well past the
    // head (zlib reports damage a buffer ahead of what it hands out).
    QByteArray records;
    // Every 97th record carries two codes and the rest are a lone zero count, so the file holds
    // 100000 steps.
    for (int i = 0; i < 100000; ++i)
        records += (i % 97 == 0) ? QByteArray("\x02\x08\x80", 3) : QByteArray(1, '\0');
    writeGzip(replayName, replayHeadBytes(ArcadeMode, 0, 4711) + records);
    QFile f(replayName);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Damage starts nine tenths of the way in and hits every fifth byte. The last eight bytes,
    // gzip's checksum and length, stay intact, so the compressed data itself is what fails.
    for (int i = bytes.size() * 9 / 10; i < bytes.size() - 8; i += 5)
        bytes[i] = char(bytes.at(i) ^ 0x5a);
    f.seek(0);
    f.write(bytes);
    f.close();

    ASSERT_TRUE(preparePlayback(replayName));
    int steps = 0;
    StepLoop::Outcome last = StepLoop::Running;
    // The limit is twice the number of records, so a playback that never ends fails the test
    // instead of hanging it.
    while ((last = StepLoop::runStep()) == StepLoop::Running)
        ASSERT_LT(++steps, 200000);
    EXPECT_EQ(last, StepLoop::ReplayEnded);
    // Fewer steps than records shows that the damage ended the playback, not the natural end of
    // the file.
    EXPECT_LT(steps, 100000);
    EXPECT_EQ(replayFile, nullptr);
}

TEST_F(ReplayFileTest, WritesAndReadsNeedAnOpenFile)
{
    char byte = 0;
    EXPECT_FALSE(replayWrite(&byte, 1));
    EXPECT_FALSE(replayRead(&byte, 1));
    // Even a write of no bytes fails without a file, while the same call succeeds once one is
    // open.
    EXPECT_FALSE(replayWrite(&byte, 0));
    replayCreate(replayName, 0, 0, 0);
    ASSERT_NE(replayFile, nullptr);
    EXPECT_TRUE(replayWrite(&byte, 0));
    EXPECT_TRUE(replayWrite(&byte, 1));
    replayClose();
    EXPECT_EQ(replayFile, nullptr);
    // A second close, with the file already null, must do no harm.
    replayClose();
}
