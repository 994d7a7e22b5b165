// Two games sharing the store, writing it at the same moment again and again: two real
// processes held at a barrier (each waits on its input) and let go together, round after
// round. Every write reads the store and writes it back whole under the store's lock, so that
// whatever the other game wrote in between stays: no score row and no setting is ever lost.
#include "game/data/replay.h"
#include "game/data/scoretable.h"
#include "tests/support/tempstore.h"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A game of its own, started by the test and talked to through its input and output.
struct Racer
{
    pid_t pid = -1;
    FILE *in = nullptr;    // where the test writes
    FILE *out = nullptr;   // where the test reads

    Racer(const QString &folder, const char *kind, int id)
    {
        const QByteArray path = QFile::encodeName(folder);
        const std::string idText = std::to_string(id);
        const char *const args[] = {SCORE_RACER, path.constData(), path.constData(), kind,
                                    idText.c_str(), nullptr};
        int toRacer[2], fromRacer[2];
        if (pipe(toRacer) != 0 || pipe(fromRacer) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(toRacer[0], 0);
            dup2(fromRacer[1], 1);
            for (int fd : {toRacer[0], toRacer[1], fromRacer[0], fromRacer[1]})
                close(fd);
            execv(SCORE_RACER, const_cast<char *const *>(args));
            _exit(127);
        }
        close(toRacer[0]);
        close(fromRacer[1]);
        in = fdopen(toRacer[1], "w");
        out = fdopen(fromRacer[0], "r");
    }
    ~Racer()
    {
        // Its input ends: it ends.
        if (in)
            fclose(in);
        if (out)
            fclose(out);
        int status = 0;
        if (pid > 0)
            waitpid(pid, &status, 0);
    }
    // The racer's next line; empty when it ended. Blocks until it says something.
    std::string said()
    {
        char line[64];
        if (!out || !std::fgets(line, sizeof line, out))
            return std::string();
        std::string s(line);
        if (!s.empty() && s.back() == '\n')
            s.pop_back();
        return s;
    }
    void go(int first, int count)
    {
        std::fprintf(in, "go %d %d\n", first, count);
        std::fflush(in);
    }
};

struct RaceCase
{
    const char *what;
    const char *first, *second;   // the two games' kinds (see scoreracer.cpp)
};

void PrintTo(const RaceCase &c, std::ostream *os)
{
    *os << c.what;
}

class ScoreLockTest : public TempStore, public ::testing::WithParamInterface<RaceCase>
{
protected:
    // The store as the next start reads it: a copy, so that no cached read of this process
    // stands in for the file.
    void readStore(int round)
    {
        const QString copy = dir.path() + QStringLiteral("/round %1.conf").arg(round);
        ASSERT_TRUE(QFile::copy(storeFile(), copy));
        QSettings store(copy, QSettings::IniFormat);
        for (int mode = 0; mode < 2; ++mode) {
            names[mode].clear();
            for (int row = 1; row <= 10; ++row) {
                const QString name =
                    store.value(QStringLiteral("%1/score %2/name").arg(mode ? "Race" : "Arcade").arg(row))
                        .toString();
                if (!name.isEmpty())
                    names[mode] << name;
            }
        }
        music = store.value(QStringLiteral("music")).toString();
        maxPuzzle = store.value(QStringLiteral("maxpuzzle")).toString();
        QFile::remove(copy);
    }
    // The rows a mode's table holds after write number last when the given games entered a
    // score in each write so far, each beating all before, the second game's the first's.
    static QStringList rowsAfter(int last, const QStringList &games)
    {
        QStringList rows;
        for (int r = last; r >= 0 && rows.size() < 10; --r) {
            for (int g = games.size() - 1; g >= 0 && rows.size() < 10; --g)
                rows << QStringLiteral("%1%2").arg(games[g]).arg(r, 3, 10, QChar('0'));
        }
        return rows;
    }

    // The table a kind of write enters its scores in.
    static QString tableOf(const QString &kind)
    {
        return kind == QLatin1String("entry") ? QStringLiteral("arcade") : kind;
    }

    QStringList names[2];
    QString music, maxPuzzle;
};

TEST_P(ScoreLockTest, TwoGamesWritingAtOnceLoseNoRowAndNoSetting)
{
    const RaceCase &c = GetParam();
    Racer first(dir.path(), c.first, 0);
    Racer second(dir.path(), c.second, 1);
    ASSERT_GT(first.pid, 0);
    ASSERT_GT(second.pid, 0);
    ASSERT_EQ(first.said(), "ready");
    ASSERT_EQ(second.said(), "ready");
    const QString kinds[2] = {QString::fromLatin1(c.first), QString::fromLatin1(c.second)};
    int replays = 0;
    // Each round both write five times in a row, so that the writes follow each other as
    // closely as the lock lets them.
    const int rounds = 20, writes = 5;
    for (int round = 0; round < rounds; ++round) {
        // Both wait for their line: let go together.
        first.go(round * writes, writes);
        second.go(round * writes, writes);
        const std::string done = "done " + std::to_string(round * writes) + " 0";
        ASSERT_EQ(first.said(), done) << c.what << ", round " << round << ": refused";
        ASSERT_EQ(second.said(), done) << c.what << ", round " << round << ": refused";
        const int last = round * writes + writes - 1;

        readStore(round);
        for (int mode = 0; mode < 2; ++mode) {
            const QString table = mode ? QStringLiteral("race") : QStringLiteral("arcade");
            QStringList games;
            for (int g = 0; g < 2; ++g) {
                if (tableOf(kinds[g]) == table)
                    games << QString(QChar('A' + g));
            }
            ASSERT_EQ(names[mode].join(' ').toStdString(), rowsAfter(last, games).join(' ').toStdString())
                << c.what << ", round " << round << ", the " << table.toStdString() << " table";
            // Rows with a replay have their own game's: the seed names its game and write.
            for (int row = 0; row < names[mode].size(); ++row) {
                ReplayHead head;
                if (!replayOpen(replayFileName(mode, row), head))
                    continue;
                replayClose();
                ++replays;
                const QString &entry = names[mode].at(row);
                const quint32 seed = 100000 * quint32(entry.at(0).unicode() - 'A') + entry.mid(1).toUInt();
                ASSERT_EQ(head.seed, seed) << c.what << ", round " << round << ": row " << row
                                           << " (" << entry.toStdString() << ") replays another game";
            }
        }
        for (int g = 0; g < 2; ++g) {
            if (kinds[g] == "settings") {
                ASSERT_EQ(music.toStdString(),
                          QString::number(double(float(last) / 1000.0f), 'g', 6).toStdString())
                    << c.what << ", round " << round;
            }
            if (kinds[g] == "puzzle") {
                ASSERT_EQ(maxPuzzle.toStdString(), std::to_string(last % 20))
                    << c.what << ", round " << round;
            }
        }
    }
    if (kinds[0] == "entry") {
        EXPECT_GT(replays, 0) << "no row ever kept a replay: nothing was compared";
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, ScoreLockTest, ::testing::Values(
    RaceCase{"two Arcade scores", "arcade", "arcade"},
    RaceCase{"two Arcade scores with their replays, in one folder", "entry", "entry"},
    RaceCase{"two Race scores", "race", "race"},
    RaceCase{"an Arcade and a Race score", "arcade", "race"},
    RaceCase{"a score and the settings", "arcade", "settings"},
    RaceCase{"a score and an opened puzzle", "race", "puzzle"}),
    [](const ::testing::TestParamInfo<RaceCase> &info) {
        return std::string(info.param.first) + "And" + info.param.second;
    });

} // namespace
