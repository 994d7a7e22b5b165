#include "tests/support/recordedgames.h"

#include <QFile>

// Games recorded by the game as it stood before these tests were written, each with the end
// its playback reached then. Every later build must play them to the same end: the file
// format, the board's rules and its generator are all in what these ends check.
//
// They live in recordedgames/ beside this file: each replay file as the game wrote it (gzip),
// in base64, and their ends in ends.txt. To keep another game, put its LastReplay.rep there
// (`base64 -w 100 LastReplay.rep > name.b64`) and add a line with the end its playback reaches
// on the build that recorded it.

namespace {

QString recordedGamesFile(const QString &name)
{
    return QStringLiteral(BRIMVALE_RECORDED_GAMES_DIR "/") + name;
}

QList<RecordedGame> readRecordedGames()
{
    QList<RecordedGame> games;
    QFile file(recordedGamesFile(QStringLiteral("ends.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return games;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        RecordedGame g;
        g.name = f[0];
        if (f.size() != 11) {
            // Kept under the whole line, with no file of that name: its test fails and names it.
            g.name = line;
            games.append(g);
            continue;
        }
        g.puzzle = f[1].toInt();
        g.last = f[2] == QLatin1String("records") ? StepLoop::ReplayEnded : StepLoop::GameEnded;
        g.end = {f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt(),
                 f[8].toUInt(), f[9].toInt(), f[10].toInt()};
        games.append(g);
    }
    return games;
}

} // namespace

const QList<RecordedGame> &recordedGames()
{
    static const QList<RecordedGame> games = readRecordedGames();
    return games;
}

QByteArray RecordedGame::replayFile() const
{
    QFile file(recordedGamesFile(name + QStringLiteral(".b64")));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QByteArray::fromBase64(file.readAll());
}
