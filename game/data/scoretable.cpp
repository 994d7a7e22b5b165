#include "game/data/scoretable.h"

#include "game/data/replay.h"
#include "game/data/settings.h"
#include "game/data/settingsstore.h"

#include <QFile>
#include <QSettings>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

QVector<ScoreEntry> arcadeScores(ScoreTableSize);
QVector<ScoreEntry> raceScores(ScoreTableSize);

namespace {

const char *const valueKeys[] = {"name", "time", "score", "balls", "level"};

QString tableName(int mode)
{
    return mode == 0 ? QStringLiteral("Arcade") : QStringLiteral("Race");
}

QString groupName(int mode, int row)
{
    return QStringLiteral("%1/score %2").arg(tableName(mode)).arg(row + 1);
}

QVector<ScoreEntry> &table(int mode)
{
    return mode == 0 ? arcadeScores : raceScores;
}

// A missing or damaged number reads as 0.
int storedNumber(const QSettings &store, const char *key)
{
    bool ok = false;
    const int v = storedText(store, QLatin1String(key)).toInt(&ok, 10);
    return ok ? v : 0;
}

void loadTable(QSettings &store, int mode)
{
    QVector<ScoreEntry> &rows = table(mode);
    rows = QVector<ScoreEntry>(ScoreTableSize);
    for (int row = 0; row < ScoreTableSize; ++row) {
        store.beginGroup(groupName(mode, row));
        ScoreEntry e;
        e.name = storedText(store, QStringLiteral("name"));
        if (!e.name.isNull()) {
            e.time = storedNumber(store, "time");
            e.score = storedNumber(store, "score");
            e.balls = storedNumber(store, "balls");
            e.level = storedNumber(store, "level");
        }
        store.endGroup();
        // A gap ends the table: filled rows always come first.
        if (e.name.isNull())
            return;
        rows[row] = e;
    }
}

void saveTable(QSettings &store, int mode)
{
    const QVector<ScoreEntry> &rows = table(mode);
    for (int row = 0; row < ScoreTableSize; ++row) {
        store.beginGroup(groupName(mode, row));
        const ScoreEntry e = row < rows.size() ? rows.at(row) : ScoreEntry();
        if (e.name.isNull()) {
            for (const char *key : valueKeys)
                store.remove(QLatin1String(key));
        } else {
            store.setValue(QStringLiteral("name"), e.name);
            store.setValue(QStringLiteral("time"), QString::number(e.time));
            store.setValue(QStringLiteral("score"), QString::number(e.score));
            store.setValue(QStringLiteral("balls"), QString::number(e.balls));
            store.setValue(QStringLiteral("level"), QString::number(e.level));
        }
        store.endGroup();
    }
}

// Whether what stands at a replay's name can make way for another replay. Asked by moving it
// aside and back: a file the file system keeps unchanged (made immutable) can be neither moved
// nor removed, and whatever row its name belongs to shows the game in it.
bool canMakeWay(const QString &name)
{
    const QByteArray path = QFile::encodeName(name);
    struct stat st = {};
    if (lstat(path.constData(), &st) != 0)
        return true;
    const QByteArray aside = path + ".moving-" + QByteArray::number(qint64(getpid()));
    if (rename(path.constData(), aside.constData()) != 0)
        return false;
    rename(aside.constData(), path.constData());
    return true;
}

bool beats(int mode, const ScoreEntry &row, int level, int score, int time)
{
    if (row.name.isNull() || row.level < level)
        return true;
    if (row.level != level)
        return false;
    // At equal level Arcade ranks the higher score, Race the shorter game.
    return mode == 0 ? row.score < score : row.time > time;
}

} // namespace

void loadScores()
{
    const SettingsStore store(SettingsStore::Read);
    if (!store.settings()) {
        arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
        raceScores = QVector<ScoreEntry>(ScoreTableSize);
        return;
    }
    loadTable(*store.settings(), 0);
    loadTable(*store.settings(), 1);
}

bool saveScores()
{
    SettingsStore store(SettingsStore::Write);
    if (!store.settings())
        return false;
    saveTable(*store.settings(), 0);
    saveTable(*store.settings(), 1);
    return store.commit();
}

int scorePosition(int mode, int level, int score, int time)
{
    if (score == 0 || (mode != 0 && mode != 1))
        return -1;
    const QVector<ScoreEntry> &rows = table(mode);
    for (int row = 0; row < ScoreTableSize && row < rows.size(); ++row) {
        if (beats(mode, rows.at(row), level, score, time))
            return row;
    }
    return -1;
}

int enterScore(int mode, const QString &name, int level, int score, int time, int balls,
               void (*moveReplays)(int mode, int row))
{
    // A score of 0 and the puzzle mode take no place: the store is not even opened.
    if (score == 0 || (mode != 0 && mode != 1))
        return -1;
    // A new score is the player's own: it takes the place of a damaged store (whose tables
    // read as empty).
    SettingsStore store(SettingsStore::damaged() && scorePosition(mode, level, score, time) >= 0
                            ? SettingsStore::Replace
                            : SettingsStore::Write);
    // Another game sharing the store may have entered a score since this one read the tables:
    // they are read again, under the store's lock, and the new entry goes into what the store
    // holds now. Both tables, as both are written back.
    const QVector<ScoreEntry> arcadeBefore = arcadeScores, raceBefore = raceScores;
    // A refused score leaves the tables shown the ones the game had, the replays with them.
    const auto refuse = [&]() -> int {
        arcadeScores = arcadeBefore;
        raceScores = raceBefore;
        return ScoreNotSaved;
    };
    if (store.settings()) {
        loadTable(*store.settings(), 0);
        loadTable(*store.settings(), 1);
    }
    const int p = scorePosition(mode, level, score, time);
    if (p < 0)
        return -1;
    // The new row would show the previous occupant's game for good: the score cannot be kept
    // with its replay, and is refused as one the store cannot keep.
    if (!canMakeWay(replayFileName(mode, p)))
        return refuse();
    QVector<ScoreEntry> &rows = table(mode == 0 ? 0 : 1);
    rows.resize(ScoreTableSize);
    for (int row = ScoreTableSize - 2; row >= p; --row)
        rows[row + 1] = rows[row];
    ScoreEntry e;
    // A null name would make the new row read as empty and end the table there.
    e.name = name.isNull() ? QStringLiteral("") : name;
    e.time = time;
    e.score = score;
    e.balls = balls;
    e.level = level;
    rows[p] = e;
    bool saved = false;
    if (store.settings()) {
        saveTable(*store.settings(), 0);
        saveTable(*store.settings(), 1);
        saved = store.commit();
    }
    if (!saved)
        return refuse();
    // Still under the lock: another game in the same folder entering a score now would move
    // the replays by a table that no longer has this row where this game put it.
    if (moveReplays)
        moveReplays(mode, p);
    return p;
}

int insertScore(int mode, const QString &name, int level, int score, int time, int balls)
{
    return enterScore(mode, name, level, score, time, balls, nullptr);
}

QString replayFileName(int mode, int row)
{
    return QStringLiteral("%1 Replay - %2.rep").arg(tableName(mode)).arg(row);
}

namespace {

// Moves a replay to a name whose old file belongs to no entry any more. QFile::rename never
// replaces a file, so the old one goes first; what cannot be moved must not stay at its old
// name either, beside the entry that moves up into its row.
bool moveReplay(const QString &from, const QString &to, bool dropOnFailure)
{
    QFile::remove(to);
    if (!QFile::exists(to) && QFile::rename(from, to))
        return true;
    if (dropOnFailure)
        QFile::remove(from);
    return false;
}

} // namespace

void moveReplayIntoTable(int mode, int row)
{
    if (row < 0 || row >= ScoreTableSize)
        return;
    QFile::remove(replayFileName(mode, ScoreTableSize - 1));
    for (int i = ScoreTableSize - 2; i >= row; --i)
        moveReplay(replayFileName(mode, i), replayFileName(mode, i + 1), true);
    // A "LastReplay.rep" that cannot move stays the last game played. One that is not the file
    // this game recorded (another game's started since in the same folder, a link, another
    // file's second name, a FIFO, a folder) is not this entry's replay: the entry goes without
    // one, and what stands there is left alone.
    const QString last = QString::fromLatin1(lastReplayName);
    const QString own = replayFileName(mode, row);
    if (!isOwnRecording(last) || !moveReplay(last, own, false) || isOwnRecording(own))
        return;
    // Another game put its new recording under the name between the look and the move: that
    // one goes back, or at least never stays with this entry.
    if (!QFile::rename(own, last))
        QFile::remove(own);
}
