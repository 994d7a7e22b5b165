#include "screens/pauseoverlay.h"

#include "screens/firstuse.h"
#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gclock.h"
#include "engine/ui/gscreen.h"
#include "game/board/map.h"

#include <QKeyEvent>

#include <cstdlib>

PauseOverlay *pauseOverlay = nullptr;

void showPauseOverlay()
{
    screenOnFirstUse(pauseOverlay)->exec();
}

PauseOverlay::PauseOverlay()
    : GDialog(0)
{
    pauseOverlay = this;
    // Placed once: the board is always 12 x 12 in this game.
    setGeometry(placeFor(gameMap.mapWidth, gameMap.mapHeight));
    escapeDisabled = 1;
}

PauseOverlay::~PauseOverlay()
{
    forgetScreen(pauseOverlay, this);
}

QRect PauseOverlay::placeFor(int boardWidth, int boardHeight)
{
    const float w = boardWidth * cellSize;
    const float h = boardHeight * cellSize;
    return QRect(int((4000.0f - w) * 0.5f + 310.0f), int((3000.0f - h) * 0.5f + 10.0f), int(w),
                 int(h));
}

float PauseOverlay::pulseAlpha(int t)
{
    return float(std::abs(1000 - t)) * 0.0012f;
}

void PauseOverlay::paintEvent(QPaintEvent *)
{
    // No panel and no frame: the board stays in sight under the words.
    // The pulse keeps the screen state's clock, as every animation does.
    const int t = int((GClock::now() % 2000 + 2000) % 2000);
    const int w = width();
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    GPainter p;
    p.setBlendMode(BlendAlpha);
    p.setColor(1, 1, 1, pulseAlpha(t));
    p.setTextFormat(300, 300, 0);
    const QString paused = tr("GAME PAUSED");
    p.drawText(QRectF(0, 200, w, 200), paused.constData(), centred, paused.size());
    p.setColor(1, 1, 1, 1);
    p.setTextFormat(180, 180, 0);
    const QString resume = tr("press space to resume game");
    p.drawText(QRectF(0, 400, w, 200), resume.constData(), centred, resume.size());
}

void PauseOverlay::keyPressEvent(QKeyEvent *e)
{
    // Every other key is swallowed by the modal overlay, Escape included, and so are the
    // repeats of a Space still held down since it paused.
    if (e->key() != Qt::Key_Space || repeatsHeldKey(*e))
        return;
    e->accept();
    accept();
    // The clock runs on from here: the paused time is never turned into steps.
    if (gameWindow)
        gameWindow->continueAfterOverlay();
}
