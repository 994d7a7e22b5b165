// The puzzle selection, the score window with its name entry, the end dialogs and the pause
// overlay drawn for real with the generated assets and font into a 640 x 480 frame, as the
// player sees them. Each frame is kept as a PNG beside the test.
#include "game/data/assets.h"
#include "screens/enddialogs.h"
#include "game/data/ratingtitles.h"
#include "game/board/gamestate.h"
#include "screens/gamestyle.h"
#include "screens/gamewindow.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/glineedit.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "screens/imagebutton.h"
#include "game/board/map.h"
#include "screens/pauseoverlay.h"
#include "game/board/puzzles.h"
#include "screens/puzzlewindow.h"
#include "game/data/replay.h"
#include "game/data/scoretable.h"
#include "screens/scorewindow.h"
#include "tests/screens/scores/screenstest.h"
#include "tests/support/scratchsettings.h"
#include "tests/screens/scores/scriptedgame.h"
#include "game/data/settings.h"
#include "tests/support/gamelook.h"
#include "tests/support/shownsuite.h"
#include "screens/startgame.h"

#include <GL/gl.h>

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// 6.25 virtual units per pixel both ways.
QRect toPixels(const QRect &r)
{
    return QRect(QPoint(int(r.left() / 6.25), int(r.top() / 6.25)),
                 QPoint(int((r.right() + 1) / 6.25) - 1, int((r.bottom() + 1) / 6.25) - 1));
}

int countPixels(const QImage &img, const QRect &area, bool (*test)(QRgb))
{
    int n = 0;
    const QRect r = area & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test(img.pixel(x, y)))
                ++n;
    return n;
}

bool isMagenta(QRgb p)
{
    return qRed(p) > 180 && qBlue(p) > 180 && qGreen(p) < 90;
}

bool isWhite(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

// A line of text drawn alone where a dialog draws it (white, centred in its rectangle, in the
// dialog's own place on the screen), over black: the pixels it lights.
class TextAlone : public GWidget
{
public:
    TextAlone(const QRect &dialog, const QRectF &rect, const QString &text, const GTextFormat &format)
        : GWidget(nullptr, StayOnTop), m_rect(rect), m_text(text), m_format(format)
    {
        setGeometry(dialog);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        GPainter p;
        p.setColor(0, 0, 0, 1);
        p.setBlendMode(BlendOpaque);
        p.fillRect(0, 0, float(width()), float(height()));
        p.setTextFormat(m_format);
        p.setColor(1, 1, 1, 1);
        p.setBlendMode(BlendAlpha);
        p.drawText(m_rect, m_text.constData(), Qt::AlignHCenter | Qt::AlignVCenter, m_text.size());
    }

private:
    QRectF m_rect;
    QString m_text;
    GTextFormat m_format;
};

class ScoresDisplay : public ShownScreenSuite
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        keepSettingsIn(dir->path());
        QDir::setCurrent(dir->path());
        openSuiteScreen();
        style = installGameLook(screen);
        fillRatingTitles();
        buildPuzzles();
    }
    static void TearDownTestSuite()
    {
        replayClose();
        gameMap.stop();
        closeSuiteScreen();
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        ShownScreenSuite::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(frameTopLeftTexture.isNull()) << "the assets are in the resource tree";
        screen->closeAll();
        style->glowTable.clear();
    }

    // Lights the widget that has the focus, as the game module's glow timer would.
    void lightFocus()
    {
        if (screen->focusWidget)
            style->glowTable[screen->focusWidget] = 1000;
    }

    QImage frame(const char *name)
    {
        const QImage img = screen->view->grabFrame(false).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(img.size(), QSize(640, 480));
        const QString path = QStringLiteral(BRIMVALE_FRAME_DIR "/%1.png").arg(QLatin1String(name));
        EXPECT_TRUE(img.save(path)) << path.toStdString();
        return img;
    }

    // Reads a line of a dialog's frame as a player does: the share of the pixels that the
    // text lights, drawn alone in its place, that stand out white in the frame.
    double reads(const QImage &shown, GWidget *dialog, const QRectF &rect, const QString &text,
                 const GTextFormat &format)
    {
        TextAlone alone(dialog->geometry(), rect, text, format);
        alone.show();
        const QImage mask = screen->view->grabFrame(false).convertToFormat(QImage::Format_RGB32);
        alone.hide();
        int lit = 0, white = 0;
        const QRect area = toPixels(dialog->geometry()) & mask.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(mask.pixel(x, y)) < 160)
                    continue;
                ++lit;
                white += isWhite(shown.pixel(x, y));
            }
        }
        EXPECT_GT(lit, 20) << "the text lights pixels: " << text.toStdString();
        return lit ? double(white) / lit : 0.0;
    }
    // A line the player reads there, and one standing in its place that the player does not.
    void expectReads(const QImage &shown, GWidget *dialog, const QRectF &rect, const QString &text,
                     const QString &notThere, const GTextFormat &format)
    {
        const double there = reads(shown, dialog, rect, text, format);
        const double notRead = reads(shown, dialog, rect, notThere, format);
        EXPECT_GT(there, 0.8) << text.toStdString();
        EXPECT_LT(notRead, 0.6) << notThere.toStdString();
    }

    // A game running on the board for a while, for the dialogs to stand over.
    void runGame(int mode, int puzzle)
    {
        startGame(mode, puzzle, true);
        for (int i = 0; i < 400; ++i)
            gameWindow->step();
    }

    static inline QTemporaryDir *dir = nullptr;
    static inline GameStyle *style = nullptr;
};

} // namespace

TEST_F(ScoresDisplay, PuzzleSelectionCrossesOutTheLockedThumbnails)
{
    maxPuzzle = 6;
    showPuzzleWindow();
    ASSERT_FALSE(puzzleThumbnails.at(0).isNull());
    // The selected one is lit, as the glow timer keeps it.
    style->glowTable[puzzleWindow->buttons.at(6)] = 1000;
    const QImage img = frame("puzzle_selection");

    // All unlocked, the same selection: the red cross was on the locked thumbnails only.
    maxPuzzle = 19;
    puzzleWindow->refresh();
    puzzleWindow->select(6);
    const QImage open = frame("puzzle_selection_all_open");
    for (int i = 0; i < 20; ++i) {
        const QRect r = toPixels(puzzleWindow->buttons.at(i)->geometry());
        int changed = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                changed += img.pixel(x, y) != open.pixel(x, y);
        if (i <= 6)
            EXPECT_EQ(changed, 0) << i;
        else
            EXPECT_GT(changed, 150) << i;
    }
    // The number and the name of the selection stand under the grid.
    EXPECT_GT(countPixels(img, toPixels(QRect(1000, 2600, 2000, 350)), isWhite), 100);
}

TEST_F(ScoresDisplay, ScoreTablesWithTheNewRowInMagentaAndTheNameEntry)
{
    arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
    raceScores = QVector<ScoreEntry>(ScoreTableSize);
    const char *names[] = {"Morgan", "Alex", "Maximilian Featherstone", "Robin", "Kim", "Jo", "WWWWWWWWWWWWWWWWWWWWWWWW"};
    for (int i = 0; i < 7; ++i)
        arcadeScores[i] = scoreEntry(names[i], 12 - i, 25000 - 2500 * i, 300000);
    for (int i = 0; i < 4; ++i)
        raceScores[i] = scoreEntry(names[i], 6 - i, 9000 - 1000 * i, 95000 + 20000 * i);
    ASSERT_TRUE(saveScores());
    replayCreate(replayFileName(0, 0), 0, 0, 1);
    replayClose();

    // The end of an Arcade game that takes the third place.
    gameMode = ArcadeMode;
    gameLevel = 11;
    gameScore = 23000;
    ballsExploded = 400;
    endGameTime = 280000;
    scorePlace = scorePosition(gameMode, gameLevel, gameScore, endGameTime);
    ASSERT_EQ(scorePlace, 1);
    lastName = "Quinn";
    if (!scoreWindow)
        new ScoreWindow;
    scoreWindow->setGameType(0, true);
    scoreWindow->show();
    scoreWindow->askName();
    lightFocus();
    frame("score_name_entry");

    nameDialog->accept();
    ASSERT_EQ(scoreWindow->highlightRow, 1);
    style->glowTable.clear();
    const QImage arcade = frame("score_table_arcade");
    const QRect row1 = toPixels(scoreWindow->rows.at(1)->geometry());
    const QRect row0 = toPixels(scoreWindow->rows.at(0)->geometry());
    EXPECT_GT(countPixels(arcade, row1, isMagenta), 50);
    EXPECT_EQ(countPixels(arcade, row0, isMagenta), 0);
    EXPECT_GT(countPixels(arcade, row0, isWhite), 50);
    // Rows past the last entry are left empty.
    EXPECT_EQ(countPixels(arcade, toPixels(scoreWindow->rows.at(9)->geometry()), isWhite), 0);

    scoreWindow->changeGameType();
    const QImage race = frame("score_table_race");
    EXPECT_EQ(countPixels(race, row1, isMagenta), 0);
}

TEST_F(ScoresDisplay, EndOfGameShowsTheRatingAndTheFigures)
{
    arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
    runGame(ArcadeMode, 0);
    gameLevel = 20;
    gameScore = 48210;
    bonusTotal = 1234500;
    combosTotal = 37;
    scorePlace = 0;
    replayClose();
    showEndWindow();
    lightFocus();
    const QImage place = frame("end_game_top_score");
    // The title spans much of the dialog's width in colour.
    const QRect titleBand = toPixels(QRect(800, 500 + 200, 2400, 450));
    EXPECT_GT(countPixels(place, titleBand, [](QRgb p) { return qMax(qRed(p), qMax(qGreen(p), qBlue(p))) > 150; }), 200);

    scorePlace = -1;
    endWindow->exec();
    lightFocus();
    const QImage noPlace = frame("end_game_no_place");
    // The figures of the game, under their names.
    const int half = endWindow->width() / 2;
    const GTextFormat figures = endWindow->textFormat();
    expectReads(noPlace, endWindow, QRectF(0, 550, half, 200), "score", "level", figures);
    expectReads(noPlace, endWindow, QRectF(0, 750, half, 200), "48210", "0", figures);
    expectReads(noPlace, endWindow, QRectF(half, 550, half, 200), "level", "score", figures);
    expectReads(noPlace, endWindow, QRectF(half, 750, half, 200), "20", "1", figures);
    expectReads(noPlace, endWindow, QRectF(0, 1050, half, 200), "bonus points", "combos", figures);
    // The bonus in points, a hundredth of the total kept.
    expectReads(noPlace, endWindow, QRectF(0, 1250, half, 200), "12345", "1234500", figures);
    expectReads(noPlace, endWindow, QRectF(half, 1250, half, 200), "37", "0", figures);
    // No place: the two ways on, and no top score button.
    EXPECT_FALSE(endWindow->topScoreButton->isVisible());
    EXPECT_TRUE(endWindow->menuButton->isVisible());
    EXPECT_TRUE(endWindow->restartButton->isVisible());
}

TEST_F(ScoresDisplay, EndOfPuzzleCompletedAndFailed)
{
    runGame(PuzzleMode, 4);
    gameMap.result = 1;
    replayClose();
    showEndPuzzleWindow();
    lightFocus();
    const QImage completed = frame("end_puzzle_completed");
    const float w = float(endPuzzleWindow->width());
    const GTextFormat big(300, 200, 0);
    const QString name = puzzles.at(4).name;
    expectReads(completed, endPuzzleWindow, QRectF(0, 100, w, 200), "Puzzle 5 completed!",
                "Puzzle 5 failed!", big);
    expectReads(completed, endPuzzleWindow, QRectF(0, 300, w, 200), name, "Puzzle 4", big);
    expectReads(completed, endPuzzleWindow, QRectF(0, 500, w, 200), "your rating", "Puzzle 5",
                GTextFormat(200, 150, 0));

    gameMap.result = -1;
    endPuzzleWindow->exec();
    lightFocus();
    const QImage failed = frame("end_puzzle_failed");
    expectReads(failed, endPuzzleWindow, QRectF(0, 400, w, 200), "Puzzle 5 failed!",
                "Puzzle 5 completed!", big);
    expectReads(failed, endPuzzleWindow, QRectF(0, 600, w, 200), name, "Puzzle 4", big);
}

TEST_F(ScoresDisplay, PauseOverlayLiesOverTheBoard)
{
    runGame(RaceMode, 0);
    showPauseOverlay();
    const QImage img = frame("pause_overlay");
    // The steady line is always there, inside the board.
    EXPECT_GT(countPixels(img, toPixels(QRect(1035, 235 + 400, 2550, 200)), isWhite), 50);
}

// A whole game as the player meets its end: the script plays until the game ends by itself,
// and the end dialog and the name entry come up over the board and the table.
TEST_F(ScoresDisplay, AScriptedGameToItsEndAndTheScoreEntry)
{
    arcadeScores = QVector<ScoreEntry>(ScoreTableSize);
    lastName = QString();
    auto press = [](int k) {
        currentScreen->keyReleased = true;
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        currentScreen->keyPress(e);
    };
    ASSERT_TRUE(playScoringArcadeGame(press));
    ASSERT_TRUE(endWindow && endWindow->isVisible());
    lightFocus();
    frame("scripted_game_end");

    press(Qt::Key_Return);
    ASSERT_TRUE(nameDialog && nameDialog->isVisible());
    nameDialog->nameEdit->setText("Scripted Player");
    lightFocus();
    frame("scripted_game_name");
    press(Qt::Key_Return);
    EXPECT_EQ(arcadeScores.at(0).name, "Scripted Player");
    style->glowTable.clear();
    const QImage table = frame("scripted_game_table");
    EXPECT_GT(countPixels(table, toPixels(scoreWindow->rows.at(0)->geometry()), isMagenta), 50);
}
