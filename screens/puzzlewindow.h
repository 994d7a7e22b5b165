#ifndef PUZZLEWINDOW_H
#define PUZZLEWINDOW_H

#include "engine/ui/gbutton.h"
#include "engine/graphics/gtexture.h"
#include "engine/ui/gwidget.h"
#include "screens/picturescreen.h"

#include <QString>
#include <QVector>

class ImageButton;

// One thumbnail of the puzzle grid: a checkable button that draws its puzzle's picture,
// framed while it is the selected one and crossed out while the puzzle is still locked.
// A double click plays it.
class PuzzleButton : public GButton
{
    Q_OBJECT

public:
    explicit PuzzleButton(int index);
    ~PuzzleButton() override;

    int index; // the puzzle, 0 to 19

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

// The screen a Puzzle game starts from: the twenty puzzles as a 5 x 4 grid of thumbnails,
// those beyond the highest one reached locked, the selected one's number and name below,
// and picture buttons to play it or go back to the main menu.
class PuzzleWindow : public PictureScreen
{
    Q_OBJECT

public:
    PuzzleWindow();
    ~PuzzleWindow() override;

    // Checks puzzle i alone and gives it the focus.
    void select(int i);
    // Applies the lock state of maxPuzzle and selects the highest unlocked puzzle; run on
    // every opening.
    void refresh();

    ImageButton *backButton() const { return m_back; }
    ImageButton *playButton() const { return m_play; }

    QVector<PuzzleButton *> buttons; // element i shows puzzle i
    int selected = 0;

public slots:
    void back();
    void play();
    void puzzle();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    ImageButton *m_back = nullptr;
    ImageButton *m_play = nullptr;
};

extern PuzzleWindow *puzzleWindow;
extern GTexture puzzleBackgroundTexture;
extern QVector<GTexture> puzzleThumbnails;

// ":/puzzle00.jpg" ... ":/puzzle19.jpg".
QString puzzleThumbnailName(int index);

// The main menu's way in: makes the window on first use, refreshes it and shows it.
void showPuzzleWindow();

#endif
