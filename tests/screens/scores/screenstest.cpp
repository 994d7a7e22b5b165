/*
 * Gives each test fresh globals and a temporary working directory, then undoes this in a fixed
 * order. The input helpers send mouse and key events through the screen, while the file helpers
 * write and read small files, with relative names landing in the temporary directory.
 */
#include "tests/screens/scores/screenstest.h"

#include "screens/enddialogs.h"
#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "game/board/map.h"
#include "screens/pauseoverlay.h"
#include "screens/puzzlewindow.h"
#include "game/data/replay.h"
#include "game/data/scoretable.h"
#include "screens/scorewindow.h"
#include "tests/support/scratchsettings.h"
#include "game/data/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

void ScreensTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    keepSettingsIn(dir.path());
    oldDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    screen = std::make_unique<GScreen>(GScreen::WithoutView);
    arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
    raceScores = QVector<ScoreEntry>(ScoreTableSize);
    maxPuzzle = 0;
    lastName = QString();
    scorePlace = -1;
    replayPlaying = false;
    gameMode = ArcadeMode;
    puzzleIndex = 0;
}

void ScreensTest::TearDown()
{
    // The replay is closed while its directory is still current and present.
    replayClose();
    replayPlaying = false;
    gameMap.stop();
    // The screen deletes every top-level, and with them all the screens.
    screen.reset();
    // The directory is removed with the fixture, after this runs, so the process leaves it first.
    QDir::setCurrent(oldDir);
}

ScoreEntry scoreEntry(const QString &name, int level, int score, int time)
{
    ScoreEntry e;
    e.name = name;
    e.level = level;
    e.score = score;
    e.time = time;
    // Integer division: a score of 1234 gives 123 balls, and one below 10 gives none.
    e.balls = score / 10;
    return e;
}

void ScreensTest::click(GWidget *w)
{
    clickWidget(screen.get(), w);
}

void ScreensTest::doubleClick(GWidget *w)
{
    // The middle is taken once, so the second press hits the same point even if the first click
    // moves the widget.
    const QPointF p = middleOf(w);
    clickAt(screen.get(), p);
    screen->mouseDoubleClick(p, Qt::LeftButton, Qt::LeftButton);
    screen->mouseRelease(p, Qt::LeftButton, Qt::NoButton);
}

bool ScreensTest::key(int k, const QString &text)
{
    return pressKeyDown(screen.get(), k, text);
}

void ScreensTest::writeReplay(const QString &fileName, int mode, int steps)
{
    replayCreate(fileName, mode, 0, 1234);
    // A failed assertion leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_NE(replayFile, nullptr);
    for (int i = 0; i < steps; ++i)
        writeStepRecord({});
    replayClose();
}

void ScreensTest::writeTag(const QString &fileName, const QByteArray &tag)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tag);
}

QByteArray ScreensTest::readTag(const QString &fileName)
{
    QFile f(fileName);
    // An unopenable file and an empty one both give an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}
