// The options, game settings, theme and help dialogs without a view: what each button does,
// what the dialogs change and apply, and where each one returns when it closes.
#include "tests/screens/dialogs/dialogtestsupport.h"
#include "tests/screens/menus/menutestsupport.h"

#include "game/data/screenmode.h"
#include "game/board/gamestate.h"
#include "engine/ui/glabel.h"
#include "engine/ui/gslider.h"
#include "screens/imagebutton.h"
#include "game/data/settings.h"
#include "screens/startgame.h"

#include <gtest/gtest.h>

namespace {

GButton *buttonWithText(GWidget *parent, const QString &text)
{
    for (GWidget *w : parent->childWidgets())
        if (auto *b = qobject_cast<GButton *>(w))
            if (b->text() == text)
                return b;
    return nullptr;
}

// Texts come in child order, so comparing the whole list also pins the order of the buttons and
// shows an extra one.
QStringList buttonTexts(GWidget *parent)
{
    QStringList texts;
    for (GWidget *w : parent->childWidgets())
        if (auto *b = qobject_cast<GButton *>(w))
            texts << b->text();
    return texts;
}

// The menus' screen state and scratch directory, with the main menu up: the dialogs stand
// over it and return to it.
class GameDialogs : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        setPlayerSettings(false, 1, 0.5f);
        // -1 stands for "no video mode asked for". The settings tests read videoWidth to see
        // whether closing the dialog requested a mode.
        videoWidth = videoHeight = -1;
        new MainWindow;
        mainWindow->show();
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        // The help flags are globals. One left set would put the help dialog in front of the next
        // game started and hold its clock.
        arcadeHelp = raceHelp = puzzleHelp = 0;
    }

    // The constructor stores the new window in the global optionsWindow, so the result of new is
    // not kept here. Closing only hides the dialog, and later calls show the same object again.
    // exec() comes back with the dialog still open.
    OptionsWindow *openOptions()
    {
        if (!optionsWindow)
            new OptionsWindow;
        optionsWindow->exec();
        return optionsWindow;
    }
    SettingsWindow *openSettings(bool fromMenu)
    {
        showSettingsWindow(fromMenu);
        return settingsWindow;
    }
    bool key(int k) { return pressKey(screen.get(), k); }
    void press(GWidget *b) { pressButton(screen.get(), b); }
    GWidget *focus() const { return screen->focusWidget; }

};

// --- Options -----------------------------------------------------------------------------

TEST_F(GameDialogs, OptionsAreAColumnOfButtonsCentredOnTheScreenAndWalkedWithTheArrows)
{
    OptionsWindow *w = openOptions();
    // The screen is 4000 x 3000 units, and the margins are equal on both sides: 1200 + 1600 + 1200
    // across and 125 + 2750 + 125 down.
    EXPECT_EQ(w->geometry(), QRect(1200, 125, 1600, 2750));
    EXPECT_TRUE(w->testFlag(GWidget::Modal));
    EXPECT_EQ(buttonTexts(w), (QStringList{"game settings", "themes", "help", "ventora", "credits", "back"}));
    EXPECT_EQ(buttonWithText(w, "back")->geometry(), QRect(100, 2350, 1400, 300));

    GWidget *first = buttonWithText(w, "game settings");
    first->setFocus(false);
    for (const char *next : {"themes", "help", "ventora", "credits", "back"}) {
        key(Qt::Key_Down);
        EXPECT_EQ(focus(), buttonWithText(w, next)) << next;
    }
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), buttonWithText(w, "credits"));
}

TEST_F(GameDialogs, EachOptionClosesTheOptionsAndOpensItsDialog)
{
    // The dialog is fetched through a function because its global may still be null when the table
    // is built; it is read after the press that opens the dialog.
    struct Case { const char *button; std::function<GDialog *()> opened; };
    const Case cases[] = {
        {"game settings", [] { return static_cast<GDialog *>(settingsWindow); }},
        {"themes", [] { return static_cast<GDialog *>(themeWindow); }},
        {"help", [] { return static_cast<GDialog *>(helpWindow); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        OptionsWindow *w = openOptions();
        press(buttonWithText(w, c.button));
        EXPECT_TRUE(w->isHidden());
        ASSERT_TRUE(c.opened());
        EXPECT_TRUE(c.opened()->isVisible());
        c.opened()->accept();
        // Closing a dialog does not have to bring the options back within the same call, so their
        // return is looked at after settle().
        settle();
        EXPECT_TRUE(w->isVisible()) << "closing the dialog brings the options back";
        w->accept();
        settle();
    }
    // The closed dialogs are hidden, not deleted, so they still hold how they were last opened:
    // from the menu, and the help on the first mode with no game behind it.
    EXPECT_TRUE(settingsWindow->fromMenu);
    EXPECT_EQ(helpWindow->mode, 0);
    EXPECT_FALSE(helpWindow->fromGame);
}

TEST_F(GameDialogs, PortalAndCreditsReplaceTheMenuAndTheirBackButtonsReturnToTheOptions)
{
    OptionsWindow *w = openOptions();
    press(buttonWithText(w, "ventora"));
    ASSERT_TRUE(ventoraWindow);
    EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(mainWindow->isHidden());
    EXPECT_TRUE(ventoraWindow->isVisible());
    EXPECT_EQ(focus(), ventoraWindow) << "the screen itself, no picture button";
    ventoraWindow->back();
    settle();
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_TRUE(w->isVisible());

    // This half goes on from the state the first half left: the options are up again, so their
    // credits button can be pressed without another openOptions().
    press(buttonWithText(w, "credits"));
    ASSERT_TRUE(creditsWindow);
    EXPECT_TRUE(creditsWindow->isVisible());
    EXPECT_TRUE(mainWindow->isHidden()) << "every other screen is closed";
    EXPECT_TRUE(ventoraWindow->isHidden());
    creditsWindow->back();
    settle();
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(GameDialogs, BackAndEscapeCloseTheOptionsAndNothingReopensThem)
{
    // The first pass closes with the button, the second with Escape. Both use the same window
    // object, so the second pass also shows that closed options can be opened again.
    for (int how = 0; how < 2; ++how) {
        OptionsWindow *w = openOptions();
        if (how == 0)
            press(buttonWithText(w, "back"));
        else
            key(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(w->isHidden()) << how;
    }
}

// --- Game settings -----------------------------------------------------------------------

TEST_F(GameDialogs, SettingsShowTheStoredChoiceAndTheModeButtonOnlyServesFullScreen)
{
    // Both globals are set before the dialog opens, because it takes its own copy of the choice
    // then and works on that copy until ok.
    isFullscreen = true;
    screenMode = 2;
    SettingsWindow *w = openSettings(true);
    EXPECT_EQ(w->geometry(), QRect(1000, 300, 2000, 2400));
    EXPECT_TRUE(w->fullscreenCheck->isChecked());
    EXPECT_TRUE(w->modeButton->isEnabled());
    EXPECT_EQ(w->modeButton->text(), "800 x 600");
    EXPECT_EQ(focus(), w->fullscreenCheck);

    // Three presses come round to the start; 3 wraps to 1.
    QStringList seen;
    // Starting at mode 2, the presses give 3, 1 and 2 again, which read 1024 x 768, 640 x 480 and
    // 800 x 600.
    for (int i = 0; i < 3; ++i) {
        press(w->modeButton);
        seen << w->modeButton->text();
    }
    EXPECT_EQ(seen, (QStringList{"1024 x 768", "640 x 480", "800 x 600"}));

    // Unchecking greys the mode button, and Down then goes straight to the music slider.
    press(w->fullscreenCheck);
    // fullscreen is the dialog's pending choice. The global isFullscreen is left for ok to change.
    EXPECT_FALSE(w->fullscreen);
    EXPECT_FALSE(w->modeButton->isEnabled());
    key(Qt::Key_Down);
    EXPECT_EQ(focus(), w->musicSlider);
    key(Qt::Key_Down);
    EXPECT_EQ(focus(), w->soundSlider);
    key(Qt::Key_Down);
    GButton *okButton = buttonWithText(w, "ok");
    EXPECT_EQ(focus(), okButton);
    key(Qt::Key_Right);
    EXPECT_EQ(focus(), buttonWithText(w, "cancel"));
    // Ok and cancel share a row, but Up from cancel goes to ok first, so it takes a second Up to
    // reach the sound slider.
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), okButton);
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), w->soundSlider);
}

TEST_F(GameDialogs, OkAppliesTheVideoModeOnlyWhenTheChoiceChanged)
{
    // Without a module the request stops at videoWidth, which ok() fills from the chosen mode
    // (the module then asks for a 640 x 480 window when full screen is off).
    struct Case { bool stored; int storedMode; bool chosen; int chosenMode; bool applied; int width; };
    // A mode is applied when the full-screen flag changes, or when it stays on and the mode
    // differs. Off to on with mode 2 gives 800; on with mode 2 changed to 3 gives 1024. Off before
    // and after applies nothing, yet the picked mode is still stored, as the last row expects.
    const Case cases[] = {
        {false, 1, false, 1, false, -1},
        {false, 2, true, 2, true, 800},    // switched on
        {true, 3, false, 3, true, 1024},   // switched off, whatever the mode says
        {true, 3, false, 1, true, 640},
        {true, 2, true, 2, false, -1},     // same mode again
        {true, 2, true, 3, true, 1024},
        {false, 1, false, 3, false, -1},   // a mode picked, then full screen switched back off
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.storedMode << " -> " << c.chosen
                                        << " " << c.chosenMode);
        isFullscreen = c.stored;
        screenMode = c.storedMode;
        // Cleared for each case, or the width left by the case before would pass for a request
        // made by this one.
        videoWidth = -1;
        SettingsWindow *w = openSettings(true);
        // The choice is written after opening, since opening loads the stored settings into these
        // fields and would overwrite it.
        w->fullscreen = c.chosen;
        w->mode = c.chosenMode;
        press(buttonWithText(w, "ok"));
        EXPECT_TRUE(w->isHidden());
        EXPECT_EQ(isFullscreen, c.chosen);
        EXPECT_EQ(screenMode, c.chosenMode);
        EXPECT_EQ(videoWidth != -1, c.applied);
        EXPECT_EQ(videoWidth, c.width);
        settle();
        // Ok has led back to the options by now. They are closed so that the next case does not
        // start with them on the screen.
        optionsWindow->accept();
    }
}

TEST_F(GameDialogs, CancelAndEscapeDropTheScreenChoiceButKeepTheVolumes)
{
    for (int how = 0; how < 2; ++how) {
        isFullscreen = false;
        SettingsWindow *w = openSettings(true);
        press(w->fullscreenCheck);
        EXPECT_TRUE(w->fullscreen);
        w->musicSlider->value = 1000;
        // value is a plain field and writing it tells nobody, so the signal is sent by hand. The
        // volumes follow the signal at once: 1000 on the music slider gives 0.5, and 250 on the
        // sound slider gives 0.25.
        emit w->musicSlider->valueChanged(1000);
        w->soundSlider->value = 250;
        emit w->soundSlider->valueChanged(250);
        if (how == 0)
            press(buttonWithText(w, "cancel"));
        else
            key(Qt::Key_Escape);
        EXPECT_TRUE(w->isHidden()) << how;
        EXPECT_FALSE(isFullscreen);
        // Still the value from SetUp: dropping the choice must not ask for a video mode.
        EXPECT_EQ(videoWidth, -1);
        EXPECT_FLOAT_EQ(musicVolume, 0.5f) << "the music slider ends at half volume";
        EXPECT_FLOAT_EQ(soundVolume, 0.25f);
        settle();
        ASSERT_TRUE(optionsWindow);
        EXPECT_TRUE(optionsWindow->isVisible()) << "acc() reopens the options";
        optionsWindow->accept();

        // The abandoned choice does not survive to the next opening; the sliders stay put.
        openSettings(true);
        // w is the same object as before, so its check box has to be loaded again from
        // isFullscreen on opening. The sliders keep their places because the volumes they stand
        // for were kept.
        EXPECT_FALSE(w->fullscreenCheck->isChecked());
        EXPECT_EQ(w->musicSlider->value, 1000);
        w->accept();
        settle();
        optionsWindow->accept();
    }
}

TEST_F(GameDialogs, SlidersMapToTheVolumesAndStartFromThemUnclamped)
{
    // Both sliders run to 1000, but the music one covers half the range: its volume is value /
    // 2000, the sound volume value / 1000. The inverse functions must use the same scales, or
    // opening the dialog would show a wrong volume.
    EXPECT_FLOAT_EQ(musicVolumeForSlider(1000), 0.5f);
    EXPECT_FLOAT_EQ(soundVolumeForSlider(1000), 1.0f);
    EXPECT_FLOAT_EQ(musicVolumeForSlider(0), 0.0f);
    EXPECT_EQ(sliderForMusicVolume(0.5f), 1000);
    EXPECT_EQ(sliderForSoundVolume(0.5f), 500);

    musicVolume = 0.8f; // the store accepts up to 1
    soundVolume = 0.3f;
    SettingsWindow *w = openSettings(true);
    // 0.8 * 2000 = 1600, past the maximum of 1000. The value is left there because a slider cut
    // back to 1000 would stand for 0.5 and no longer match the stored volume.
    EXPECT_EQ(w->musicSlider->value, 1600);
    EXPECT_EQ(w->musicSlider->maximum, 1000);
    EXPECT_EQ(w->soundSlider->value, 300);
    EXPECT_EQ(w->musicSlider->margin, 100);
    EXPECT_FLOAT_EQ(musicVolume, 0.8f) << "building the dialog changes no volume";

    // The volume follows the pointer at once.
    clickWidget(screen.get(), w->soundSlider);
    // The click lands near the middle, around value 500, which is 0.5 for sound and 0.25 for
    // music. The tolerance leaves room for rounding the pointer position; the next check compares
    // with the exact slider value.
    EXPECT_NEAR(soundVolume, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(soundVolume, w->soundSlider->value / 1000.0f);
    clickWidget(screen.get(), w->musicSlider);
    EXPECT_NEAR(musicVolume, 0.25f, 0.01f);
}

TEST_F(GameDialogs, SettingsOpenedFromThePauseMenuReturnToIt)
{
    startGame(ArcadeMode, 0, false);
    ASSERT_TRUE(gameWindow);
    arcadeHelp = 0;
    gameWindow->pauseGame();
    ASSERT_TRUE(pauseMenu && pauseMenu->isVisible());
    press(buttonWithText(pauseMenu, "game settings"));
    ASSERT_TRUE(settingsWindow);
    EXPECT_TRUE(settingsWindow->isVisible());
    EXPECT_TRUE(pauseMenu->isHidden());
    // fromMenu decides where closing leads: false goes back to the pause menu, true to the
    // options.
    EXPECT_FALSE(settingsWindow->fromMenu);

    press(buttonWithText(settingsWindow, "ok"));
    settle();
    EXPECT_TRUE(pauseMenu->isVisible());
    // Nothing here opens the options, so their global may be null and is checked first.
    EXPECT_FALSE(optionsWindow && optionsWindow->isVisible()) << "not the options dialog";
}

// --- Themes ------------------------------------------------------------------------------

int checkedColumn(ThemeWindow *w, int row, int *count)
{
    // Gives the last checked column, or -1 when the row has none, and the number of checks
    // separately. With columns 1 and 3 both checked it returns 3 and a count of 2, so a row that
    // failed to clear its old check is noticed.
    int column = -1;
    *count = 0;
    for (int c = 0; c < 5; ++c)
        if (w->grid[row][c]->isChecked()) {
            column = c;
            ++*count;
        }
    return column;
}

// Takes one grid column per mode, not theme numbers. Column 0 is random, stored as -1, so a column
// is the theme number plus one.
void expectRows(ThemeWindow *w, std::initializer_list<int> columns)
{
    int row = 0;
    for (int expected : columns) {
        int count = 0;
        EXPECT_EQ(checkedColumn(w, row, &count), expected) << "row " << row;
        EXPECT_EQ(count, 1) << "row " << row;
        ++row;
    }
}

TEST_F(GameDialogs, ThemeGridShowsEachModesThemeAndClicksMoveTheCheckInTheirRow)
{
    // With column = theme + 1, the stored -1, 2 and 0 must check columns 0, 3 and 1.
    modeThemes = QVector<int>{-1, 2, 0};
    new ThemeWindow;
    themeWindow->exec();
    ThemeWindow *w = themeWindow;
    EXPECT_EQ(w->geometry(), QRect(100, 650, 3800, 1700));
    ASSERT_EQ(w->grid.size(), 3);
    EXPECT_EQ(w->grid[0][0]->text(), "random");
    EXPECT_EQ(w->grid[2][4]->text(), "studio");
    EXPECT_EQ(w->grid[1][2]->geometry(), QRect(1900, 750, 600, 200));
    expectRows(w, {0, 3, 1}); // random, forest, seashore

    clickWidget(screen.get(), w->grid[1][3]);
    EXPECT_EQ(modeThemes, (QVector<int>{-1, 2, 0}));
    expectRows(w, {0, 3, 1}) ;
    EXPECT_TRUE(w->grid[1][3]->isChecked()) << "clicking the checked button keeps it checked";

    // Moving the check in the race row stores 4 - 1 = 3 for that mode at once, with no ok needed,
    // and leaves the other two rows alone.
    clickWidget(screen.get(), w->grid[1][4]);
    EXPECT_EQ(modeThemes, (QVector<int>{-1, 3, 0}));
    expectRows(w, {0, 4, 1});

    press(buttonWithText(w, "defaults"));
    EXPECT_EQ(modeThemes, (QVector<int>{0, 3, 1}));
    expectRows(w, {1, 4, 2}); // seashore, studio, town
}

// The grid answers the arrows: Left and Right along a mode's themes, Up and Down between the
// modes; Return then checks the theme reached.
TEST_F(GameDialogs, TheArrowKeysWalkTheThemeGrid)
{
    modeThemes = QVector<int>{0, 3, 1};
    OptionsWindow *options = openOptions();
    press(buttonWithText(options, "themes"));
    ThemeWindow *w = themeWindow;
    ASSERT_TRUE(w && w->isVisible());
    // The focus starts in the top left corner, not on the checked button, which is in column 1 of
    // this row.
    EXPECT_EQ(screen->focusWidget, w->grid[0][0]);
    struct Move
    {
        int key;
        int row, column;
    };
    // Up and Down keep the column: Down from row 0, column 2 lands on row 1, column 2. The walk
    // visits all three rows and ends on the race row's random button, which Return then checks.
    const Move walk[] = {
        {Qt::Key_Right, 0, 1}, {Qt::Key_Right, 0, 2}, {Qt::Key_Down, 1, 2},
        {Qt::Key_Down, 2, 2},  {Qt::Key_Right, 2, 3}, {Qt::Key_Right, 2, 4},
        {Qt::Key_Up, 1, 4},    {Qt::Key_Left, 1, 3},  {Qt::Key_Up, 0, 3},
        {Qt::Key_Left, 0, 2},  {Qt::Key_Left, 0, 1},  {Qt::Key_Left, 0, 0},
        {Qt::Key_Down, 1, 0},
    };
    for (const Move &m : walk) {
        EXPECT_TRUE(pressKey(screen.get(), m.key));
        EXPECT_EQ(screen->focusWidget, w->grid[m.row][m.column]) << m.row << ", " << m.column;
    }
    pressKey(screen.get(), Qt::Key_Return);
    // Arcade still has theme 0 although the walk ended its row on random, so the arrows move the
    // focus without choosing anything.
    EXPECT_EQ(modeThemes, (QVector<int>{0, -1, 1})) << "race on random";
    expectRows(w, {1, 0, 2});
    key(Qt::Key_Escape);
    settle();
    options->accept();
    // The choice lives in a global and outlasts the dialog, so the defaults are put back.
    modeThemes = QVector<int>{0, 3, 1};
}

TEST_F(GameDialogs, ThemeChoicesStayWhenTheDialogClosesAndTheOptionsComeBack)
{
    for (int how = 0; how < 2; ++how) {
        OptionsWindow *options = openOptions();
        press(buttonWithText(options, "themes"));
        ThemeWindow *w = themeWindow;
        clickWidget(screen.get(), w->grid[2][0]);
        if (how == 0)
            press(buttonWithText(w, "ok"));
        else
            key(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(w->isHidden());
        EXPECT_EQ(modeThemes[2], -1);
        EXPECT_TRUE(options->isVisible()) << how;
        options->accept();
        // Put back so that the second pass has to store -1 itself and cannot pass on what the
        // first one left.
        modeThemes[2] = 1;
    }
}

// --- Help --------------------------------------------------------------------------------

HelpWindow *openHelp(int mode, bool fromGame)
{
    showHelpWindow(mode, fromGame);
    return helpWindow;
}

TEST_F(GameDialogs, EachTutorialPagesThroughItsListAndEndsOnThePausePage)
{
    // The numbers index helpPages, which the modes share: pages 1 to 4 open all three lists and
    // page 8 closes them. The order is the order of paging, and it need not rise, as in 9, 5, 10,
    // 6.
    const QList<int> lists[] = {{1, 2, 3, 4, 5, 6, 8},
                                {1, 2, 3, 4, 9, 5, 10, 6, 8},
                                {1, 2, 3, 4, 9, 12, 5, 13, 8}};
    HelpWindow *w = openHelp(0, false);
    EXPECT_EQ(w->geometry(), QRect(300, 100, 3400, 2800));
    GWidget *modeButtons[] = {w->arcadeButton, w->raceButton, w->puzzleButton};
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        clickWidget(screen.get(), modeButtons[mode]);
        EXPECT_EQ(w->mode, mode);
        // The list starts with the page shown on entry and gains one page per press. The loop ends
        // because the next button is disabled on the last page.
        QList<int> pages{w->page};
        EXPECT_FALSE(w->previousButton->isEnabled());
        while (w->nextButton->isEnabled()) {
            EXPECT_FALSE(w->onLastPage());
            press(w->nextButton);
            pages << w->page;
        }
        EXPECT_EQ(pages, lists[mode]);
        EXPECT_TRUE(w->onLastPage());
        EXPECT_TRUE(w->previousButton->isEnabled());
        for (const int p : pages)
            EXPECT_FALSE(helpPages[p].lines.isEmpty()) << p;

        press(w->previousButton);
        // One step back from the end is the last but one entry: page 6 for arcade and race, page
        // 13 for puzzle.
        EXPECT_EQ(w->page, lists[mode][lists[mode].size() - 2]);
        EXPECT_TRUE(w->nextButton->isEnabled());
    }
    EXPECT_EQ(helpPages[8].lines.size(), 2);
    EXPECT_EQ(helpPages[9].lines, QStringList{"Avoid running into walls."});
}

TEST_F(GameDialogs, SwitchingTheTutorialStartsTheNewOneAtItsFirstPage)
{
    HelpWindow *w = openHelp(1, false);
    // Four steps along the race list lead from 1 over 2, 3 and 4 to 9. Page 9 is also fifth in the
    // puzzle list, so a switch that kept the page would still show a valid one; the test insists
    // on page 1.
    for (int i = 0; i < 4; ++i)
        press(w->nextButton);
    ASSERT_EQ(w->page, 9);
    clickWidget(screen.get(), w->puzzleButton);
    EXPECT_EQ(w->mode, 2);
    EXPECT_EQ(w->page, 1);
    EXPECT_FALSE(w->previousButton->isEnabled());
    EXPECT_FALSE(w->fromGame);
}

TEST_F(GameDialogs, DontShowOnStartClearsOnlyTheShownModesFlag)
{
    HelpWindow *w = openHelp(1, false);
    // The check is the opposite of the flag: a flag of 1 means the help is shown, so the box is
    // empty. Switching the mode loads the box from that mode's flag.
    EXPECT_FALSE(w->dontShowCheck->isChecked());
    clickWidget(screen.get(), w->dontShowCheck);
    EXPECT_EQ(raceHelp, 0);
    EXPECT_EQ(arcadeHelp, 1);
    EXPECT_EQ(puzzleHelp, 1);

    clickWidget(screen.get(), w->arcadeButton);
    EXPECT_FALSE(w->dontShowCheck->isChecked()) << "the check shows the arcade flag now";
    clickWidget(screen.get(), w->raceButton);
    EXPECT_TRUE(w->dontShowCheck->isChecked());
    clickWidget(screen.get(), w->dontShowCheck);
    EXPECT_EQ(raceHelp, 1);
}

TEST_F(GameDialogs, TheAnimationShowsItsFramesForOneAndAHalfOneAndAHalfAndThreeSeconds)
{
    struct Case { qint64 ms; int frame; };
    // One round lasts 1500 + 1500 + 3000 = 6000 ms. The times sit on both sides of each change,
    // and 7500 is 1500 into the second round, which is frame 1.
    for (const Case c : {Case{0, 0}, {1499, 0}, {1500, 1}, {2999, 1}, {3000, 2}, {5999, 2},
                         {6000, 0}, {7500, 1}}) {
        EXPECT_EQ(HelpWindow::frameIndexAt(c.ms), c.frame) << c.ms;
    }

    // The clock starts away from zero so that the animation must count from the opening of the
    // page. Taken from the raw clock, 13000 ms would be 1000 into a round and give frame 0 instead
    // of 2.
    now = 10000; // the screen's clock
    HelpWindow *w = openHelp(0, false);
    now += 3000;
    EXPECT_EQ(w->currentFrame(), 2);
    press(w->nextButton);
    EXPECT_EQ(w->currentFrame(), 0) << "a new page starts its animation again";
    now += 1500;
    EXPECT_EQ(w->currentFrame(), 1);
}

TEST_F(GameDialogs, HelpComesBeforeAGameOfAModeWhoseFlagIsSetAndTheGameStartsWhenItCloses)
{
    raceHelp = 1;
    arcadeHelp = 0;
    startGame(RaceMode, 0, false);
    ASSERT_TRUE(gameWindow);
    ASSERT_TRUE(helpWindow);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_EQ(helpWindow->mode, int(RaceMode));
    EXPECT_TRUE(helpWindow->fromGame);
    EXPECT_FALSE(gameWindow->clockRunning());
    EXPECT_EQ(focus(), helpWindow->raceButton) << "the lit mode button is the one shown";

    // The player turns the help off for Race and closes it with Escape: the game runs.
    clickWidget(screen.get(), helpWindow->dontShowCheck);
    key(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(helpWindow->isHidden());
    EXPECT_TRUE(gameWindow->clockRunning());
    EXPECT_FALSE(optionsWindow && optionsWindow->isVisible());

    // Stopped before each new start, so that a running clock can be credited to that start and not
    // to the game before.
    gameWindow->stopClock();
    startGame(RaceMode, 0, false);
    EXPECT_TRUE(helpWindow->isHidden());
    EXPECT_TRUE(gameWindow->clockRunning());

    gameWindow->stopClock();
    startGame(ArcadeMode, 0, false);
    EXPECT_TRUE(gameWindow->clockRunning()) << "the arcade flag is off";

    gameWindow->stopClock();
    // puzzleHelp is still set, as turning the help off for race touched that mode alone. Here the
    // close button ends the help, and it must start the game just as Escape did.
    startGame(PuzzleMode, 0, false);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_EQ(helpWindow->mode, int(PuzzleMode));
    press(helpWindow->closeButton);
    EXPECT_TRUE(gameWindow->clockRunning());
}

// Paging to an end disables the hint button that was used; the keyboard must still reach the
// dialog, so that Escape closes it and the game waiting behind it starts.
TEST_F(GameDialogs, PagingToAnEndKeepsTheKeysWorkingAndEscapeStartsTheGame)
{
    struct Way
    {
        const char *name;
        bool byMouse;
        bool andBack; // then back to the first page with "previous hint"
    };
    const Way ways[] = {{"Return on next hint", false, false},
                        {"clicks on next hint", true, false},
                        {"Return there and back", false, true}};
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // Set again for each way, since the help must come up before the game for the paging to
        // have something waiting behind it.
        raceHelp = 1;
        startGame(RaceMode, 0, false);
        ASSERT_TRUE(helpWindow && helpWindow->isVisible());
        HelpWindow *w = helpWindow;
        const QList<int> &pages = helpPageLists[RaceMode];
        ASSERT_EQ(focus(), w->raceButton);
        if (!way.byMouse) {
            key(Qt::Key_Tab); // the puzzle button
            key(Qt::Key_Tab); // "previous hint" is disabled on the first page
            ASSERT_EQ(focus(), w->nextButton);
        }
        // The count bounds the loop: if the focus were lost, Return would stop turning pages, and
        // the check below fails instead of the loop running for ever.
        for (int i = 0; i < pages.size() && w->page != pages.last(); ++i) {
            if (way.byMouse)
                clickWidget(screen.get(), w->nextButton);
            else
                key(Qt::Key_Return);
        }
        ASSERT_EQ(w->page, pages.last());
        EXPECT_EQ(focus(), w->previousButton) << "the other hint button takes the focus";
        if (way.andBack) {
            // The previous button has the focus now, so the same Return key pages backwards. On
            // the first page that button is disabled in turn and the focus must pass to the next
            // button.
            for (int i = 0; i < pages.size() && w->page != pages.first(); ++i)
                key(Qt::Key_Return);
            ASSERT_EQ(w->page, pages.first());
            EXPECT_EQ(focus(), w->nextButton);
        }

        key(Qt::Key_Escape);
        settle();
        EXPECT_TRUE(w->isHidden());
        EXPECT_TRUE(gameWindow->clockRunning()) << "the game starts when the help closes";
        gameWindow->menu();
    }
}

TEST_F(GameDialogs, HelpOpenedFromTheOptionsReturnsToThem)
{
    OptionsWindow *options = openOptions();
    press(buttonWithText(options, "help"));
    ASSERT_TRUE(helpWindow->isVisible());
    press(helpWindow->closeButton);
    settle();
    EXPECT_TRUE(options->isVisible());
}

TEST_F(GameDialogs, TheDialogsForgetTheirGlobalsWhenTheScreenDeletesThem)
{
    openOptions();
    openSettings(true);
    // Built but not shown, so its global must be cleared by deletion alone and not by closing.
    new ThemeWindow;
    openHelp(0, false);
    screen.reset();
    // A pointer left behind would make openOptions() skip building a new window and use the
    // deleted one.
    EXPECT_EQ(optionsWindow, nullptr);
    EXPECT_EQ(settingsWindow, nullptr);
    EXPECT_EQ(themeWindow, nullptr);
    EXPECT_EQ(helpWindow, nullptr);
}

} // namespace
