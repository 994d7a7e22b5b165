// Each dialog drawn over the main menu with the real assets and font, read back
// from the game's 640 x 480 window and kept as dialog_<name>.png beside the test for a look
// by eye. Every text of a dialog must fit where it is drawn.
#include "tests/screens/dialogs/dialogtestsupport.h"
#include "tests/support/scratchsettings.h"
#include "tests/support/gamelook.h"
#include "tests/support/shownview.h"

#include "game/data/assets.h"
#include "screens/gamestyle.h"
#include "screens/gamewindow.h"
#include "engine/ui/glabel.h"
#include "engine/ui/gslider.h"
#include "screens/mainwindow.h"
#include "engine/graphics/gpainter.h"
#include "game/board/gamestate.h"
#include "game/board/map.h"
#include "screens/optionswindow.h"
#include "game/data/replay.h"
#include "game/data/settings.h"
#include "screens/startgame.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

float textWidth(const GWidget *w, const QString &text, float formatWidth)
{
    return w->font().textWidth(text.constData(), text.size()) * formatWidth;
}

// Where a widget's text lands at full size, in the dialog's coordinates: labels by their
// alignment, buttons centred, a check button's text 300 units right of its left edge.
QRectF textRect(GWidget *w)
{
    QString text;
    int alignment = Qt::AlignCenter;
    QRectF area = w->geometry();
    if (auto *label = dynamic_cast<GLabel *>(w)) {
        text = label->text();
        alignment = label->alignment();
    } else if (auto *button = qobject_cast<GButton *>(w)) {
        text = button->text();
        if (dynamic_cast<GToggleButton *>(button)) {
            area.setLeft(area.left() + 300);
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }
    if (text.isEmpty())
        return QRectF();
    const float width = textWidth(w, text, w->textFormat().width());
    const float height = w->textFormat().height();
    return QRectF(GPainter::alignedPosition(area, width, height, alignment), QSizeF(width, height));
}

// What a widget draws besides its text: a check button only its box, a label nothing.
QRectF bodyRect(GWidget *w)
{
    if (dynamic_cast<GLabel *>(w))
        return QRectF();
    if (dynamic_cast<GToggleButton *>(w))
        return QRectF(w->x() + 50, w->y(), w->height(), w->height());
    return w->geometry();
}

// Texts that leave the dialog's frame or run into another widget.
QStringList misplacedTexts(GWidget *dialog)
{
    QStringList bad;
    const QRectF inside(100, 0, dialog->width() - 200, dialog->height());
    const QList<GWidget *> widgets = dialog->childWidgets();
    for (GWidget *w : widgets) {
        const QRectF t = textRect(w);
        if (w->isHidden() || t.isNull())
            continue;
        bool ok = inside.contains(t);
        for (GWidget *other : widgets)
            if (other != w && !other->isHidden())
                ok = ok && !t.intersects(bodyRect(other)) && !t.intersects(textRect(other));
        if (!ok) {
            auto *label = dynamic_cast<GLabel *>(w);
            bad << (label ? label->text() : qobject_cast<GButton *>(w)->text());
        }
    }
    return bad;
}

class DialogDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        screen.reset(openShownScreen());
        ASSERT_TRUE(screen->viewUsable);
        installGameLook(screen.get());
        ASSERT_FALSE(frameTopLeftTexture.isNull()) << "the atlas is in the resource tree";
        new MainWindow;
        mainWindow->show();
        setPlayerSettings(true, 2, 0.35f);
    }
    void TearDown() override
    {
        screen.reset();
    }

    // The frame as the player sees it, with the focus widget fully lit.
    QImage shoot(const QString &name)
    {
        gameStyle->glowTable.clear();
        if (GWidget *f = screen->focusWidget)
            gameStyle->glowTable[f] = 1000;
        const QImage img = screen->view->grabFrame(false).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(img.size(), QSize(640, 480));
        const QString path = QCoreApplication::applicationDirPath() + "/dialog_" + name + ".png";
        EXPECT_TRUE(img.save(path)) << path.toStdString();
        return img;
    }

    std::unique_ptr<GScreen> screen;
};

TEST_F(DialogDisplay, Options)
{
    new OptionsWindow;
    optionsWindow->exec();
    shoot("options");
    EXPECT_EQ(misplacedTexts(optionsWindow).join(", ").toStdString(), "");
}

TEST_F(DialogDisplay, GameSettings)
{
    new SettingsWindow;
    settingsWindow->showFor(true);
    shoot("settings");
    EXPECT_EQ(misplacedTexts(settingsWindow).join(", ").toStdString(), "");
}

// The store takes music volumes up to 1, the music slider ends at 0.5: such a volume draws
// the full bar, inside the slider, and stays as it was until the player moves the slider.
TEST_F(DialogDisplay, AMusicVolumeAboveTheSliderEndDrawsTheBarInsideTheSlider)
{
    QTemporaryDir store;
    ASSERT_TRUE(store.isValid());
    keepSettingsIn(store.path());
    QSettings(settingsOrganization, settingsApplication).setValue("music", "1.0");
    ASSERT_TRUE(loadSettings());
    ASSERT_FLOAT_EQ(musicVolume, 1.0f);

    new SettingsWindow;
    settingsWindow->showFor(true);
    GSlider *slider = settingsWindow->musicSlider;
    const QImage withBar = shoot("settings_music_stored_1");
    const int stored = slider->value;
    slider->value = 0;
    const QImage withoutBar = screen->view->grabFrame(false).convertToFormat(QImage::Format_RGB32);
    slider->value = stored;

    // The bar is what differs between the two frames along the slider's middle row.
    const QRect s(slider->mapToScreen(), slider->geometry().size());
    const int row = int(s.center().y() / 6.25);
    int barEnd = -1;
    for (int x = 0; x < withBar.width(); ++x)
        if (withBar.pixel(x, row) != withoutBar.pixel(x, row))
            barEnd = x;
    const int sliderRight = int((s.right() + 1) / 6.25) - 1;
    const int trackRight = int((s.right() + 1 - slider->margin) / 6.25);
    EXPECT_LE(barEnd, sliderRight) << "the bar ends inside the slider";
    EXPECT_GE(barEnd, trackRight - int(slider->width() * 0.05 / 6.25) - 2)
        << "and reaches its end (the unlit slider is drawn at 90 %)";
    EXPECT_FLOAT_EQ(musicVolume, 1.0f);
    EXPECT_EQ(slider->value, 2000) << "the value stays as it was read";
}

TEST_F(DialogDisplay, Themes)
{
    new ThemeWindow;
    themeWindow->exec();
    themeWindow->grid[1][1]->setFocus(false);
    shoot("themes");
    EXPECT_EQ(misplacedTexts(themeWindow).join(", ").toStdString(), "");
}

TEST_F(DialogDisplay, HelpPagesOfEveryMode)
{
    new HelpWindow;
    const char *names[] = {"arcade", "race", "puzzle"};
    for (int mode = 0; mode < 3; ++mode) {
        helpWindow->showFor(mode, false);
        shoot(QString("help_%1_first").arg(names[mode]));
        EXPECT_EQ(misplacedTexts(helpWindow).join(", ").toStdString(), "");
        while (helpWindow->nextButton->isEnabled()) {
            helpWindow->nextHintSlot();
            if (helpWindow->page == 10)
                shoot("help_race_longest_lines");
            // Page lines are drawn across the whole dialog, inside its frame.
            for (const QString &line : helpPages[helpWindow->page].lines)
                EXPECT_LE(textWidth(helpWindow, line, 180), helpWindow->width() - 200)
                    << line.toStdString();
        }
        shoot(QString("help_%1_last").arg(names[mode]));
        helpWindow->accept();
    }
    // The pictures are there; page 8 is a still and page 13 borrows page 6's animation.
    for (int p : {1, 2, 3, 4, 5, 6, 9, 10, 12})
        for (int f = 0; f < 3; ++f)
            EXPECT_FALSE(helpPages[p].frames[f].isNull()) << p << " " << f;
    EXPECT_EQ(helpPages[8].frames[1], helpPages[8].frames[0]);
    EXPECT_EQ(helpPages[8].frames[2], helpPages[8].frames[0]);
    EXPECT_EQ(helpPages[13].frames, helpPages[6].frames);
    EXPECT_NE(helpPages[6].frames[0], helpPages[6].frames[1]);
}

TEST_F(DialogDisplay, HelpBeforeTheFirstGameOverThePlayScreen)
{
    QTemporaryDir dir; // the game's replay lands in the working directory
    ASSERT_TRUE(dir.isValid());
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    startGame(RaceMode, 0, false);
    ASSERT_TRUE(helpWindow && helpWindow->isVisible());
    EXPECT_FALSE(gameWindow->clockRunning());
    shoot("help_before_race");
    helpWindow->accept();
    EXPECT_TRUE(gameWindow->clockRunning());
    gameWindow->stopClock();
    replayClose();
    gameMap.stop();
    QDir::setCurrent(oldDir);
}

} // namespace
