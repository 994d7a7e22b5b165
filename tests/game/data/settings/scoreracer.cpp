// One of two games that write the store at the same moment, for the score lock's tests.
//   game_score_racer <store folder> <working folder> <kind> <id>
// Says "ready" once started; then, for every line "go <first> <count>" it reads, makes count
// writes of its kind one after the other, numbered first, first + 1, ..., and says
// "done <first> <refused>", with how many of them the store refused. It ends when its input
// does. Write n is, by kind:
//   arcade, race   a score that takes the top row of the mode's table, beating every score of
//                  a lower number and the other game's of the same number if its id is lower
//   entry          an Arcade score as arcade, entered as the score window enters it, with the
//                  game recorded just before: a replay whose seed is 100000 id + n
//   settings       the settings saved with the music volume n / 1000
//   puzzle         the highest opened puzzle saved as n modulo 20
#include "game/data/replay.h"
#include "game/data/scoretable.h"
#include "game/data/settings.h"
#include "tests/support/scratchsettings.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    QCoreApplication app(argc, argv);
    keepSettingsIn(QString::fromLocal8Bit(argv[1]));
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[2])))
        return 2;
    const QByteArray kind = argv[3];
    const int id = std::atoi(argv[4]);
    loadSettings();
    std::printf("ready\n");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        int first = -1, count = 0;
        if (std::sscanf(line, "go %d %d", &first, &count) != 2)
            return 2;
        int refused = 0;
        for (int n = first; n < first + count; ++n) {
            const QString name = QStringLiteral("%1%2").arg(QChar('A' + id)).arg(n, 3, 10, QChar('0'));
            bool taken = false;
            if (kind == "entry") {
                replayCreate(QString::fromLatin1(lastReplayName), 0, 0, quint32(100000 * id + n));
                replayClose();
                taken = enterScore(0, name, 1, 1000 + 2 * n + id, 60000, 5) >= 0;
            } else if (kind == "arcade") {
                taken = insertScore(0, name, 1, 1000 + 2 * n + id, 60000, 5) >= 0;
            } else if (kind == "race") {
                taken = insertScore(1, name, 1, 500, 90000 - 2 * n - id, 5) >= 0;
            } else if (kind == "settings") {
                musicVolume = float(n) / 1000.0f;
                taken = saveSettings();
            } else if (kind == "puzzle") {
                maxPuzzle = n % 20;
                taken = saveMaxPuzzle();
            } else {
                return 2;
            }
            refused += taken ? 0 : 1;
        }
        std::printf("done %d %d\n", first, refused);
        std::fflush(stdout);
    }
    return 0;
}
