/*
 * Edits modeThemes, the theme chosen for each game mode, through a grid of check buttons. The grid
 * keeps no choice of its own: theme() and def() write modeThemes, and update() then sets every box
 * from it. A theme is stored as its column less one, so -1 stands for random in column 0. exec()
 * refreshes the boxes before the dialog shows.
 */
#include "screens/themewindow.h"

#include "screens/firstuse.h"
#include "screens/wiredbuttons.h"
#include "screens/gamestyle.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/glabel.h"
#include "screens/mainwindow.h"
#include "game/data/settings.h"

ThemeWindow *themeWindow = nullptr;

namespace {

// Must match the row texts below, and the order of the rows is the order of modeThemes.
const int modeCount = 3;
const int columnCount = 5; // random, then the four themes

} // namespace

// Closing in any way (ok, Escape) goes back to the options.
ThemeWindow::ThemeWindow()
    : GDialog(0, mainWindow, SLOT(options()))
{
    themeWindow = this;
    resizeCentered(3800, 1700);
    const int w = width();

    auto *title = new GLabel(tr("track settings"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 100, w, 200);

    const QString rowTexts[modeCount] = {tr("arcade"), tr("race"), tr("puzzle")};
    for (int r = 0; r < modeCount; ++r) {
        auto *label = new GLabel(rowTexts[r], this);
        label->setTextFormat(labelTextFormat);
        label->setGeometry(100, 400 + 300 * r, 600, 300);
    }

    const QString columnTexts[columnCount] = {tr("random"), tr("seashore"), tr("town"),
                                              tr("forest"), tr("studio")};
    // A shade narrower than high: "seashore" would otherwise run into the next box when its
    // button lights up to full size.
    const GTextFormat buttonFormat(180, 200, 0);
    grid.resize(modeCount);
    for (int r = 0; r < modeCount; ++r) {
        grid[r].resize(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            auto *b = static_cast<GToggleButton *>(newCheckButton(columnTexts[c], this));
            b->setTextFormat(buttonFormat);
            // The five columns run from 700 to 3700 in a dialog 3800 wide. Each box is 200 high
            // and starts 50 below its label's top, so both are centred on the same height: 550 in
            // the first row.
            b->setGeometry(700 + 600 * c, 450 + 300 * r, 600, 200);
            connect(b, SIGNAL(clicked()), this, SLOT(theme()));
            grid[r][c] = b;
        }
    }
    // The arrows walk the grid: Left and Right along a mode's row, Up and Down between modes.
    for (int r = 0; r < modeCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            if (c + 1 < columnCount)
                grid[r][c]->linkRight(grid[r][c + 1]);
            if (r + 1 < modeCount)
                grid[r][c]->linkDown(grid[r + 1][c]);
        }
    }

    GButton *okButton = newTextButton(tr("ok"), this);
    okButton->setGeometry(400, 1300, 800, 300);
    connect(okButton, SIGNAL(clicked()), this, SLOT(accept()));
    GButton *defaultsButton = newTextButton(tr("defaults"), this);
    defaultsButton->setGeometry(w - 1200, 1300, 800, 300);
    connect(defaultsButton, SIGNAL(clicked()), this, SLOT(def()));
}

ThemeWindow::~ThemeWindow()
{
    forgetScreen(themeWindow, this);
}

void ThemeWindow::update()
{
    // A row with no entry in modeThemes gets no checked box. Theme 3 checks column 4, "studio",
    // and -1 checks column 0.
    for (int r = 0; r < grid.size(); ++r)
        for (int c = 0; c < grid[r].size(); ++c)
            grid[r][c]->setChecked(r < modeThemes.size() && c == modeThemes[r] + 1);
}

void ThemeWindow::exec()
{
    update();
    GDialog::exec();
}

void ThemeWindow::theme()
{
    // sender() is set only while a signal runs this slot. Called directly it gives null, which
    // matches no button, and nothing changes.
    QObject *button = sender();
    for (int r = 0; r < grid.size(); ++r)
        for (int c = 0; c < grid[r].size(); ++c)
            if (grid[r][c] == button) {
                if (r < modeThemes.size())
                    modeThemes[r] = c - 1;
                // Clears the box chosen before in this row, and checks the clicked one again if
                // the click had switched it off.
                update();
                return;
            }
}

void ThemeWindow::def()
{
    // Arcade takes theme 0 (seashore), Race 3 (studio) and Puzzle 1 (town); none is random.
    modeThemes = QVector<int>{0, 3, 1};
    update();
}
