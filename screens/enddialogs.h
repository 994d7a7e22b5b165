#ifndef ENDDIALOGS_H
#define ENDDIALOGS_H

#include "engine/ui/gclock.h"
#include "engine/ui/gdialog.h"

#include <QString>

class GButton;
class GLabel;

// Closes an Arcade or Race game or a replay: the rating title as a wavy, colour-cycling
// line, the score, level, time bonus and combos, and either "top score" (the result earned
// a place, or a replay ended) or "main menu" and "restart".
class EndWindow : public GDialog
{
    Q_OBJECT

public:
    EndWindow();
    ~EndWindow() override;

    GLabel *ratingLabel;
    GButton *topScoreButton;
    GButton *menuButton;
    GButton *restartButton;
    QString title;

public slots:
    void exec() override;
    void record();
    void menu();
    void restart();

protected:
    void paintEvent(QPaintEvent *e) override;
};

// Closes a Puzzle game: completed (with the puzzle's rating title) or failed, and "main
// menu" beside "next puzzle" or "try again".
class EndPuzzleWindow : public GDialog
{
    Q_OBJECT

public:
    EndPuzzleWindow();
    ~EndPuzzleWindow() override;

    GButton *menuButton;
    GButton *secondButton;

public slots:
    void exec() override;
    void menu();
    void b2slot();

protected:
    void paintEvent(QPaintEvent *e) override;
};

extern EndWindow *endWindow;
extern EndPuzzleWindow *endPuzzleWindow;

// Run the end dialog of a game or of a puzzle, making it on first use.
void showEndWindow();
void showEndPuzzleWindow();
// Runs from the last opening of the end-of-game dialog, on the screen state's clock; until
// then it counts from that clock's start.
extern GClock titleClock;

// The game time when the last game ended: the step loop counts game time on after the end,
// and the score entry must carry the time its place was computed with.
extern int endGameTime;

// The rating title of a level: levels from 20 on share the last one; an unknown rating
// gives an empty title.
QString ratingTitleForLevel(int level);

// The wavy title: title drawn centred in a width w with its top line at y, in the painter's
// font, animated by the milliseconds on titleClock.
void drawWavyTitle(const QString &title, int w, int y);

// Letter i of the wavy title at `elapsed` ms on titleClock: where it stands on the 1500 ms
// wave (each letter 400 ms further on), how far the wave lifts it, and its colour component
// k (0 red, 1 green, 2 blue), a 2 s triangle wave with the components 888 ms apart and each
// letter 133 ms behind the one before.
int wavyPhase(int elapsed, int i);
float wavyOffset(int phase);
float wavyColour(int elapsed, int i, int k);

#endif
