#include "screens/enddialogs.h"

#include "screens/firstuse.h"
#include "screens/wiredbuttons.h"
#include "game/data/ratingtitles.h"
#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/glabel.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "game/board/map.h"
#include "game/board/puzzles.h"
#include "game/data/replay.h"
#include "screens/scorewindow.h"
#include "screens/startgame.h"

#include <QtMath>

#include <GL/gl.h>

EndWindow *endWindow = nullptr;
EndPuzzleWindow *endPuzzleWindow = nullptr;
GClock titleClock;
int endGameTime = 0;

void showEndWindow()
{
    screenOnFirstUse(endWindow)->exec();
}

void showEndPuzzleWindow()
{
    screenOnFirstUse(endPuzzleWindow)->exec();
}

namespace {

constexpr int wavePeriodMs = 1500;
constexpr int letterWaveStepMs = 400;
constexpr int colourPeriodMs = 2000;
constexpr int titleFormatWidth = 400;
constexpr int titleFormatHeight = 300;
const int centred = Qt::AlignHCenter | Qt::AlignVCenter;

// The half-width buttons are a little narrow for "main menu" and "next puzzle" in the
// dialog's own letters.
GTextFormat pairButtonFormat()
{
    return GTextFormat(340, 200, 0);
}

// The way out of both end dialogs: "main menu" on the left and the dialog's second choice on
// the right, in the narrower letters, linked left and right.
void addEndButtons(GDialog *dialog, const QString &menuText, const QString &secondText,
                   const char *secondSlot, GButton *&menuButton, GButton *&secondButton)
{
    // The row's position comes from the dialog's height, so the dialog must be resized before this
    // call: a height of 2000 puts the pair at 1600, 1500 at 1100.
    const ButtonPair pair = newButtonPair(dialog, dialog->height() - 400, menuText, SLOT(menu()),
                                          secondText, secondSlot);
    menuButton = pair.left;
    secondButton = pair.right;
    menuButton->linkRight(secondButton);
    menuButton->setTextFormat(pairButtonFormat());
    secondButton->setTextFormat(pairButtonFormat());
}

int titleElapsed()
{
    const qint64 period = qint64(wavePeriodMs) * colourPeriodMs;
    // A clock set back (a test's, or another screen's) still gives a place on the wave.
    return int((titleClock.elapsed() % period + period) % period);
}

void drawTextIn(GPainter &p, const QRectF &r, const QString &text)
{
    p.drawText(r, text.constData(), centred, text.size());
}

} // namespace

QString ratingTitleForLevel(int level)
{
    return ratingTitles.value(qMin(level, 20));
}

int wavyPhase(int elapsed, int i)
{
    // Both terms are reduced before they are added, so a long title cannot overflow the product;
    // the largest is 400 * 1499. At 1600 ms letter 4 gets 100 + 1600 = 1700, which wraps to phase
    // 200.
    return (elapsed % wavePeriodMs + letterWaveStepMs * (i % wavePeriodMs)) % wavePeriodMs;
}

// The factor is 2 pi / 1500, so phase 375 is a quarter turn and gives the full 60, while phase
// 1125 gives -60.
float wavyOffset(int phase)
{
    // One period per 1500 ms; the amplitude is a fifth of the letters' height.
    return float(qSin(phase * 0.0041887905) * titleFormatHeight * 0.2);
}

float wavyColour(int elapsed, int i, int k)
{
    // The fold at 1 turns the sawtooth into a triangle: at 500 ms letter 0 has green at 500 + 888
    // = 1388, or 1.388, which becomes 0.612. The 64-bit sum keeps a large elapsed plus the
    // letter's offset from overflowing.
    const int t = int((qint64(elapsed) + 133 * qint64(i) + 888 * k) % colourPeriodMs);
    float v = t * 0.001f;
    if (v > 1.0f)
        v = 2.0f - v;
    return v;
}

void drawWavyTitle(const QString &title, int w, int y)
{
    GPainter p;
    p.setBlendMode(BlendAdditive);
    glPushMatrix();
    p.setTextFormat(titleFormatWidth, titleFormatHeight, 0);
    const GFont font = p.font();
    // The total width and each advance below are scaled by the same format width; otherwise the
    // title would sit off centre.
    const int tw = int(font.textWidth(title.constData(), title.size()) * titleFormatWidth);
    glTranslatef(float(w / 2 - tw / 2), float(y), 0);
    const int elapsed = titleElapsed();
    for (int i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        // The inner matrix holds only this letter's lift. The advance is applied after it is
        // popped, so the x steps add up from letter to letter while the lifts do not.
        glPushMatrix();
        glTranslatef(0, wavyOffset(wavyPhase(elapsed, i)), 0);
        p.setColor(wavyColour(elapsed, i, 0), wavyColour(elapsed, i, 1), wavyColour(elapsed, i, 2), 1);
        p.drawText(0, 0, &c, 1);
        glPopMatrix();
        // A character the font lacks takes no room, as in the width above.
        const GGlyph *glyph = font.glyph(c);
        glTranslatef(glyph ? glyph->advance * titleFormatWidth : 0.0f, 0, 0);
    }
    glPopMatrix();
}

// --- EndWindow --------------------------------------------------------------------------

EndWindow::EndWindow()
    : GDialog(0)
{
    endWindow = this;
    const int W = 2400;
    const int H = 2000;
    resizeCentered(W, H);

    ratingLabel = new GLabel(this);
    ratingLabel->setAlignment(centred);
    ratingLabel->setTextFormat(GTextFormat(200, 150, 0));
    ratingLabel->setGeometry(0, 50, W, 200);

    // Without the game's wiring: it leaves the game at once and the score window takes over.
    topScoreButton = new GButton(tr("top score"), this);
    topScoreButton->setGeometry(100, H - 400, W - 200, 300);
    connect(topScoreButton, SIGNAL(clicked()), this, SLOT(record()));

    addEndButtons(this, tr("main menu"), tr("restart"), SLOT(restart()), menuButton, restartButton);

    escapeDisabled = 1;
}

EndWindow::~EndWindow()
{
    forgetScreen(endWindow, this);
}

void EndWindow::exec()
{
    // The entry takes the time of the game's end.
    endGameTime = gameTime;
    title = ratingTitleForLevel(gameLevel);
    ratingLabel->setText(tr("your rating"));
    if (scorePlace == -1 && !replayPlaying) {
        topScoreButton->hide();
        menuButton->show();
        restartButton->show();
        restartButton->setEnabled(true);
        menuButton->setFocus();
    } else {
        topScoreButton->show();
        menuButton->hide();
        restartButton->hide();
        topScoreButton->setFocus();
    }
    titleClock.restart();
    GDialog::exec();
}

void EndWindow::record()
{
    // Kept before leaveGame, so the name question below depends on how the finished game was
    // played and not on what leaving does to the flag.
    const bool fromReplay = replayPlaying;
    leaveGame();
    screenOnFirstUse(scoreWindow);
    // leaveGame brought the main menu up; the score window takes its place.
    if (currentScreen)
        currentScreen->closeAll();
    scoreWindow->setGameType(gameMode, true);
    scoreWindow->show();
    if (!fromReplay)
        scoreWindow->askName();
    accept();
}

void EndWindow::menu()
{
    leaveGame();
    accept();
}

void EndWindow::restart()
{
    gameMap.stop();
    if (pauseMenu)
        pauseMenu->close();
    startGame(gameMode, puzzleIndex, false);
    accept();
}

void EndWindow::paintEvent(QPaintEvent *e)
{
    GDialog::paintEvent(e);
    drawWavyTitle(title, width(), 250);

    GPainter p;
    p.setTextFormat(textFormat());
    p.setColor(1, 1, 1, 1);
    p.setBlendMode(BlendAlpha);
    // Four figures in a two by two grid, each value 200 below its caption; bonusTotal is shown in
    // hundreds, so 1200 appears as 12.
    const int half = width() / 2;
    drawTextIn(p, QRectF(0, 550, half, 200), tr("score"));
    drawTextIn(p, QRectF(0, 750, half, 200), QString::number(gameScore));
    drawTextIn(p, QRectF(half, 550, half, 200), tr("level"));
    drawTextIn(p, QRectF(half, 750, half, 200), QString::number(gameLevel));
    drawTextIn(p, QRectF(0, 1050, half, 200), tr("bonus points"));
    drawTextIn(p, QRectF(0, 1250, half, 200), QString::number(bonusTotal / 100));
    drawTextIn(p, QRectF(half, 1050, half, 200), tr("combos"));
    drawTextIn(p, QRectF(half, 1250, half, 200), QString::number(combosTotal));
}

// --- EndPuzzleWindow --------------------------------------------------------------------

EndPuzzleWindow::EndPuzzleWindow()
    : GDialog(0)
{
    endPuzzleWindow = this;
    const int W = 2400;
    const int H = 1500;
    resizeCentered(W, H);

    // The second button's text is set each time the dialog opens.
    addEndButtons(this, tr("main menu"), QString(), SLOT(b2slot()), menuButton, secondButton);

    escapeDisabled = 1;
}

EndPuzzleWindow::~EndPuzzleWindow()
{
    forgetScreen(endPuzzleWindow, this);
}

void EndPuzzleWindow::exec()
{
    if (gameMap.result == 1) {
        secondButton->setText(tr("next puzzle"));
        // No puzzle follows the last one. The other paths call show() because the dialog is reused
        // and the button may still be hidden from an earlier opening.
        if (puzzleIndex == puzzleCount - 1)
            secondButton->hide();
        else
            secondButton->show();
    } else {
        secondButton->setText(tr("try again"));
        secondButton->show();
    }
    // The dialog would hand the focus back to the button pressed last time ("try again",
    // say), and a Return would repeat that choice unasked.
    menuButton->setFocus();
    GDialog::exec();
}

void EndPuzzleWindow::menu()
{
    gameMap.stop();
    leaveGame();
    accept();
}

void EndPuzzleWindow::b2slot()
{
    accept();
    // The same result that chose the button's text in exec decides here: a win goes on to the next
    // puzzle, a failure replays the current one.
    if (gameMap.result == 1) {
        if (puzzleIndex != puzzleCount - 1)
            startGame(PuzzleMode, puzzleIndex + 1, true);
        return;
    }
    if (pauseMenu)
        pauseMenu->close();
    gameMap.stop();
    startGame(gameMode, puzzleIndex, false);
}

void EndPuzzleWindow::paintEvent(QPaintEvent *e)
{
    GDialog::paintEvent(e);
    GPainter p;
    p.setColor(1, 1, 1, 1);
    p.setBlendMode(BlendAlpha);
    p.setTextFormat(300, 200, 0);
    const int w = width();
    const QString name =
        puzzleIndex >= 0 && puzzleIndex < puzzles.size() ? puzzles.at(puzzleIndex).name : QString();
    if (gameMap.result == 1) {
        drawTextIn(p, QRectF(0, 100, w, 200), tr("Puzzle %1 completed!").arg(puzzleIndex + 1));
        drawTextIn(p, QRectF(0, 300, w, 200), name);
        p.setTextFormat(200, 150, 0);
        drawTextIn(p, QRectF(0, 500, w, 200), tr("your rating"));
        // puzzleIndex counts from 0, so the first puzzle takes title 1. Unlike in
        // ratingTitleForLevel, the index is not capped at 20 here.
        drawWavyTitle(ratingTitles.value(puzzleIndex + 1), w, 700);
    } else {
        drawTextIn(p, QRectF(0, 400, w, 200), tr("Puzzle %1 failed!").arg(puzzleIndex + 1));
        drawTextIn(p, QRectF(0, 600, w, 200), name);
    }
}
