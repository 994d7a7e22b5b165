/*
 * Runs the tutorial dialog from tables of pages and a paint pass that picks the animation frame
 * from the clock. showFor() sets the mode, refresh() turns it into a first page and a check state,
 * and setPage() moves the page, restarts the animation and enables the hint buttons. The mode
 * lists hold page numbers that index helpPages, so the two tables must agree. Closing the dialog
 * leads to ok(), which resumes the waiting game or brings the options back.
 */
#include "screens/helpwindow.h"

#include "screens/firstuse.h"
#include "game/data/assets.h"
#include "game/data/drawhelpers.h"
#include "screens/wiredbuttons.h"
#include "screens/gamewindow.h"
#include "engine/ui/gbutton.h"
#include "engine/host/gmod.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "screens/imagebutton.h"
#include "screens/optionswindow.h"
#include "game/data/settings.h"
#include "screens/weblinks.h"

#include <GL/gl.h>

HelpWindow *helpWindow = nullptr;
QVector<HelpPage> helpPages;
QVector<QList<int>> helpPageLists;

void showHelpWindow(int mode, bool fromGame)
{
    screenOnFirstUse(helpWindow)->showFor(mode, fromGame);
}

namespace {

qint64 screenMsecs()
{
    return currentScreen ? currentScreen->msecs() : 0;
}

void fillPages()
{
    // Fourteen entries let a page number index the table directly; entry 0 gets neither frames nor
    // text.
    helpPages = QVector<HelpPage>(14);
    for (int p = 1; p < helpPages.size(); ++p) {
        helpPages[p].frames.resize(3);
        for (int f = 0; f < 3; ++f)
            helpPages[p].frames[f].load(QStringLiteral(":/help_%1_%2.jpg").arg(p).arg(f + 1), BlendAlpha);
    }
    // Page 8 is one still picture; page 13 reuses the animation of page 6.
    helpPages[8].frames[1] = helpPages[8].frames[0];
    helpPages[8].frames[2] = helpPages[8].frames[0];
    helpPages[13].frames = helpPages[6].frames;

    helpPages[1].lines << QStringLiteral("Use the cursor keys to guide the serpent's head.");
    helpPages[2].lines << QStringLiteral("Run into the colored balls to increase the size of your serpent.");
    helpPages[3].lines << QStringLiteral("Avoid running into spiked balls.");
    helpPages[4].lines << QStringLiteral("Avoid running into your own body.");
    helpPages[5].lines << QStringLiteral("Line up three or more balls in a straight line to make them explode.")
                       << QStringLiteral("The more balls (and spiked balls) that explode, the more points you receive.");
    helpPages[6].lines << QStringLiteral("Every time you fill up the progress meter, you advance one level.")
                       << QStringLiteral("Your goal is to reach the highest level possible.");
    helpPages[8].lines << QStringLiteral("Press the SPACE BAR to pause the game.")
                       << QStringLiteral("Or press the ESC key to exit the game.");
    helpPages[9].lines << QStringLiteral("Avoid running into walls.");
    helpPages[10].lines << QStringLiteral("The longer you go without scoring points, the more your progress meter will fall.")
                        << QStringLiteral("If it falls to zero, you'll lose a life.");
    helpPages[12].lines << QStringLiteral("Avoid running into obstacles.");
    helpPages[13].lines << QStringLiteral("Your goal is to clear all the balls.")
                        << QStringLiteral("When your progress meter reaches the top, you win.");

    // A page number may stand only once in a list: the hint slots find their place with indexOf(),
    // and a repeat would send them back to its first position. Race adds 9 and 10 to the arcade
    // list; Puzzle has 9, 12 and 13 but not 6.
    helpPageLists = QVector<QList<int>>{
        {1, 2, 3, 4, 5, 6, 8},
        {1, 2, 3, 4, 9, 5, 10, 6, 8},
        {1, 2, 3, 4, 9, 12, 5, 13, 8},
    };
}

void drawCentred(GPainter &p, const QString &text, const QRectF &rect)
{
    p.drawText(rect, text.constData(), Qt::AlignCenter, text.size());
}

} // namespace

// Returns the address of the setting, so that refresh() reads and showSlot() writes the same
// variable.
int *helpFlagOfMode(int mode)
{
    switch (mode) {
    case 0: return &arcadeHelp;
    case 1: return &raceHelp;
    case 2: return &puzzleHelp;
    }
    return nullptr;
}

HelpWindow::HelpWindow()
    : GDialog(0)
{
    helpWindow = this;
    resizeCentered(3400, 2800);
    connect(this, SIGNAL(ret(int)), this, SLOT(ok()));
    fillPages();
    const int w = width();

    // At a width of 3400 the buttons start at 750, 1450 and 2150, each 400 wide with a gap of 300.
    auto modeButton = [this](const GTexture &texture, int x) {
        auto *b = new ImageButton(texture, this);
        b->setGeometry(x, 100, 400, 400);
        connect(b, SIGNAL(clicked()), this, SLOT(changeHelp()));
        return b;
    };
    arcadeButton = modeButton(buttonArcadeTexture, w / 2 - 950);
    raceButton = modeButton(buttonRaceTexture, w / 2 - 250);
    puzzleButton = modeButton(buttonPuzzleTexture, w / 2 + 450);

    auto textButton = [this](const QString &text, const QRect &r, const GTextFormat &format,
                             const char *slot) {
        GButton *b = newTextButton(text, this);
        if (format != defaultTextFormat())
            b->setTextFormat(format);
        b->setGeometry(r);
        connect(b, SIGNAL(clicked()), this, slot);
        return b;
    };
    const GTextFormat hintFormat(220, 180, 0);
    previousButton = textButton(tr("previous hint"), QRect(200, 1200, 800, 200), hintFormat,
                                SLOT(prevHintSlot()));
    nextButton = textButton(tr("next hint"), QRect(w - 1000, 1200, 800, 200), hintFormat,
                            SLOT(nextHintSlot()));

    const GTextFormat smallFormat(200, 100, 0);
    // The cast is not checked at run time: it holds only as long as newCheckButton() makes a
    // GToggleButton.
    dontShowCheck = static_cast<GToggleButton *>(newCheckButton(tr("don't show on start"), this));
    dontShowCheck->setTextFormat(smallFormat);
    dontShowCheck->setGeometry(200, 2425, w / 2 - 400, 150);
    connect(dontShowCheck, SIGNAL(clicked()), this, SLOT(showSlot()));

    textButton(tr("technical support"), QRect(w / 2 + 400, 2425, w / 2 - 600, 150), smallFormat,
               SLOT(supportSlot()));
    closeButton = textButton(tr("close"), QRect(w / 2 - 300, 2350, 600, 300), defaultTextFormat(),
                             SLOT(accept()));

    titleFormat = GTextFormat(240, 200, 0);
}

HelpWindow::~HelpWindow()
{
    forgetScreen(helpWindow, this);
}

// A mode without a list gets the shared empty one, static because a reference is returned.
// refresh() then settles on page 1, with both hint buttons disabled and no end label.
const QList<int> &HelpWindow::pageList() const
{
    static const QList<int> none;
    return mode >= 0 && mode < helpPageLists.size() ? helpPageLists[mode] : none;
}

void HelpWindow::showFor(int mode, bool fromGame)
{
    this->mode = mode;
    this->fromGame = fromGame;
    refresh();
    exec();
    // The focus glow lights a mode button: let it be the one whose tutorial is shown, not
    // simply the first.
    ImageButton *shown = mode == 0 ? arcadeButton : mode == 1 ? raceButton : puzzleButton;
    shown->setFocus(false);
}

void HelpWindow::refresh()
{
    // Checked means a flag of 0; showSlot() does the reverse mapping, so the two must change
    // together.
    const int *flag = helpFlagOfMode(mode);
    dontShowCheck->setChecked(flag && *flag == 0);
    setPage(pageList().value(0, 1));
}

void HelpWindow::setPage(int page)
{
    this->page = page;
    pageStart = screenMsecs();
    const QList<int> &list = pageList();
    // Noted before the buttons change, since disabling one takes its focus away. Going from 6 to 8
    // in the arcade list disables the next button, and the focus moves to the previous one.
    GButton *focused = previousButton->hasFocus() ? previousButton
                     : nextButton->hasFocus()     ? nextButton
                                                  : nullptr;
    previousButton->setEnabled(!list.isEmpty() && list.first() != page);
    nextButton->setEnabled(!list.isEmpty() && list.last() != page);
    // A hint button disabled at the end of the list takes the focus with it, and the keys
    // would reach nobody, Escape included: the other hint button takes it over.
    if (focused && !focused->isEnabled()) {
        // With a list of a single page both hint buttons are disabled, and the close button takes
        // the focus.
        GButton *other = focused == previousButton ? nextButton : previousButton;
        (other->isEnabled() ? other : closeButton)->setFocus();
    }
}

bool HelpWindow::onLastPage() const
{
    const QList<int> &list = pageList();
    return !list.isEmpty() && list.last() == page;
}

int HelpWindow::frameIndexAt(qint64 ms)
{
    // The cycle repeats every 6 s: at 7600 ms t is 1600, which is frame 1.
    const qint64 t = ms % 6000;
    if (t < 1500)
        return 0;
    if (t < 3000)
        return 1;
    return 2;
}

int HelpWindow::currentFrame() const
{
    // The clamp covers a clock that reads less than pageStart, as when the screen is gone and it
    // reads 0.
    return frameIndexAt(qMax<qint64>(0, screenMsecs() - pageStart));
}

void HelpWindow::prevHintSlot()
{
    const QList<int> &list = pageList();
    const int i = list.indexOf(page);
    if (i > 0)
        setPage(list[i - 1]);
}

void HelpWindow::nextHintSlot()
{
    const QList<int> &list = pageList();
    const int i = list.indexOf(page);
    if (i >= 0 && i + 1 < list.size())
        setPage(list[i + 1]);
}

void HelpWindow::supportSlot()
{
    openWebPage(supportPage());
}

void HelpWindow::changeHelp()
{
    // Meant to be called by the mode buttons: a sender other than the arcade or race button counts
    // as puzzle. fromGame stays as it was, so closing still resumes the game after a look at
    // another mode's tutorial.
    QObject *s = sender();
    mode = s == arcadeButton ? 0 : s == raceButton ? 1 : 2;
    refresh();
}

void HelpWindow::showSlot()
{
    // Writes the flag of the mode on show now, which may differ from the one the window was opened
    // with. GameWindow::begin() opens the help only for a flag of 1.
    if (int *flag = helpFlagOfMode(mode))
        *flag = dontShowCheck->isChecked() ? 0 : 1;
}

void HelpWindow::ok()
{
    // resume() drops pending steps and restarts the frame clock, so the time spent reading is not
    // played as game steps.
    if (fromGame) {
        if (gameWindow)
            gameWindow->resume();
    } else {
        reopenOptionsLater();
    }
}

void HelpWindow::paintEvent(QPaintEvent *e)
{
    GDialog::paintEvent(e);
    const float w = float(width());

    GPainter p;
    p.setColor(1, 1, 1, 1);
    p.setBlendMode(BlendAlpha);
    p.setTextFormat(titleFormat);
    const QString title = mode == 0 ? QStringLiteral("Arcade Help")
                        : mode == 1 ? QStringLiteral("Race Help")
                                    : QStringLiteral("Puzzle Help");
    drawCentred(p, title, QRectF(0, 550, w, 200));

    // Moves the origin to the middle of the picture, so the frame spans 750 to 1950 down the
    // dialog and the first text line starts at its lower edge. The matrix is restored before the
    // text, which is placed in dialog coordinates.
    glPushMatrix();
    glTranslatef(w / 2, 1350, 0);
    drawFrame(-600, -600, 1200, 1200, 80);
    if (page >= 0 && page < helpPages.size()) {
        const QVector<GTexture> &frames = helpPages[page].frames;
        const int f = currentFrame();
        if (f < frames.size())
            drawCenteredSquare(560, frames[f]);
    }
    glPopMatrix();

    p.setTextFormat(180, 170, 0);
    if (page >= 0 && page < helpPages.size()) {
        const QStringList &lines = helpPages[page].lines;
        if (!lines.isEmpty())
            drawCentred(p, lines[0], QRectF(0, 1950, w, 180));
        if (lines.size() > 1)
            drawCentred(p, lines[1], QRectF(0, 2130, w, 180));
    }

    // Stands under the next button, disabled on this page: same x and width, starting at 1500
    // where the button ends at 1400.
    if (onLastPage())
        drawCentred(p, tr("End of Tutorial"), QRectF(w - 1000, 1500, 800, 200));
}
