/*
 * Lets the player pick a puzzle from a grid of thumbnails and starts it. Opening the screen runs
 * refresh(), which locks what lies beyond maxPuzzle and selects the highest puzzle reached. A
 * click on a thumbnail goes through puzzle() to select(), and play() hands the checked one to
 * startGame(). The grid buttons reach the window through the global puzzleWindow, so the
 * constructor sets that pointer and sizes the button list before it makes the first of them.
 */
#include "screens/puzzlewindow.h"

#include "screens/firstuse.h"
#include "game/data/assets.h"
#include "game/data/drawhelpers.h"
#include "screens/wiredbuttons.h"
#include "screens/gamestyle.h"
#include "engine/graphics/gpainter.h"
#include "engine/host/gmod.h"
#include "screens/imagebutton.h"
#include "screens/mainwindow.h"
#include "game/board/puzzles.h"
#include "game/data/settings.h"
#include "screens/startgame.h"

#include <QMouseEvent>

#include <GL/gl.h>

PuzzleWindow *puzzleWindow = nullptr;
GTexture puzzleBackgroundTexture;
QVector<GTexture> puzzleThumbnails;

namespace {

constexpr int gridColumns = 5;
constexpr int thumbnailSize = 450;
constexpr int gridPitch = 550;

// maxPuzzle is itself still open: at 3, puzzles 0 to 3 can be played and 4 is the first locked
// one.
bool isLocked(int index)
{
    return index > maxPuzzle;
}

} // namespace

QString puzzleThumbnailName(int index)
{
    return QStringLiteral(":/puzzle%1.jpg").arg(index, 2, 10, QLatin1Char('0'));
}

PuzzleButton::PuzzleButton(int i)
    : GButton(puzzleWindow, 0), index(i)
{
    QVector<PuzzleButton *> &buttons = puzzleWindow->buttons;
    // The window makes the buttons in ascending order, so the left and upper neighbours linked
    // below are already in the list.
    buttons[i] = this;
    // Puzzle 7 falls in column 2 of row 1, which puts its corner at x = 700 + 1100 = 1800 and y =
    // 440 + 550 = 990.
    const int column = i % gridColumns;
    const int row = i / gridColumns;
    // The arrow keys walk the grid.
    if (column > 0)
        buttons[i - 1]->linkRight(this);
    if (row > 0)
        buttons[i - gridColumns]->linkDown(this);
    setCheckable(true);
    connect(this, &GButton::toggled, [this](bool checked) { GameStyle::holdGlow(this, checked); });
    setGeometry(700 + gridPitch * column, 440 + gridPitch * row, thumbnailSize, thumbnailSize);
    connect(this, SIGNAL(clicked()), puzzleWindow, SLOT(puzzle()));
    wireButtonSounds(this);
}

PuzzleButton::~PuzzleButton()
{
    // A button may be destroyed while still checked, with no toggled(false) to end the hold.
    GameStyle::holdGlow(this, false);
}

void PuzzleButton::paintEvent(QPaintEvent *)
{
    const int w2 = width() / 2;
    const int h2 = height() / 2;
    const float g = GameStyle::glow(this);
    GPainter p;
    p.setColor(1, 1, 1, 0.6f + 0.4f * g);
    // Unlit at 90 %, fully lit at 120 %, about the centre. The widget walk restores the
    // matrix after the handler.
    glTranslatef(float(w2), float(h2), 0);
    const float s = 0.9f + 0.3f * g;
    glScalef(s, s, 1);
    if (index >= 0 && index < puzzleThumbnails.size())
        drawCenteredSquare(float(w2), puzzleThumbnails.at(index));
    if (isChecked()) {
        // This multiplies the scale above: at full glow the frame stands at 1.2 x 1.1 = 1.32 times
        // the button's size, while the picture, already drawn, stays at 1.2.
        glScalef(1.1f, 1.1f, 1);
        drawFrame(float(-w2), float(-h2), float(width()), float(height()), 90);
    }
    if (isLocked(index)) {
        p.setColor(1, 0, 0, 0.5f);
        p.setTextFormat(700, 350, 0);
        p.setBlendMode(BlendAdditive);
        const QChar cross('x');
        drawCharInRect(QRect(0, 0, 0, 0), &cross, Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

void PuzzleButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    // play() takes no index but starts the checked puzzle, so this relies on the first click of
    // the pair having selected this one.
    puzzleWindow->play();
    e->accept();
}

PuzzleWindow::PuzzleWindow()
    : PictureScreen(puzzleBackgroundTexture)
{
    puzzleWindow = this;
    puzzleBackgroundTexture.load(":/puzzlewindow.jpg", BlendOpaque);

    buttons.resize(puzzleCount);
    for (int i = 0; i < puzzleCount; ++i)
        new PuzzleButton(i);

    puzzleThumbnails.resize(puzzleCount);
    for (int i = 0; i < puzzleCount; ++i) {
        puzzleThumbnails[i].load(puzzleThumbnailName(i), BlendAlpha);
        puzzleThumbnails[i].setSmooth(true);
    }

    m_back = new ImageButton(buttonBackTexture, this);
    m_back->setGeometry(100, 1400, 500, 500);
    connect(m_back, SIGNAL(clicked()), this, SLOT(back()));
    m_play = new ImageButton(buttonPlayTexture, this);
    m_play->setGeometry(3400, 1400, 500, 500);
    connect(m_play, SIGNAL(clicked()), this, SLOT(play()));
    m_back->linkRight(m_play);
}

PuzzleWindow::~PuzzleWindow()
{
    // The buttons are children and go with the window; only the list is left to drop.
    buttons.clear();
    forgetScreen(puzzleWindow, this);
}

void PuzzleWindow::select(int i)
{
    if (i < 0 || i >= buttons.size())
        return;
    selected = i;
    // A click toggles a checkable button by itself, so clicking the selected one would uncheck it;
    // clearing all and checking i again leaves exactly one checked.
    for (PuzzleButton *b : qAsConst(buttons))
        b->setChecked(false);
    buttons[i]->setChecked(true);
    buttons[i]->setFocus();
}

void PuzzleWindow::refresh()
{
    buildPuzzles();
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setEnabled(!isLocked(i));
    // The bounds keep the index inside the grid: with 20 buttons a maxPuzzle of 25 selects 19, and
    // a negative one selects 0.
    select(qBound(0, maxPuzzle, int(buttons.size()) - 1));
}

void PuzzleWindow::puzzle()
{
    auto *b = qobject_cast<PuzzleButton *>(sender());
    if (b)
        select(b->index);
}

void PuzzleWindow::play()
{
    int chosen = -1;
    for (int i = 0; i < buttons.size() && chosen < 0; ++i) {
        if (buttons[i]->isChecked())
            chosen = i;
    }
    // Nothing checked cannot come from the window's own paths; the selection then stands.
    if (chosen < 0)
        chosen = selected;
    // select() does not look at the lock, so a locked puzzle can be the chosen one; it is turned
    // away here.
    if (isLocked(chosen))
        return;
    startGame(2, chosen, true);
}

void PuzzleWindow::back()
{
    hide();
    showMainWindow();
}

void PuzzleWindow::paintEvent(QPaintEvent *e)
{
    PictureScreen::paintEvent(e);
    GPainter p;
    p.setBlendMode(BlendAlpha);
    p.setTextFormat(200, 200, 0);
    const int centre = width() / 2;
    const int align = Qt::AlignHCenter | Qt::AlignVCenter;
    const QString number = tr("Puzzle %1").arg(selected + 1);
    p.drawText(QRectF(centre, 2700, 0, 0), number.constData(), align, number.size());
    if (selected >= 0 && selected < puzzles.size()) {
        const QString name = puzzles.at(selected).name;
        p.drawText(QRectF(centre, 2860, 0, 0), name.constData(), align, name.size());
    }
}

void showPuzzleWindow()
{
    screenOnFirstUse(puzzleWindow)->refresh();
    puzzleWindow->show();
}
