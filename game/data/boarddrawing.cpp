/*
 * Paints a game in progress from the board's global state, through the OpenGL matrix stack.
 * drawPlayScreen draws the background, flips y for drawBoard and undoes the flip before drawHud.
 * drawBoard works from the bottom layer up, shadows first, then walls, balls and effects, so the
 * order of the calls decides what covers what. Colours out of range and missing pictures resolve
 * to the null texture, and frame numbers are clamped to their sheet.
 */
#include "game/data/boarddrawing.h"

#include "game/data/assets.h"
#include "game/data/drawhelpers.h"
#include "game/board/map.h"
#include "game/board/puzzles.h"

#include "engine/graphics/gpainter.h"
#include "engine/ui/gwidget.h"

#include <QCoreApplication>
#include <QRectF>
#include <QString>
#include <GL/gl.h>

#include <algorithm>

namespace {

const float pi = 3.14159265358979f;
const int ballHalfSize = ballSpriteSize / 2;
const float shadowAlpha = 0.3f;

// The play screen's texts belong to its translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("GameWindow", text);
}

void translateToCell(int x, int y)
{
    glTranslatef((float(x) + 0.5f) * cellSize, (float(y) + 0.5f) * cellSize, 0.0f);
}

// A missing sheet (a colour without one, or a picture that failed to load) draws nothing.
const GTexture &frameAt(const TextureFrames &frames, int index)
{
    // Clamped to the frames there are: 70 in a sheet of 64 gives 63, a negative index gives 0. An
    // empty list also gives 0, hence the separate test.
    index = std::max(0, std::min(index, int(frames.size()) - 1));
    return frames.isEmpty() ? nullTexture() : frames[index];
}

const TextureFrames &sheetAt(const SheetsByColour &sheets, int colour)
{
    // Static, because the function returns a reference that must outlive the call.
    static const TextureFrames none;
    return colour >= 0 && colour < sheets.size() ? sheets[colour] : none;
}

// The clock of the spikes, the rings and the warning blink: the game's time, and on behind
// the end dialog once that has stopped.
int effectClock(int period)
{
    // Each clock is reduced before the sum, so two large times cannot overflow it. With period
    // 2000, times of 5300 and 900 give 1300 + 900 = 2200, then 200; adding the period once more
    // brings a negative remainder into range.
    const int t = gameTime % period + afterEndTime % period;
    return (t % period + period) % period;
}

// Every spiked ball shows the same frame at the same moment.
int spikeFrame()
{
    const int t = effectClock(2000);
    return t * 64 / 2000;
}

bool validObject(int index)
{
    // Index 0 or below ends a list, so the walks below stop there and entry 0 is never drawn.
    return index > 0 && index < gameMap.boardObjects.size();
}

// A segment is already in its new cell while the serpent glides toward it: draw it back
// along its direction by the offset that is left.
void applySegmentDisplacement(const MapObject &o)
{
    // The matrix turns to face backwards, moves along its own x axis and turns back, so only the
    // position changes and the sprite keeps its heading. An offset of 0.25 leaves the segment a
    // quarter cell behind. While onlyMoversMove is set, segments not marked as moving stay in
    // their cell.
    const float angle = directionAngle(o.direction) + pi;
    rotateRadians(angle);
    if (serpentOffset != 0.0f && (!onlyMoversMove || o.moving))
        glTranslatef(serpentOffset * cellSize, 0.0f, 0.0f);
    rotateRadians(-angle);
}

// The wall bar on the cell edge its side names, two thirds of a cell thick, one cell long.
void drawWallAt(const WallSegment &wall, float dx, float dy)
{
    GPainter p;
    glPushMatrix();
    translateToCell(wall.x, wall.y);
    // The shift comes before the turn for the side, so the shadow falls the same way for every
    // wall.
    glTranslatef(dx, dy, 0.0f);
    switch (wall.side) {
    case 1: glTranslatef(-cellSize / 2, 0.0f, 0.0f); break;
    case 2: glTranslatef(cellSize / 2, 0.0f, 0.0f); break;
    // After the turn by -90 degrees local x points down the board, so plus half a cell reaches the
    // lower edge and, for side 8, minus half a cell the upper one.
    case 4:
        glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
        glTranslatef(cellSize / 2, 0.0f, 0.0f);
        break;
    case 8:
        glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
        glTranslatef(-cellSize / 2, 0.0f, 0.0f);
        break;
    default: break;
    }
    const float t = cellSize / 3, l = cellSize / 2;
    p.drawTexture(-t, -l, -t, l, t, l, t, -l, wallTexture);
    glPopMatrix();
}

const QVector<WallSegment> *currentWalls()
{
    if (gameMode != PuzzleMode || puzzleIndex < 0 || puzzleIndex >= puzzles.size())
        return nullptr;
    return &puzzles[puzzleIndex].walls;
}

void drawWalls(bool shadows)
{
    const QVector<WallSegment> *walls = currentWalls();
    if (!walls)
        return;
    GPainter p;
    if (shadows)
        p.setColor(0, 0, 0, shadowAlpha);
    else
        p.setColor(1, 1, 1, 1);
    for (const WallSegment &wall : *walls)
        drawWallAt(wall, shadows ? 25.0f : 0.0f, shadows ? -25.0f : 0.0f);
}

void drawBoardShadows()
{
    for (int i = gameMap.boardListHead; validObject(i); i = gameMap.object(i).nextOnBoard) {
        const MapObject &o = gameMap.object(i);
        glPushMatrix();
        translateToCell(o.x, o.y);
        if (o.isSegment)
            applySegmentDisplacement(o);
        drawBallShadow(1.0f, o.spiked);
        glPopMatrix();
    }
}

void drawLooseBalls()
{
    for (int i = gameMap.boardListHead; validObject(i); i = gameMap.object(i).nextOnBoard) {
        const MapObject &o = gameMap.object(i);
        if (o.isSegment)
            continue;
        glPushMatrix();
        translateToCell(o.x, o.y);
        drawBall(o.colour, 1.0f, o.rollAngle, o.heading, o.spiked);
        glPopMatrix();
    }
}

// Tail first, so that the head lies on top.
void drawSerpent()
{
    for (int i = serpentTail; validObject(i); i = gameMap.object(i).towardHead) {
        const MapObject &o = gameMap.object(i);
        glPushMatrix();
        translateToCell(o.x, o.y);
        applySegmentDisplacement(o);
        drawBall(o.colour, 1.0f, o.rollAngle, o.heading, o.spiked);
        glPopMatrix();
    }
}

void drawExplodingBalls()
{
    GPainter p;
    for (const ExplodingBall &b : explodingBalls) {
        if (b.hidden)
            continue;
        glPushMatrix();
        translateToCell(b.x, b.y);
        // The ball shows until 50 and the flash starts after 0, so from 1 to 49 both are drawn,
        // the flash on top. drawBoard drops the shadow at the same 50; change them together.
        if (b.timer < 50)
            drawBall(b.colour, 1.0f, b.rollAngle, b.heading, b.spiked);
        if (b.timer > 0) {
            p.setColor(1, 1, 1, 1);
            // The 24 frames spread over 750 ms: 375 gives frame 12, and from 750 on the last frame
            // stays.
            const int frame = std::min(b.timer * 24 / 750, 23);
            p.drawTexture(-500, -500, -500, 500, 500, 500, 500, -500, frameAt(blowFrames, frame));
        }
        glPopMatrix();
    }
}

int splinterFrame(const Splinter &s)
{
    // The factor is 32 / (2 pi), one turn over 32 frames: an angle of 3.2 gives frame 16. The cap
    // covers a full turn; frameAt raises a negative result to 0.
    return std::min(int(s.angle * 5.092958f), 31);
}

void drawSplinters()
{
    GPainter p;
    for (const Splinter &s : splinters) {
        if (s.timer < 0 || s.kind < 0 || s.kind > 3)
            continue;
        // The shadow grows and pales with time: at 500 the scale is 1 and the alpha 0.3 / 2 =
        // 0.15. The splinter itself keeps its size, a half side of 12 units for kind 0 up to 48
        // for kind 3.
        const float scale = float(s.timer) * 0.002f;
        const float k = float(s.kind / 2);
        const float z = float(s.kind + 1) * 12.0f;
        glPushMatrix();
        glTranslatef(s.x, s.y, 0.0f);
        glTranslatef(k * scale, -k * scale, 0.0f);
        glScalef(scale, scale, 1.0f);
        p.setColor(0, 0, 0, shadowAlpha / (scale + 1.0f));
        // value() returns a temporary, an empty one for a missing kind. The reference from frameAt
        // may point into it, so it must be used within this one statement.
        p.drawTexture(-z, -z, -z, z, z, z, z, -z,
                      frameAt(splinterShadowSheets.value(s.kind), splinterFrame(s)));
        glPopMatrix();
    }
    p.setColor(1, 1, 1, 1);
    for (const Splinter &s : splinters) {
        if (s.timer < 0 || s.kind < 0 || s.kind > 3)
            continue;
        const float z = float(s.kind + 1) * 12.0f;
        glPushMatrix();
        glTranslatef(s.x, s.y, 0.0f);
        p.drawTexture(-z, -z, -z, z, z, z, z, -z,
                      frameAt(sheetAt(splinterSheets.value(s.kind), s.colour), splinterFrame(s)));
        glPopMatrix();
    }
}

// Rising texts: grow to 400 units in 800 ms, stay opaque, fade out from 1000 ms on.
void drawHudMessages()
{
    GPainter p;
    for (const HudMessage &m : hudMessages) {
        glPushMatrix();
        glTranslatef(float(gameMap.mapWidth) * cellSize * 0.5f,
                     float(gameMap.mapHeight / 2) * cellSize + float(m.age) * 0.2f, 0.0f);
        // The board is flipped, so the text is flipped back to read upright.
        glScalef(1.0f, -1.0f, 1.0f);
        const float grey = 0.6f + float(m.age) * 0.001f;
        p.setColor(grey, grey, grey, std::min(float(2000 - m.age) * 0.001f, 1.0f));
        const float h = float(std::min(m.age / 2, 400));
        p.setTextFormat(1.2f * h, h, 0.0f);
        const QRectF place(0, 0, 1, 1);
        // Drawn twice, first covering and then adding light, which brightens the text; the alpha
        // mode is set again for each message.
        p.setBlendMode(BlendAlpha);
        p.drawText(place, m.text.constData(), 0x84, m.text.size());
        p.setBlendMode(BlendAdditive);
        p.drawText(place, m.text.constData(), 0x84, m.text.size());
        glPopMatrix();
    }
}

void drawShockRings()
{
    GPainter p;
    const int spin = effectClock(2000);
    for (const ShockRing &r : shockRings) {
        if (r.timer < 0)
            continue;
        glPushMatrix();
        translateToCell(r.x, r.y);
        // A clock round of 2000 is exactly one turn, so the ring does not jump when the clock
        // wraps.
        rotateRadians(float(spin) * pi / 1000.0f);
        // From timer 0 to 600 the ring fades from 0.84 to 0 while its half side grows from 150 to
        // 300.
        p.setColor(1, 1, 1, float(600 - r.timer) * 0.0014f);
        const float z = float(r.timer / 4 + 150);
        p.drawTexture(-z, -z, -z, z, z, z, z, -z, shockTexture);
        glPopMatrix();
    }
}

// The arrow from the head's centre along the steering angle.
void drawHeadArrow()
{
    if (!validObject(serpentHead))
        return;
    const MapObject &head = gameMap.object(serpentHead);
    const float angle = directionAngle(head.direction) + pi;
    GPainter p;
    glPushMatrix();
    translateToCell(head.x, head.y);
    rotateRadians(angle);
    if (serpentOffset != 0.0f && !onlyMoversMove)
        glTranslatef(serpentOffset * cellSize, 0.0f, 0.0f);
    // Undoes the turn used for the glide and adds the steering angle in one step, leaving
    // headAngle as the total turn.
    rotateRadians(headAngle - angle);
    p.setColor(1, 1, 1, 0.6f);
    p.drawTexture(0, -100, 0, 100, 200, 100, 200, -100, arrowTexture);
    glPopMatrix();
}

void drawCentredText(GPainter &p, float x, float y, const QString &text)
{
    p.drawText(QRectF(x, y, 1, 1), text.constData(), 0x84, text.size());
}

// The share of the level (or of the race goal) reached, 0 to 1. A goal no larger than its
// start, or a clock past its goal, cannot make the bar run backwards or off the meter.
float meterRatio()
{
    float ratio = 0.0f;
    if (gameMode == RaceMode) {
        if (raceGoal > 0)
            ratio = float(shownRaceClock) / float(raceGoal);
    } else if (levelGoal > previousGoal) {
        // Counted from the previous goal: with goals 1000 and 3000, a value of 1500 fills 0.25 of
        // the meter.
        ratio = (progressValue - float(previousGoal)) / float(levelGoal - previousGoal);
    }
    if (!(ratio > 0.0f))
        return 0.0f;
    return std::min(ratio, 1.0f);
}

void drawProgressMeter()
{
    GPainter p;
    // The 2600 units are a bottom cap of 100, a middle of 2400 and a top cap of 100. At half full
    // m is 1300: the cap is whole and the middle reaches from y 2640 up to 2640 - 1200 = 1440.
    const int m = int(meterRatio() * 2600.0f);
    if (m > 0) {
        if (gameMode == RaceMode && raceGoal > 0 && float(raceClock) / float(raceGoal) < 0.25f) {
            const float phase = float(effectClock(1000));
            // A V-shaped wave: 1.5 at phase 0, 0 at 500, then back up. Values above 1 hold the bar
            // at full strength for about a third of each round.
            p.setColor(1, 0, 0, std::abs(1.0f - phase * 0.002f) * 1.5f);
        } else {
            p.setColor(0.8f, 0, 1, 1);
        }
        p.drawTexture(3810, 2740, 3810, 2640, 3990, 2640, 3990, 2740,
                      glowTexture.subTexture(0, 0, 1, float(std::min(m, 100)) * 0.005f));
        if (m > 100) {
            const float t = 2640.0f - float(std::min(m - 100, 2400));
            p.drawTexture(3810, 2640, 3810, t, 3990, t, 3990, 2640,
                          glowTexture.subTexture(0, 0.49f, 1, 0.02f));
        }
        if (m > 2500)
            p.drawTexture(3810, 240, 3810, 140, 3990, 140, 3990, 240,
                          glowTexture.subTexture(0, 0.5f, 1, float(std::min(m - 2400, 100)) * 0.005f));
    }
    p.setColor(1, 1, 1, 1);
    p.drawTexture(3800, 100, 3800, 2650, 3950, 2650, 3950, 100, progressMaskTexture);
}

} // namespace

void drawBallShadow(float size, bool spiked)
{
    const float a = size * 0.8f + 0.2f;
    const float f = spiked ? size * 1.28f : size;
    glScalef(f, f, 1.0f);
    GPainter p;
    p.setColor(0, 0, 0, a * shadowAlpha);
    const GTexture &texture = spiked ? frameAt(spikedShadowFrames, spikeFrame()) : ballShadowTexture;
    const float s = float(ballSpriteSize), c = cellSize;
    p.drawTexture(-0.5f * s, -0.7f * c, -0.5f * s, 1.2f * s - 0.7f * c, 0.7f * s, 1.2f * s - 0.7f * c,
                  0.7f * s, -0.7f * c, texture);
}

void drawBall(int colour, float size, float rollAngle, float heading, bool spiked)
{
    GPainter p;
    glPushMatrix();
    const float a = size * 0.8f + 0.2f;
    const float f = spiked ? size * 1.28f : size;
    glScalef(f, f, 1.0f);
    // The outer matrix holds the scale and the inner one the rolling direction, so the inner pop
    // leaves the shading scaled but unturned.
    glPushMatrix();
    p.setColor(1, 1, 1, a);
    if (spiked) {
        // The spiked sheets are drawn upside down.
        glScalef(1.0f, -1.0f, 1.0f);
        drawCenteredSquare(ballHalfSize, frameAt(sheetAt(spikedBallSheets, colour), spikeFrame()));
    } else {
        rotateRadians(heading);
        // The factor is 64 / (2 pi) frames per radian: a roll of 1 gives frame 10, and a full turn
        // is held at 63.
        const int frame = std::min(int(rollAngle * 10.185916f), 63);
        drawCenteredSquare(ballHalfSize, frameAt(sheetAt(ballSheets, colour), frame));
    }
    glPopMatrix();
    if (!spiked) {
        // Shading and highlight stay put while the surface rolls beneath them.
        p.setColor(0, 0, 0, a);
        drawCenteredSquare(ballHalfSize, ballDarkTexture);
        p.setColor(1, 1, 1, a);
        drawCenteredSquare(ballHalfSize, ballLightTexture);
    }
    glPopMatrix();
}

void drawBoard(float width, float height)
{
    GPainter p;
    glPushMatrix();
    // Centres the board, then moves it 310 right and 10 up. In a width of 4000, a board 2700 wide
    // starts at 650 + 310 = 960.
    glTranslatef((width - float(gameMap.mapWidth) * cellSize) * 0.5f + 310.0f,
                 (height - float(gameMap.mapHeight) * cellSize) * 0.5f + 10.0f, 0.0f);
    p.setBlendMode(BlendAlpha);

    drawWalls(true);
    drawBoardShadows();
    // Copied once (a shared copy) and walked twice, for the shadows and the balls.
    const QList<AppearingBall> appearing = gameMap.appearingBalls;
    for (const AppearingBall &b : appearing) {
        if (b.timer < 0)
            continue;
        glPushMatrix();
        translateToCell(b.x, b.y);
        // The size goes from 0 to 1 as the timer nears ballGrowMs. A negative timer hides the
        // ball, and both walks must test for it alike.
        drawBallShadow(float(b.timer) / float(ballGrowMs), b.spiked);
        glPopMatrix();
    }
    for (const ExplodingBall &b : explodingBalls) {
        if (b.hidden || b.timer >= 50)
            continue;
        glPushMatrix();
        translateToCell(b.x, b.y);
        drawBallShadow(1.0f, b.spiked);
        glPopMatrix();
    }
    drawWalls(false);
    drawLooseBalls();
    drawSerpent();
    for (const AppearingBall &b : appearing) {
        if (b.timer < 0)
            continue;
        glPushMatrix();
        translateToCell(b.x, b.y);
        drawBall(b.colour, float(b.timer) / float(ballGrowMs), b.rollAngle, b.heading, b.spiked);
        glPopMatrix();
    }
    drawExplodingBalls();
    drawSplinters();
    drawHudMessages();
    drawShockRings();
    drawHeadArrow();
    glPopMatrix();
}

void drawHud()
{
    GPainter p;
    p.setBlendMode(BlendAlpha);
    p.setTextFormat(400, 200, 0);
    p.setColor(0.5f, 0.3f, 0.3f, 1);
    drawCentredText(p, 400, 380, QString::number(shownScore, 10));
    p.setColor(0.95f, 0.95f, 0.6f, 1);
    if (gameMode == ArcadeMode || gameMode == RaceMode) {
        drawCentredText(p, 400, 1180, tr("Lives x %1").arg(livesLeft, 0, 10, QChar(' ')));
        drawCentredText(p, 400, 1460, tr("Level %1").arg(gameLevel, 0, 10, QChar(' ')));
    }
    if (gameMode == ArcadeMode) {
        drawCentredText(p, 400, 2700, QString::number(bonusPool / 1000, 10));
        p.setTextFormat(240, 200, 0);
        drawCentredText(p, 400, 2500, tr("Bonus points:"));
    }
    drawProgressMeter();
}

GTexture playScreenBackground()
{
    return currentTheme >= 0 && currentTheme < hudTextures.size() ? hudTextures[currentTheme]
                                                                  : nullTexture();
}

void drawPlayScreen(GWidget *screen)
{
    const float width = float(screen->width());
    const float height = float(screen->height());
    GPainter p;
    p.setColor(1, 1, 1, 1);
    p.drawTexture(0, 0, 0, height, width, height, width, 0, playScreenBackground());

    // The flip is kept to the board: the background and the HUD are laid out with y down.
    glPushMatrix();
    screen->flipY();
    drawBoard(width, height);
    glPopMatrix();

    drawHud();
}
