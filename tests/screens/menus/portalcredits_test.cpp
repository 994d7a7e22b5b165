/*
 * Drives the portal and the credits screen by hover, click and key calls on a screen state without
 * a view, and checks their layout, where the focus goes and which screens are visible afterwards.
 * Both fixtures make the main window first, because going back shows it again with the options
 * over it. The test on the plain menu fixture lets the options dialog make the two screens
 * instead. Both are reached through globals that their constructors set.
 */
#include "tests/screens/menus/menutestsupport.h"

#include "screens/imagebutton.h"

#include <QCoreApplication>
#include <QSet>

namespace {

class PortalTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        showMainWindow();
        new VentoraWindow;
        mainWindow->hide();
        ventoraWindow->show();
        ventoraWindow->setFocus(true);
    }
    ZoomImageButton *button(VentoraWindow::Button b) const { return ventoraWindow->button(b); }
};

TEST_F(PortalTest, FourPicturesWhereThePortalPictureHasThem)
{
    EXPECT_EQ(ventoraWindow->geometry(), QRect(0, 0, 4000, 3000));
    struct Place { VentoraWindow::Button b; QRect rect; };
    // QRect takes its corners as inclusive: back runs from x 270 to 1199, so it is 930 wide, and
    // from y 2470 to 2799, so it is 330 high.
    const Place places[] = {
        {VentoraWindow::BackButton, QRect(QPoint(270, 2470), QPoint(1199, 2799))},
        {VentoraWindow::PartnerButton, QRect(QPoint(2240, 790), QPoint(3569, 989))},
        {VentoraWindow::MoreGamesButton, QRect(QPoint(2400, 1660), QPoint(3729, 2719))},
        {VentoraWindow::PublisherButton, QRect(QPoint(120, 1740), QPoint(2249, 1989))},
    };
    for (const Place &p : places)
        EXPECT_EQ(button(p.b)->geometry(), p.rect) << "button " << p.b;
    EXPECT_EQ(button(VentoraWindow::BackButton)->keyTarget(Qt::Key_Right), nullptr);
}

TEST_F(PortalTest, PicturesGrowFrom85PercentToFullSizeWithTheGlow)
{
    // The three samples lie on one line, 0.85 + 0.15 * glow: half a glow gives 0.85 + 0.075 =
    // 0.925.
    EXPECT_FLOAT_EQ(ZoomImageButton::scaleForGlow(0), 0.85f);
    EXPECT_FLOAT_EQ(ZoomImageButton::scaleForGlow(0.5f), 0.925f);
    EXPECT_FLOAT_EQ(ZoomImageButton::scaleForGlow(1), 1.0f);
}

TEST_F(PortalTest, LeavingAPictureHandsTheFocusBackToTheScreen)
{
    ZoomImageButton *partner = button(VentoraWindow::PartnerButton);
    ZoomImageButton *more = button(VentoraWindow::MoreGamesButton);
    screen->updateHover(partner->geometry().center());
    partner->setFocus(true);
    // This point lies outside all four pictures, so the partner picture is left with no other
    // picture to take the focus.
    screen->updateHover(QPoint(100, 100));
    EXPECT_EQ(screen->focusWidget, ventoraWindow);

    // Straight from one picture to the next: the first lets go before the second takes it.
    screen->updateHover(partner->geometry().center());
    partner->setFocus(true);
    screen->updateHover(more->geometry().center());
    more->setFocus(true);
    EXPECT_EQ(screen->focusWidget, more);
}

// The screen holds the focus itself when it opens and after the pointer leaves a picture;
// the keyboard must still find its way back from there.
TEST_F(PortalTest, FromTheBareScreenTheKeysReachTheWayBack)
{
    for (int k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab}) {
        ventoraWindow->setFocus(true);
        ASSERT_EQ(screen->focusWidget, ventoraWindow);
        EXPECT_TRUE(key(k)) << k;
        EXPECT_EQ(screen->focusWidget, button(VentoraWindow::BackButton)) << k;
    }
    // Tab then walks the pictures, and Return on "back" leaves.
    key(Qt::Key_Tab);
    EXPECT_EQ(screen->focusWidget, button(VentoraWindow::PartnerButton));
    // Tab has just moved on to the partner picture and Return acts on whatever has the focus, so
    // back must be given it again first.
    button(VentoraWindow::BackButton)->setFocus(true);
    key(Qt::Key_Return);
    EXPECT_TRUE(ventoraWindow->isHidden());
    EXPECT_TRUE(mainWindow->isVisible());
}

TEST_F(PortalTest, BackReturnsToTheOptionsOverTheMenu)
{
    click(button(VentoraWindow::BackButton)->geometry().center());
    EXPECT_TRUE(ventoraWindow->isHidden());
    EXPECT_TRUE(mainWindow->isVisible());
    ASSERT_TRUE(optionsWindow);
    // No settle() comes before this check: the portal shows the options within the click itself,
    // while the credits leave them to a later pass.
    EXPECT_TRUE(optionsWindow->isVisible()) << "at once, not the bare menu";
}

// The pointer still rests where "back" was when the options come up over the menu; the
// picture it leaves on the next pass must not pull the focus back to the hidden portal.
TEST_F(PortalTest, LeavingBackAfterItWasClickedLeavesTheFocusWithTheOptions)
{
    ZoomImageButton *back = button(VentoraWindow::BackButton);
    const QPoint p = back->geometry().center();
    screen->updateHover(p);
    click(p);
    ASSERT_TRUE(optionsWindow && optionsWindow->isVisible());
    screen->updateHover(p);
    // Makes sure the picture was really left; if it were still the hover widget, the focus checks
    // below would prove nothing.
    ASSERT_NE(screen->hoverWidget, back);
    ASSERT_TRUE(screen->focusWidget);
    EXPECT_TRUE(optionsWindow->isSelfOrAncestorOf(screen->focusWidget));
    key(Qt::Key_Down);
    EXPECT_TRUE(optionsWindow->isSelfOrAncestorOf(screen->focusWidget)) << "the keys still work";
}

// The options dialog's "ventora" and "credits" buttons lead here, and the screens are kept.
TEST_F(MenuTest, TheOptionsOpenThePortalAndTheCreditsMadeOnce)
{
    showMainWindow();
    mainWindow->options();
    optionsWindow->vn();
    ASSERT_TRUE(ventoraWindow);
    VentoraWindow *portal = ventoraWindow;
    EXPECT_TRUE(portal->isVisible());
    EXPECT_TRUE(mainWindow->isHidden());
    EXPECT_FALSE(optionsWindow->isVisible());
    EXPECT_EQ(screen->focusWidget, portal) << "no picture lit until the pointer is on it";
    portal->back();
    optionsWindow->vn();
    EXPECT_EQ(ventoraWindow, portal);
    portal->back();

    optionsWindow->credits();
    ASSERT_TRUE(creditsWindow);
    CreditsWindow *credits = creditsWindow;
    EXPECT_TRUE(credits->isVisible());
    EXPECT_TRUE(mainWindow->isHidden());
    EXPECT_FALSE(optionsWindow->isVisible());
    credits->back();
    // The credits bring the options back a pass later, so settle() lets that happen before the
    // dialog is used again; portal->back() above needs no such wait.
    settle();
    optionsWindow->credits();
    EXPECT_EQ(creditsWindow, credits);
}

class CreditsTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        showMainWindow();
        new CreditsWindow;
        screen->closeAll();
        creditsWindow->show();
    }
};

TEST_F(CreditsTest, BackShowsTheMenuAndThenTheOptions)
{
    EXPECT_EQ(creditsWindow->geometry(), QRect(0, 0, 4000, 3000));
    EXPECT_EQ(creditsWindow->backButton()->geometry(), QRect(1750, 2400, 500, 500));
    EXPECT_EQ(screen->focusWidget, creditsWindow->backButton()) << "back works from the keyboard";
    key(Qt::Key_Return);
    EXPECT_TRUE(creditsWindow->isHidden());
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_FALSE(optionsWindow && optionsWindow->isVisible()) << "the options wait a pass";
    settle();
    ASSERT_TRUE(optionsWindow);
    EXPECT_TRUE(optionsWindow->isVisible());
}

// The lines form two columns of role groups, each role with its names right under it and
// the next group a little further down; the thanks span both columns below.
TEST_F(CreditsTest, LinesStackInTwoColumnsOfRoleGroups)
{
    const QVector<CreditsWindow::Line> &lines = CreditsWindow::lines();
    ASSERT_EQ(lines.size(), 17);
    const QStringList roles = {"Game Concept", "Graphic design", "Sound and music", "Management",
                               "Programming", "3D Rendering", "Game Design",
                               "Thanks to the entire team of Quandrix, especially to"};
    QStringList seenRoles;
    QSet<QString> names;
    for (int i = 0; i < lines.size(); ++i) {
        const CreditsWindow::Line &line = lines.at(i);
        EXPECT_EQ(line.rect.height(), 140);
        EXPECT_TRUE(line.rect.left() == 300 || line.rect.left() == 2000);
        // QRect::right() is left + width - 1, hence the + 1. A column line must be exactly 1700
        // wide and end at 2000 or 3700; a wider one must end at 3700, which only a start at 300
        // with a width of 3400 can meet.
        EXPECT_EQ(line.rect.right() + 1, line.rect.width() > 1700 ? 3700 : line.rect.left() + 1700);
        if (line.role)
            seenRoles.append(line.text);
        else
            names.insert(line.text);
        // The first line, and one that starts another column or the wide block, has no line above
        // it in its own stack to measure from.
        if (i == 0 || lines.at(i - 1).rect.left() != line.rect.left()
            || lines.at(i - 1).rect.width() != line.rect.width())
            continue;
        // Lines are 140 high, so a gap of 140 means they touch and 220 leaves 80 free. Together
        // the two checks let a name follow only at 140, and a role follow a name only at 220.
        const int gap = line.rect.top() - lines.at(i - 1).rect.top();
        EXPECT_TRUE(gap == 140 || (gap == 220 && line.role)) << line.text << " gap " << gap;
        EXPECT_FALSE(gap == 140 && line.role && !lines.at(i - 1).role && i > 0)
            << "a role starts a new group: " << line.text;
    }
    EXPECT_EQ(seenRoles, roles);
    // 17 lines less 8 roles leave 9 names; the set drops duplicates, so a size of 9 means that no
    // name appears twice.
    EXPECT_EQ(names.size(), 9) << "nine different people";
    EXPECT_FALSE(names.contains(QString()));
}

} // namespace
