#include "game/data/assets.h"
#include "game/data/boarddrawing.h"
#include "game/board/map.h"
#include "game/board/puzzles.h"

#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "engine/ui/gwidget.h"
#include "tests/support/shownsuite.h"

#include <QImage>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Stands in for the play screen: the whole virtual screen, drawn by the board drawing.
class PlayScreenProbe : public GWidget
{
public:
    PlayScreenProbe()
    {
        setGeometry(0, 0, 4000, 3000);
        show();
    }
    bool backgroundOnly = false;
    int depthBefore = -1, depthAfter = -1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        if (backgroundOnly) {
            GPainter p;
            p.setColor(1, 1, 1, 1);
            p.drawTexture(0, 0, 0, 3000, 4000, 3000, 4000, 0, hudTextures[currentTheme]);
        } else {
            drawPlayScreen(this);
        }
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    }
};

// A 640 x 480 window: one pixel is 6.25 virtual units each way.
QPoint toPixel(float vx, float vy)
{
    return QPoint(int(vx * 0.16f), int(vy * 0.16f));
}

// The centre of board cell (x, y) on the screen: column 0 left, row 0 at the bottom.
QPoint cellPixel(int x, int y)
{
    return toPixel(1035.0f + (x + 0.5f) * cellSize, 2765.0f - (y + 0.5f) * cellSize);
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

int changedPixels(const QImage &a, const QImage &b, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (distance(a.pixel(x, y), b.pixel(x, y)) > 24)
                ++n;
    return n;
}

class BoardDrawing : public ShownScreenSuite
{
protected:
    static void SetUpTestSuite()
    {
        openSuiteScreen();
        screen->defaultFont = buildFont();
        loadAssets();
        for (int theme = 0; theme < 4; ++theme)
            loadHudTexture(theme);
        probe = new PlayScreenProbe;
    }
    static void TearDownTestSuite()
    {
        delete probe;
        probe = nullptr;
        closeSuiteScreen();
    }

    void SetUp() override
    {
        ShownScreenSuite::SetUp();
        if (HasFatalFailure())
            return;
        probe->backgroundOnly = false;
        explodingBalls.clear();
        splinters.clear();
        hudMessages.clear();
        shockRings.clear();
        gameMode = ArcadeMode;
        currentTheme = 0;
        gameMap.start();
        gameMap.appearingBalls.clear();
        hudMessages.clear();
    }

    QImage frame()
    {
        const QImage img = screen->view->grabFrame(false).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(QSize(640, 480), img.size());
        EXPECT_EQ(probe->depthBefore, probe->depthAfter);
        return img;
    }

    // The play screen's picture alone, with nothing of the board or the HUD texts over it.
    QImage backgroundFrame()
    {
        probe->backgroundOnly = true;
        const QImage img = frame();
        probe->backgroundOnly = false;
        return img;
    }

    // Explosion flash and shock ring on cell (6, 6), a splinter flying off it.
    static void addExplosion()
    {
        ExplodingBall b;
        b.x = 6;
        b.y = 6;
        b.timer = 300;
        b.colour = 4;
        explodingBalls.push_back(b);
        ShockRing r;
        r.x = 6;
        r.y = 6;
        r.timer = 100;
        shockRings.push_back(r);
        Splinter s;
        s.x = 6.5f * cellSize + 250.0f;
        s.y = 6.5f * cellSize;
        s.kind = 3;
        s.timer = 400;
        s.colour = 6;
        s.angle = 1.0f;
        splinters.push_back(s);
    }

    static inline PlayScreenProbe *probe = nullptr;
};

TEST_F(BoardDrawing, PlainAndSpikedBallsLandInTheirCells)
{
    const QImage empty = frame();
    gameMap.placeBall(2, 3, 2, false, 0.5f, 0.0f);
    gameMap.placeBall(8, 8, 3, true, 0.0f, 0.0f);
    const QImage balls = frame();

    const QPoint red = cellPixel(2, 3);
    EXPECT_GT(distance(empty.pixel(red), balls.pixel(red)), 60);
    EXPECT_GT(qRed(balls.pixel(red)), qGreen(balls.pixel(red)) + 40);
    const QPoint green = cellPixel(8, 8);
    EXPECT_GT(distance(empty.pixel(green), balls.pixel(green)), 60);
    EXPECT_GT(qGreen(balls.pixel(green)), qRed(balls.pixel(green)) + 20);

    // Each ball stays inside its own cell's neighbourhood: the cells two away are untouched.
    for (const QPoint &p : {cellPixel(2, 5), cellPixel(4, 3), cellPixel(8, 10), cellPixel(10, 8)})
        EXPECT_LT(distance(empty.pixel(p), balls.pixel(p)), 8) << p.x() << "," << p.y();
}

TEST_F(BoardDrawing, ExplosionFlashStaysAroundItsCell)
{
    const QImage before = frame();
    addExplosion();
    const QImage after = frame();
    const QPoint c = cellPixel(6, 6);
    // The flash is 1000 units wide (160 pixels) around the cell centre.
    const QRect flash(c.x() - 80, c.y() - 80, 160, 160);
    EXPECT_GT(changedPixels(before, after, flash), 1000);
    EXPECT_EQ(0, changedPixels(before, after, QRect(0, 0, 640, flash.top() - 2)));
    EXPECT_EQ(0, changedPixels(before, after, QRect(0, flash.bottom() + 2, 640, 480 - flash.bottom() - 2)));
}

TEST_F(BoardDrawing, PuzzleWallStandsOnItsCellEdge)
{
    gameMode = PuzzleMode;
    puzzleIndex = 0;
    buildPuzzles();
    const QVector<WallSegment> saved = puzzles[0].walls;
    puzzles[0].walls.clear();
    const QImage open = frame();
    // The wall between cells (3, 5) and (4, 5), stored from both sides.
    puzzles[0].addWall(3, 5, 2);
    const QImage walled = frame();
    puzzles[0].walls = saved;

    const QPoint left = cellPixel(3, 5), right = cellPixel(4, 5);
    const QPoint edge((left.x() + right.x()) / 2, left.y());
    // The bar, one cell (34 pixels) long and two thirds of a cell thick, on the edge ...
    const QRect bar(edge.x() - 8, edge.y() - 14, 16, 28);
    EXPECT_GT(changedPixels(open, walled, bar), bar.width() * bar.height() * 3 / 4);
    // ... and nothing a cell above or below it, nor well inside the two cells.
    EXPECT_EQ(0, changedPixels(open, walled, QRect(edge.x() - 8, edge.y() - 40, 16, 16)));
    EXPECT_EQ(0, changedPixels(open, walled, QRect(edge.x() - 8, edge.y() + 24, 16, 16)));
    EXPECT_EQ(0, changedPixels(open, walled, QRect(left.x() - 12, edge.y() - 8, 4, 16)));
    EXPECT_EQ(0, changedPixels(open, walled, QRect(right.x() + 8, edge.y() - 8, 4, 16)));
}

TEST_F(BoardDrawing, HudTextsFollowTheMode)
{
    shownScore = 4321;
    livesLeft = 3;
    gameLevel = 2;
    bonusPool = 5000;
    const QImage background = backgroundFrame();
    const QImage arcade = frame();
    gameMode = PuzzleMode;
    const QImage puzzle = frame();

    // Text areas around the points the texts are centred on, in pixels.
    auto around = [](float vx, float vy) {
        const QPoint p = toPixel(vx, vy);
        return QRect(p.x() - 45, p.y() - 14, 90, 28);
    };
    const QRect score = around(400, 380), lives = around(400, 1180), bonus = around(400, 2700);
    EXPECT_GT(changedPixels(background, arcade, score), 40);
    EXPECT_GT(changedPixels(background, arcade, lives), 40);
    EXPECT_GT(changedPixels(background, arcade, bonus), 10);
    EXPECT_GT(changedPixels(background, puzzle, score), 40);
    EXPECT_EQ(0, changedPixels(background, puzzle, lives));
    EXPECT_EQ(0, changedPixels(background, puzzle, bonus));
}

TEST_F(BoardDrawing, ProgressMeterFillsFromTheBottom)
{
    previousGoal = 10;
    levelGoal = 20;
    progressValue = 10.0f;
    const QImage none = frame();
    progressValue = 15.0f;
    const QImage half = frame();

    const int x = toPixel(3900, 0).x();
    const QPoint low = toPixel(3900, 2400), high = toPixel(3900, 600);
    EXPECT_GT(distance(none.pixel(low), half.pixel(low)), 40);
    EXPECT_LT(distance(none.pixel(high), half.pixel(high)), 8);
    // Violet: red and blue over green.
    const QRgb bar = half.pixel(x, low.y());
    EXPECT_GT(qBlue(bar), qGreen(bar) + 40);
    EXPECT_GT(qRed(bar), qGreen(bar) + 20);

    // A level whose goal equals its start draws an empty meter rather than a garbage one.
    levelGoal = previousGoal;
    const QImage degenerate = frame();
    EXPECT_LT(distance(none.pixel(low), degenerate.pixel(low)), 8);
}

TEST_F(BoardDrawing, RaceMeterBlinksRedWhileTheClockIsLow)
{
    gameMode = RaceMode;
    raceGoal = 1000;
    shownRaceClock = 800;
    raceClock = 900;
    gameTime = 0;
    const QPoint low = toPixel(3900, 2400);
    const QRgb violet = frame().pixel(low);
    EXPECT_GT(qBlue(violet), qGreen(violet) + 40);
    // Under a quarter of the goal the bar turns red, however long the shown bar still is.
    raceClock = 200;
    const QRgb red = frame().pixel(low);
    EXPECT_GT(qRed(red), qBlue(red) + 40);
    // Half a second on the blink is at its faintest.
    gameTime = 500;
    const QRgb faint = frame().pixel(low);
    EXPECT_LT(qRed(faint) + 40, qRed(red));
}

TEST_F(BoardDrawing, OnlyMoversGlideWhileTheOthersWait)
{
    // The serpent is its one tail ball on (5, 0), heading up, half way to its cell.
    const QImage still = frame();
    serpentOffset = 0.5f;
    onlyMoversMove = true;
    gameMap.object(serpentTail).moving = false;
    const QImage waiting = frame();
    EXPECT_EQ(0, changedPixels(still, waiting, QRect(0, 0, 640, 480)));
    onlyMoversMove = false;
    const QImage gliding = frame();
    const QPoint c = cellPixel(5, 0);
    // Drawn half a cell back along its way, below its cell: the top of the cell clears.
    EXPECT_GT(changedPixels(still, gliding, QRect(c.x() - 10, c.y() - 16, 20, 6)), 40);
    serpentOffset = 0.0f;
}

TEST_F(BoardDrawing, GrowingBallsAndNegativeTimersDrawOnlyWhenDue)
{
    const QImage empty = frame();
    AppearingBall queued;
    queued.x = 2;
    queued.y = 8;
    queued.colour = 4;
    queued.timer = -500;
    gameMap.appearingBalls.prepend(queued);
    ExplodingBall hidden;
    hidden.x = 9;
    hidden.y = 3;
    hidden.timer = 300;
    hidden.hidden = true;
    explodingBalls.push_back(hidden);
    const QImage waiting = frame();
    EXPECT_EQ(0, changedPixels(empty, waiting, QRect(0, 0, 640, 480)));

    gameMap.appearingBalls.first().timer = 1000;
    const QImage growing = frame();
    const QPoint c = cellPixel(2, 8);
    EXPECT_GT(distance(empty.pixel(c), growing.pixel(c)), 20);
    // At half size the ball covers half its cell: 8 pixels out from the centre stays clear.
    EXPECT_LT(distance(empty.pixel(c.x() - 12, c.y()), growing.pixel(c.x() - 12, c.y())), 8);
}

// The whole scene at once: the serpent, plain, spiked and growing balls, an explosion, the
// HUD texts and a combo message, then a puzzle with its walls. Each part shows where it
// belongs; the frames are saved as well, for a look by eye.
TEST_F(BoardDrawing, DrawsAFullSceneAndSavesItsFrames)
{
    shownScore = 12345;
    bonusPool = 42000;
    previousGoal = 0;
    levelGoal = 40;
    progressValue = 30.0f;
    const QImage background = backgroundFrame();
    const QImage empty = frame();

    int previous = serpentHead;
    const int colours[] = {2, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const int b = gameMap.placeBall(5 - i - 1, 0, colours[i], false, 0.7f * i, 0.0f);
        MapObject &o = gameMap.object(b);
        o.isSegment = true;
        o.direction = 2;
        o.towardHead = previous;
        gameMap.object(previous).towardTail = b;
        serpentTail = b;
        previous = b;
    }
    // Serpent links from tail to head: tail (1,0) ... head (5,0).
    gameMap.placeBall(3, 4, 5, false, 2.0f, 1.0f);
    gameMap.placeBall(7, 4, 6, false, 4.0f, 0.5f);
    gameMap.placeBall(9, 9, 2, true, 0.0f, 0.0f);
    gameMap.placeBall(2, 9, 4, true, 0.0f, 0.0f);
    AppearingBall growing;
    growing.x = 10;
    growing.y = 2;
    growing.colour = 3;
    growing.timer = 1200;
    gameMap.appearingBalls.prepend(growing);
    addExplosion();
    HudMessage m;
    m.text = QStringLiteral("Combo x2");
    m.age = 900;
    hudMessages.push_back(m);
    const QImage img = frame();
    EXPECT_TRUE(img.save(QStringLiteral(BRIMVALE_FRAME_PNG "-arcade.png")));

    enum Hue { Red, Green, Blue, White, Yellow };
    struct Ball
    {
        int x, y;
        Hue hue;
    };
    for (const Ball &b : {Ball{4, 0, Red}, Ball{2, 0, Green}, Ball{1, 0, Blue}, Ball{3, 4, White},
                          Ball{7, 4, Yellow}, Ball{9, 9, Red}, Ball{2, 9, Blue}, Ball{10, 2, Green}}) {
        const QPoint p = cellPixel(b.x, b.y);
        const QRgb c = img.pixel(p);
        SCOPED_TRACE(testing::Message() << "ball on " << b.x << "," << b.y << ": " << qRed(c) << " "
                                        << qGreen(c) << " " << qBlue(c));
        EXPECT_GT(distance(empty.pixel(p), c), 60);
        switch (b.hue) {
        case Red: EXPECT_GT(qRed(c), std::max(qGreen(c), qBlue(c)) + 40); break;
        case Green: EXPECT_GT(qGreen(c), std::max(qRed(c), qBlue(c)) + 20); break;
        case Blue: EXPECT_GT(qBlue(c), std::max(qRed(c), qGreen(c)) + 40); break;
        case White: EXPECT_GT(std::min({qRed(c), qGreen(c), qBlue(c)}), 150); break;
        case Yellow: EXPECT_GT(std::min(qRed(c), qGreen(c)), qBlue(c) + 40); break;
        }
    }
    // The score and the bonus stand in the HUD over its picture.
    auto around = [](float vx, float vy) {
        const QPoint p = toPixel(vx, vy);
        return QRect(p.x() - 45, p.y() - 14, 90, 28);
    };
    EXPECT_GT(changedPixels(background, img, around(400, 380)), 40);
    EXPECT_GT(changedPixels(background, img, around(400, 2700)), 10);

    // A puzzle as it starts: walls, preset balls, score and meter only.
    gameMode = PuzzleMode;
    puzzleIndex = 4;
    currentTheme = 2;
    buildPuzzles();
    const QVector<WallSegment> walls = puzzles[4].walls;
    ASSERT_FALSE(walls.isEmpty());
    gameMap.start();
    hudMessages.clear();
    puzzles[4].walls.clear();
    const QImage open = frame();
    puzzles[4].walls = walls;
    const QImage walled = frame();
    EXPECT_TRUE(walled.save(QStringLiteral(BRIMVALE_FRAME_PNG "-puzzle.png")));
    // Every wall stands on its cell's edge: half way to the neighbour its side names.
    for (const WallSegment &w : walls) {
        const int dx = w.side == 1 ? -1 : w.side == 2 ? 1 : 0;
        const int dy = w.side == 4 ? -1 : w.side == 8 ? 1 : 0;
        const QPoint a = cellPixel(w.x, w.y), b = cellPixel(w.x + dx, w.y + dy);
        const QPoint edge((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        EXPECT_GT(changedPixels(open, walled, QRect(edge.x() - 2, edge.y() - 2, 5, 5)), 8)
            << "wall on " << w.x << "," << w.y << " side " << w.side;
    }
}

} // namespace
