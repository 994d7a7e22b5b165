#ifndef HELPWINDOW_H
#define HELPWINDOW_H

#include "engine/ui/gdialog.h"
#include "engine/graphics/gtexture.h"
#include "engine/graphics/gtextformat.h"

#include <QList>
#include <QStringList>
#include <QVector>

class GButton;
class GToggleButton;
class ImageButton;

// One hint: one or two lines of text under a three-frame animation.
struct HelpPage
{
    QStringList lines;
    QVector<GTexture> frames;
};

// By page number 1 to 13 (entry 0 unused); pages 7 and 11 stay empty.
extern QVector<HelpPage> helpPages;
// By game mode (Arcade, Race, Puzzle): the page numbers of its tutorial, in order.
extern QVector<QList<int>> helpPageLists;

// The tutorial of a game mode, page by page. Opened from the options dialog, and before a
// game of a mode whose help flag is set; then the game starts when it closes.
class HelpWindow : public GDialog
{
    Q_OBJECT

public:
    HelpWindow();
    ~HelpWindow() override;

    void showFor(int mode, bool fromGame);
    // The check shows the mode's help flag; back to the first page of the mode's list.
    void refresh();
    void setPage(int page);

    // Animation frame (0 to 2) at ms since the page was set: 1.5 s, 1.5 s, then 3 s.
    static int frameIndexAt(qint64 ms);
    int currentFrame() const;
    bool onLastPage() const;

    GTextFormat titleFormat;
    int mode = 0;
    bool fromGame = false;
    int page = 1;
    qint64 pageStart = 0; // the screen clock when the page was set
    ImageButton *arcadeButton = nullptr;
    ImageButton *raceButton = nullptr;
    ImageButton *puzzleButton = nullptr;
    GButton *closeButton = nullptr;
    GToggleButton *dontShowCheck = nullptr;
    GButton *previousButton = nullptr;
    GButton *nextButton = nullptr;

public slots:
    void prevHintSlot();
    void nextHintSlot();
    void supportSlot();
    void changeHelp();
    void showSlot();
    void ok();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    const QList<int> &pageList() const;
};

extern HelpWindow *helpWindow;

// Opens the help of a mode (0 from the options), making the window on first use. Opened
// before a game (fromGame), it calls gameWindow->resume() when it closes.
void showHelpWindow(int mode, bool fromGame);

// The help flag of a game mode (arcadeHelp, raceHelp, puzzleHelp); null for another mode.
int *helpFlagOfMode(int mode);

#endif
