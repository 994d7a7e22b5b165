// The play screen drawn for real with the generated assets into the game's 640 x 480 window,
// its step timer driven by the screen's clock as the event loop drives it.
#include "tests/support/gamelook.h"
#include "tests/support/playtestsupport.h"
#include "tests/support/recordedgames.h"
#include "tests/support/screentesting.h"
#include "tests/support/shownview.h"

#include "engine/ui/gview.h"
#include "game/board/gamestate.h"
#include "game/board/map.h"
#include "game/data/ratingtitles.h"
#include "game/data/replay.h"
#include "game/data/settings.h"
#include "screens/enddialogs.h"
#include "screens/gamewindow.h"
#include "screens/pauseoverlay.h"
#include "screens/startgame.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimerEvent>

#include <memory>

namespace {

class PlayDisplay : public InTempDir
{
protected:
    void SetUp() override
    {
        InTempDir::SetUp();
        screen.reset(openShownScreen());
        ASSERT_TRUE(screen->viewUsable);
        installGameLook(screen.get());
        screen->setClock([this] { return now; });
        arcadeHelp = raceHelp = 0;
    }
    void TearDown() override
    {
        replayClose();
        gameMap.stop();
        replayPlaying = false;
        screen.reset();
        InTempDir::TearDown();
    }

    // One pass of the play screen's timer, `ms` after the last on the screen's clock.
    void frame(qint64 ms)
    {
        now += ms;
        QTimerEvent e(0);
        QCoreApplication::sendEvent(gameWindow, &e);
    }
    // The effects' time since the clock stopped, on the drawing's 2 s round.
    int effectsAfter(int before) const
    {
        return ((afterEndTime - before) % effectPeriodMs + effectPeriodMs) % effectPeriodMs;
    }
    QImage grab(const char *name)
    {
        const QImage img = screen->view->grabFrame(false).convertToFormat(QImage::Format_RGB32);
        img.save(QStringLiteral(BRIMVALE_FRAME_DIR "/%1.png").arg(QLatin1String(name)));
        return img;
    }

    std::unique_ptr<GScreen> screen;
    qint64 now = 1000;
};

// Window pixels of board cell (x, y): column 0 left, row 0 at the bottom.
QRect cellPixels(int x, int y)
{
    const float left = 1035.0f + float(x) * cellSize, top = 2765.0f - float(y + 1) * cellSize;
    return QRect(int(left * 0.16f), int(top * 0.16f), int(cellSize * 0.16f), int(cellSize * 0.16f));
}

const RecordedGame *recordedGame(const char *name)
{
    for (const RecordedGame &g : recordedGames())
        if (g.name == QLatin1String(name))
            return &g;
    return nullptr;
}

int changedPixels(const QImage &a, const QImage &b, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// The window pixels of a rectangle in a widget's own units.
QRect pixelsOf(const GWidget *w, QRect r)
{
    r.translate(w->mapToScreen());
    return QRect(int(r.x() * 0.16f), int(r.y() * 0.16f), int(r.width() * 0.16f),
                 int(r.height() * 0.16f));
}

} // namespace

// The words over a paused game pulse, and the end dialog's title waves, on the screen state's
// clock: two seconds on that clock bring the same frame back, one second (the title: three
// quarters) another, however quickly or slowly the machine draws them.
TEST_F(PlayDisplay, ThePauseWordsAndTheEndTitleMoveOnTheScreensClock)
{
    const RecordedGame *game = recordedGame("arcade-left-early");
    ASSERT_TRUE(game);
    fillRatingTitles();
    writeRaw("game.rep", game->replayFile());
    ASSERT_TRUE(loadReplay("game.rep"));
    for (int i = 0; i < 10; ++i)
        frame(10);
    pressKeyDown(screen.get(), Qt::Key_Space, " ");
    ASSERT_TRUE(pauseOverlay && pauseOverlay->isVisible());
    // The two lines of words, above the serpent.
    const QRect words = pixelsOf(pauseOverlay, QRect(0, 200, pauseOverlay->width(), 400));
    frame(2000 - now % 2000); // the words fully lit
    const QImage lit = grab("play_paused_lit");
    frame(1000);
    const QImage faded = grab("play_paused_faded");
    frame(1000);
    const QImage litAgain = grab("play_paused_lit_again");
    EXPECT_GT(changedPixels(lit, faded, words), 1000) << "a second on the screen's clock fades them";
    EXPECT_EQ(changedPixels(lit, litAgain, words), 0) << "the next brings them back";
    pressKeyDown(screen.get(), Qt::Key_Space, " ");

    for (int i = 0; i < 4; ++i)
        pressKeyDown(screen.get(), Qt::Key_Plus, "+");
    for (int i = 0; i < 5000 && !(endWindow && endWindow->isVisible()); ++i)
        frame(10);
    ASSERT_TRUE(endWindow && endWindow->isVisible()) << "the replay ended";
    // The title's line with its waves, under "your rating".
    const QRect title = pixelsOf(endWindow, QRect(0, 150, endWindow->width(), 500));
    const QImage first = grab("play_end_title");
    frame(750);
    const QImage moved = grab("play_end_title_750ms");
    frame(6000 - 750);
    const QImage back = grab("play_end_title_6s");
    EXPECT_GT(changedPixels(first, moved, title), 500) << "the title waves on the screen's clock";
    EXPECT_EQ(changedPixels(first, back, title), 0) << "six seconds on, wave and colours are back";
}

// Behind the end dialog the spikes turn, the rings spin and the Race warning blinks on at the
// wall clock's pace, also when the replay that ended was played fast; the steps and the time
// that make the score stay where the end left them.
TEST_F(PlayDisplay, TheEffectsRunOnBehindTheEndDialogAtTheWallClocksPace)
{
    // A game left early stands on its board with a spiked ball when its replay runs out.
    const RecordedGame *left = recordedGame("arcade-left-early");
    ASSERT_TRUE(left);
    writeRaw("left.rep", left->replayFile());
    ASSERT_TRUE(loadReplay("left.rep"));
    for (int i = 0; i < 4; ++i)
        pressKeyDown(screen.get(), Qt::Key_Plus, "+");
    ASSERT_GT(gameWindow->loop().speed(), 5.0f);
    for (int i = 0; i < 5000 && !(endWindow && endWindow->isVisible()); ++i)
        frame(10);
    ASSERT_TRUE(endWindow && endWindow->isVisible()) << "the replay ended";
    QRect spikedCell;
    for (int i = gameMap.boardListHead; i > 0 && i < gameMap.boardObjects.size();
         i = gameMap.object(i).nextOnBoard) {
        const MapObject &o = gameMap.object(i);
        if (o.spiked && !o.isSegment)
            spikedCell = cellPixels(o.x, o.y);
    }
    ASSERT_FALSE(spikedCell.isNull()) << "a spiked ball stands on the board";

    frame(1); // the step the end left pending
    const int steps = stepCount, time = gameTime, end = endGameTime, after = afterEndTime;
    const QImage first = grab("play_replay_ended");
    // 100 ms in frames of one millisecond each: a refused step per frame would race ahead.
    for (int i = 0; i < 100; ++i)
        frame(1);
    const QImage second = grab("play_replay_ended_100ms");
    EXPECT_GT(changedPixels(first, second, spikedCell), 20) << "the spiked ball stands still";
    EXPECT_EQ(effectsAfter(after), 100) << "the effects keep the wall clock's pace";
    EXPECT_EQ(stepCount, steps);
    EXPECT_EQ(gameTime, time);
    EXPECT_EQ(endGameTime, end);
    endWindow->close();

    // After a game played to its end, as after its replay.
    startGame(RaceMode, 0, true);
    while (gameWindow->step()) {
    }
    ASSERT_TRUE(endWindow && endWindow->isVisible());
    const int liveSteps = stepCount, liveTime = gameTime, liveEnd = endGameTime;
    frame(1);
    const int liveAfter = afterEndTime;
    for (const qint64 ms : {1, 10, 16})
        for (int i = 0; i < 100; ++i)
            frame(ms);
    EXPECT_EQ(effectsAfter(liveAfter), (100 + 1000 + 1600) % effectPeriodMs);
    EXPECT_EQ(stepCount, liveSteps);
    EXPECT_EQ(gameTime, liveTime);
    EXPECT_EQ(endGameTime, liveEnd);
    EXPECT_TRUE(endWindow->isVisible());
}

// Frames that begin as the frames before them did put that beginning back as one picture. What
// the player sees must be the same pixels as the frame drawn draw by draw, in every frame: while
// the serpent runs over the board, when the pause overlay comes and goes, and behind the end
// dialog whose effects run on.
TEST_F(PlayDisplay, FramesFromTheStillLayerAreTheFramesDrawnDrawByDraw)
{
    const RecordedGame *game = recordedGame("arcade-left-early");
    ASSERT_TRUE(game);
    writeRaw("game.rep", game->replayFile());
    ASSERT_TRUE(loadReplay("game.rep"));

    int framesFromLayer = 0, framesCompared = 0;
    // One frame as the view draws it, then the same frame drawn without the layer.
    auto compare = [&](const char *when, int i) {
        const QImage layered = screen->view->grabFrame(false);
        const GStillLayer::FrameReport report = screen->view->lastFrame();
        const QImage plain = screen->view->grabLastFrameDrawByDraw(false);
        ++framesCompared;
        if (report.fromLayer > 0)
            ++framesFromLayer;
        if (layered != plain) {
            ADD_FAILURE() << when << ", frame " << i << ": " << changedPixels(layered, plain, layered.rect())
                          << " pixels differ; " << report.fromLayer << " of " << report.commands
                          << " draws came from the layer" << (report.made ? ", which was made then" : "");
            return false;
        }
        return true;
    };
    bool same = true;
    for (int i = 0; same && i < 300; ++i) {
        frame(10);
        same = compare("playing", i);
    }
    // The frames go by the test's clock, so these counts are the same on every machine. The
    // third frame alike (frame 2) makes the picture, and frames 3 and 4 come whole from it; the
    // serpent's first move (frame 5) lets it go, and one let go so soon is made again only 8
    // frames later (frame 11): from frame 12 on the board's background comes from the layer.
    const int playingFromLayer = framesFromLayer;
    EXPECT_EQ(playingFromLayer, 2 + 288) << "the board's background comes from the layer while it plays";

    pressKeyDown(screen.get(), Qt::Key_Space, " ");
    for (int i = 0; same && i < 20; ++i) {
        frame(10);
        same = compare("paused", i);
    }
    pressKeyDown(screen.get(), Qt::Key_Space, " ");
    for (int i = 0; same && i < 20; ++i) {
        frame(10);
        same = compare("going on", i);
    }
    EXPECT_EQ(framesFromLayer, playingFromLayer + 40) << "the background stays held under the overlay";
    const int beforeTheEnd = framesFromLayer;

    for (int i = 0; i < 4; ++i)
        pressKeyDown(screen.get(), Qt::Key_Plus, "+");
    for (int i = 0; i < 5000 && !(endWindow && endWindow->isVisible()); ++i)
        frame(10);
    ASSERT_TRUE(endWindow && endWindow->isVisible()) << "the replay ended";
    for (int i = 0; same && i < 40; ++i) {
        frame(16);
        same = compare("behind the end dialog", i);
    }
    // Under the dialog the background is held from its first frame. The picture grows by what
    // three frames drew alike, and a draw it took in that changes 29 frames on lets it go: 8
    // frames then wait for the next. 32 frames of 40 from the layer.
    EXPECT_EQ(framesFromLayer, beforeTheEnd + 32) << "of " << framesCompared << " frames";
    RecordProperty("playingFromLayer", playingFromLayer);
    RecordProperty("fromLayer", framesFromLayer);
    RecordProperty("compared", framesCompared);
}
