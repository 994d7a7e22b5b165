// The game module under the real host, with the real assets: it starts, shows its window,
// plays the menu music, wires its buttons and quits cleanly when its window is closed.
#include "engine/host/app.h"
#include "app/game.h"
#include "screens/wiredbuttons.h"
#include "game/data/music.h"
#include "game/data/ratingtitles.h"
#include "game/data/screenmode.h"
#include "screens/gamestyle.h"
#include "engine/ui/gbutton.h"
#include "engine/console/gconsole.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gslider.h"
#include "screens/imagebutton.h"
#include "game/data/assets.h"
#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "engine/ui/gdialog.h"
#include "game/board/map.h"
#include "screens/puzzlewindow.h"
#include "screens/enddialogs.h"
#include "screens/splashwidget.h"
#include "screens/startgame.h"
#include "engine/sound/gsoundsystem.h"
#include "game/data/settings.h"
#include "tests/support/fastclock.h"
#include "tests/support/gametestmain.h"
#include "engine/host/gquitsignals.h"
#include "game/data/replay.h"
#include "tests/support/screentesting.h"
#include "game/data/steploop.h"
#include "tests/support/waitfor.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGLWidget>
#include <QMouseEvent>
#include <QPair>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <functional>

#include <unistd.h>

namespace {

// The usual end of a run: closing the view makes startApp() return in runGame().
void closeWindow()
{
    game->view()->close();
}

// Runs the host; `check` runs once the menu music has started, then `end` ends the program
// (by default the window is closed).
void runGame(const std::function<void()> &check, const std::function<void()> &end = closeWindow,
             ModuleFactory factory = createGame)
{
    QTimer poll;
    bool done = false;
    bool fast = false;
    // The lambda holds references to locals of runGame(). They stay alive because startApp()
    // returns only when the program has ended.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The screen does not exist until the module is made, so the speed-up waits for it and is
        // then done once.
        if (!fast && currentScreen) {
            speedUpClock(currentScreen, 50);
            fast = true;
        }
        // Theme -1 is the menu music, so currentMusic reaching -1 tells that the splash is over
        // and the main menu has come.
        if (done || !game || currentMusic != -1)
            return;
        // Set before check() runs: a check that turns the event loop, as waitFor() does, lets this
        // timer fire again, and the check must not start a second time inside itself.
        done = true;
        check();
        end();
    });
    poll.start(10);
    // If the menu music never starts, this ends the program after 20 seconds. The run then fails
    // on `done` below instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::quit(); });
    guard.start(20000);
    EXPECT_EQ(startApp(0, nullptr, factory), 0);
    EXPECT_TRUE(done) << "the menu music never started";
    // The screen outlives startApp(). It is deleted here so that the next run does not take it for
    // its own before its module is made.
    delete currentScreen;
}

// Gives -1 without a sound system, which cannot be mistaken for a system with nothing playing. The
// tests compare counts taken before and after an action, so sounds already playing do not matter.
int activeSounds()
{
    return soundSystem ? soundSystem->activeSounds().size() : -1;
}

TEST(GameModule, StartsShowsItsWindowAndQuitsCleanlyWritingTheSettings)
{
    // The view is gone once runGame() returns, so what it showed is kept in locals and checked
    // afterwards.
    bool visible = false, titled = false, screenshotCommand = false;
    int fixedWidth = 0;
    runGame([&] {
        visible = game->view()->isVisible();
        titled = game->view()->windowTitle() == "Brimvale";
        fixedWidth = game->view()->minimumWidth();
        screenshotCommand = engineConsole->hasCommand("screenshot");
        EXPECT_TRUE(gameStyle);
        EXPECT_EQ(currentScreen->defaultStyle, gameStyle);
        EXPECT_NE(currentScreen->defaultFont, GFont()) << "the game font";
        EXPECT_FALSE(arrowTexture.isNull());
        EXPECT_FALSE(buttonClickSound.isNull());
        EXPECT_TRUE(musicSound.isLooping());
        EXPECT_EQ(currentScreen->defaultCursorDrawer, &drawCursor);
        EXPECT_EQ(currentScreen->pressBindings.value(Qt::Key_F10), "screenshot");
        EXPECT_TRUE(currentScreen->bindingsOn);
        EXPECT_EQ(currentTheme, -1);
        EXPECT_EQ(ratingTitles.size(), 20);
        EXPECT_EQ(videoWidth, 640);
        EXPECT_EQ(videoHeight, 480);
        EXPECT_EQ(QCoreApplication::organizationName(), "Quandrix");
        EXPECT_EQ(QCoreApplication::applicationName(), "Brimvale");
        // Changed as the last step of the check: finding "0.3" in the store below proves that the
        // settings are written at the end of the program, with the value they had then.
        musicVolume = 0.3f;
    });
    EXPECT_TRUE(visible);
    EXPECT_TRUE(titled);
    EXPECT_EQ(fixedWidth, 640);
    EXPECT_TRUE(screenshotCommand);
    EXPECT_EQ(game, nullptr);
    QSettings store("Quandrix", "Brimvale");
    EXPECT_EQ(store.value("music").toString(), "0.3");
}

TEST(GameModule, ScreenshotCommandWritesTheFirstFreeShot)
{
    // Shots left from an earlier run would move the first free number, so both names are cleared
    // before the game starts.
    QFile(QDir::current().filePath("shot0001.jpg")).remove();
    QFile(QDir::current().filePath("shot0002.jpg")).remove();
    runGame([] { engineConsole->exec("screenshot", false); });
    EXPECT_TRUE(QFile::exists("shot0001.jpg"));
    EXPECT_FALSE(QFile::exists("shot0002.jpg"));
    QFile::remove("shot0001.jpg");
}

// A link whose target is missing looks absent to QFile::exists(), which follows links. Number 1
// must still count as taken, so the shot goes to number 2 and the link stays a link.
TEST(GameModule, F10GoesPastALinkThatPointsNowhere)
{
    const QByteArray link = QFile::encodeName(QDir::current().filePath("shot0001.jpg"));
    QFile::remove("shot0001.jpg");
    QFile::remove("shot0002.jpg");
    // symlink() fails if the name is already there, which is why both files are removed first.
    ASSERT_EQ(::symlink("gone/shot.jpg", link.constData()), 0);
    runGame([] { pressKeyDown(currentScreen, Qt::Key_F10); });
    EXPECT_TRUE(QFileInfo("shot0001.jpg").isSymLink());
    EXPECT_TRUE(QFileInfo("shot0002.jpg").isFile());
    QFile::remove("shot0001.jpg");
    QFile::remove("shot0002.jpg");
}

TEST(GameModule, PlayThemeRestartsOnlyForAnotherTheme)
{
    runGame([] {
        // The OpenAL source identifies the playing sound: if it stays the same after
        // playTheme(-1), the music was not restarted. It is checked against 0 first, because two
        // sounds without a source would compare equal too.
        const unsigned source = musicSound.source();
        EXPECT_NE(source, 0u);
        playTheme(-1);
        EXPECT_EQ(musicSound.source(), source);
        playTheme(2);
        EXPECT_EQ(currentMusic, 2);
        EXPECT_TRUE(musicSound.isStreamed());
        EXPECT_TRUE(musicSound.isLooping());
        playTheme(-1);
        EXPECT_EQ(currentMusic, -1);
    });
}

// The gain OpenAL was given for a playing sound.
float sourceGain(const GSound &sound)
{
    // An OpenAL gain is never negative, so -1 marks a sound that has no source and fails every
    // comparison with an expected gain.
    ALfloat gain = -1;
    if (sound.source())
        alGetSourcef(sound.source(), AL_GAIN, &gain);
    return gain;
}

TEST(GameModule, VolumesTakeEffectAtOnce)
{
    runGame([] {
        ASSERT_NE(musicSound.source(), 0u) << "the menu music plays";
        setMusicVolume(0.2f);
        EXPECT_FLOAT_EQ(sourceGain(musicSound), 0.2f);

        // The Race warning sounds at half the sound volume, changed while it sounds or
        // before it starts.
        timeWarningSound.play();
        ASSERT_NE(timeWarningSound.source(), 0u);
        // Changed while the warning sounds: half of 0.8 is 0.4. The second change, to 0.6, comes
        // while it is stopped, so the 0.3 must be picked up by the next play().
        setSoundVolume(0.8f);
        EXPECT_FLOAT_EQ(sourceGain(timeWarningSound), 0.4f);
        timeWarningSound.stop();
        setSoundVolume(0.6f);
        timeWarningSound.play();
        EXPECT_FLOAT_EQ(sourceGain(timeWarningSound), 0.3f);
        timeWarningSound.stop();

        // A click sounds at the sound volume itself.
        GButton *button = newTextButton("a", nullptr);
        soundSystem->update();
        const int before = activeSounds();
        // Emitting the signal plays the click through the wiring alone, without a mouse event. The
        // new sound is then read from the end of the active list.
        emit button->clicked();
        ASSERT_EQ(activeSounds(), before + 1);
        EXPECT_FLOAT_EQ(sourceGain(*soundSystem->activeSounds().last()), 0.6f);
        delete button;
    });
}

// The stored volumes set the gains as the module starts: the music at the music volume, the
// Race warning at half the sound volume, the same rule as when the settings dialog moves them.
TEST(GameModule, StoredVolumesSetTheGainsAtStart)
{
    {
        // The inner block ends this QSettings object before the game starts, and its destructor
        // writes the values out for the module to read.
        QSettings store("Quandrix", "Brimvale");
        // The volumes differ from the default of 0.5, so the gains 0.3 and 0.4 checked below can
        // come only from the store; the defaults would give 0.5 and 0.25.
        const QList<QPair<QString, QString>> stored = {
            {"music", "0.3"}, {"sound", "0.8"}, {"fullscreen", "0"}, {"fullscreenmode", "1"},
            {"maxpuzzle", "0"}, {"arcadetheme", "-1"}, {"racetheme", "-1"}, {"puzzletheme", "-1"},
            {"arcadehelp", "1"}, {"racehelp", "1"}, {"puzzlehelp", "1"}, {"usemouse", "0"}};
        for (const auto &kv : stored)
            store.setValue(kv.first, kv.second);
    }
    runGame([] {
        ASSERT_FLOAT_EQ(soundVolume, 0.8f) << "the stored settings were read";
        EXPECT_FLOAT_EQ(musicSound.volume(), 0.3f);
        EXPECT_FLOAT_EQ(timeWarningSound.volume(), 0.4f);
    });
    // The values of this test must not reach the next one. Only the windowed setting is put back.
    QSettings store("Quandrix", "Brimvale");
    store.clear();
    store.setValue("fullscreen", "0");
}

// One value the game cannot take costs every setting: the module starts on the defaults
// and writes them back at once, whichever key held the bad value.
TEST(GameModule, OneBadStoredSettingStartsTheGameOnEveryDefault)
{
    // Except for "fullscreen", every value here differs from the default expected below, so a
    // setting that survived the bad one would show up.
    const QList<QPair<QString, QString>> stored = {
        {"music", "0.9"}, {"sound", "0.8"}, {"fullscreen", "0"}, {"fullscreenmode", "3"},
        {"maxpuzzle", "7"}, {"arcadetheme", "2"}, {"racetheme", "1"}, {"puzzletheme", "0"},
        {"arcadehelp", "0"}, {"racehelp", "0"}, {"puzzlehelp", "0"}, {"usemouse", "1"}};
    // Three kinds of bad value: a word for a volume, a number too high for the puzzle, and a word
    // for a flag. Each overwrites one entry of an otherwise good store.
    for (const QPair<QString, QString> &bad :
         QList<QPair<QString, QString>>{{"music", "loud"}, {"maxpuzzle", "99"}, {"usemouse", "mouse"}}) {
        SCOPED_TRACE(bad.first.toStdString());
        {
            QSettings store("Quandrix", "Brimvale");
            for (const auto &kv : stored)
                store.setValue(kv.first, kv.second);
            store.setValue(bad.first, bad.second);
        }
        runGame([] {
            EXPECT_FLOAT_EQ(musicVolume, 0.5f);
            EXPECT_FLOAT_EQ(soundVolume, 0.5f);
            EXPECT_FALSE(isFullscreen);
            EXPECT_EQ(screenMode, 1);
            EXPECT_EQ(maxPuzzle, 0);
            EXPECT_EQ(modeThemes, (QVector<int>{0, 3, 1}));
            EXPECT_EQ(arcadeHelp, 1);
            EXPECT_EQ(raceHelp, 1);
            EXPECT_EQ(puzzleHelp, 1);
            EXPECT_FALSE(useMouse);
            EXPECT_FLOAT_EQ(musicSound.volume(), 0.5f);
            // Read while the game still runs, so the defaults found here were written at the start
            // and not by the saving at the end.
            QSettings store("Quandrix", "Brimvale");
            EXPECT_EQ(store.value("maxpuzzle").toString(), "0");
            EXPECT_EQ(store.value("usemouse").toString(), "0");
            EXPECT_EQ(store.value("sound").toString(), "0.5");
        });
    }
    QSettings store("Quandrix", "Brimvale");
    store.clear();
    store.setValue("fullscreen", "0");
}

TEST(GameModule, WiredButtonsPlayClickAndFocusSoundsAndTakeTheFocusFromTheMouse)
{
    runGame([] {
        GWidget *screen = new GWidget;
        screen->setGeometry(0, 0, 4000, 3000);
        GButton *a = newTextButton("a", screen);
        GButton *b = newButton(screen);
        GButton *c = newCheckButton("c", screen);
        GSlider *slider = new GSlider(0, 100, 50, true, screen);
        // A slider is not made by one of the button factories, so it is wired by hand.
        wireButtonSounds(slider);
        a->setGeometry(0, 0, 100, 100);
        b->setGeometry(200, 0, 100, 100);
        screen->show();
        EXPECT_TRUE(c->isCheckable());
        // Not wired here: the second click sound below shows that ImageButton does it by itself.
        ImageButton *picture = new ImageButton(arrowTexture, screen);
        EXPECT_EQ(picture->texture, arrowTexture);

        soundSystem->update();
        int before = activeSounds();
        emit a->clicked();
        EXPECT_EQ(activeSounds(), before + 1) << "click sound";
        emit picture->clicked();
        EXPECT_EQ(activeSounds(), before + 2) << "click sound of a picture button";

        before = activeSounds();
        // Sent straight to the widget, so the test needs no real pointer. sendEvent() returns
        // after the event filter has run, and the focus can be checked on the next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &move);
        EXPECT_EQ(game->focusWidget(), b);
        EXPECT_EQ(activeSounds(), before + 1) << "one focus sound for the button gaining focus";

        before = activeSounds();
        QCoreApplication::sendEvent(b, &move);
        EXPECT_EQ(activeSounds(), before) << "no sound while the focus stays";

        // The slider has no click, yet its event filter still lets the focus follow the mouse.
        QCoreApplication::sendEvent(slider, &move);
        EXPECT_EQ(game->focusWidget(), slider);

        // The focus glow rises although no key was pressed.
        gameStyle->glowTable.clear();
        updateGlowTable(gameStyle->glowTable, game->focusWidget(), {}, 100);
        EXPECT_GT(GameStyle::glow(slider), 0.0f);
        delete screen;
    });
}

// Toggles twice, so that the setting saved when the program ends is the one the test began with.
TEST(GameModule, ChangeFullTogglesTheSettingAndBack)
{
    runGame([] {
        const bool was = isFullscreen;
        game->changeFull();
        EXPECT_EQ(isFullscreen, !was);
        game->changeFull();
        EXPECT_EQ(isFullscreen, was);
        EXPECT_EQ(videoWidth, 640);
    });
}

TEST(GameModule, WindowedModeAlwaysRequests640x480)
{
    runGame([] {
        isFullscreen = false;
        // Mode 3 is 1024 x 768 in full screen. In a window it must be ignored, which the 640 below
        // shows; the same mode then gives 1024 once isFullscreen is set.
        screenMode = 3;
        applyScreenMode();
        EXPECT_EQ(videoWidth, 640);
        EXPECT_EQ(currentScreen->requestedWidth, 640);
        EXPECT_EQ(currentScreen->requestedFullscreen, 0);
        isFullscreen = true;
        applyScreenMode();
        EXPECT_EQ(videoWidth, 1024);
        EXPECT_EQ(currentScreen->requestedHeight, 768);
        EXPECT_GT(game->view()->maximumWidth(), 1024) << "full screen may cover the display";
        // The window comes back before restartVideo(), and full screen is not carried into the
        // saved settings.
        isFullscreen = false;
        applyScreenMode();
        game->restartVideo();
    });
}

// Which of the module's pictures, sounds and font are loaded.
struct Loaded
{
    bool arrow = false, balls = false, clickSound = false, font = false;
    bool any() const { return arrow || balls || clickSound || font; }
    bool all() const { return arrow && balls && clickSound && font; }
    std::string text() const
    {
        return "arrow " + std::to_string(arrow) + " balls " + std::to_string(balls) + " click " +
               std::to_string(clickSound) + " font " + std::to_string(font);
    }
};

Loaded loadedNow()
{
    Loaded l;
    l.arrow = !arrowTexture.isNull();
    // value() gives an empty entry when the sheets are not there yet, so the test can ask before
    // anything is loaded; first() is reached only when the entry holds something.
    l.balls = !ballSheets.value(1).isEmpty() && !ballSheets.value(1).first().isNull();
    l.clickSound = !buttonClickSound.isNull();
    l.font = currentScreen && !currentScreen->defaultFont.texture().isNull();
    return l;
}

// What the module holds when it has just been made, before its first frame.
bool madeWithLogo = false;
// Kept at file scope because the factory takes no arguments and can hand nothing back to the test.
Loaded atFirstFrame;

// Stands in for createGame() as the module factory. It looks right after the module is made,
// before control returns to the host and a frame can be drawn.
void createGameAndLook()
{
    createGame();
    madeWithLogo = !splashImages.value(0).isNull();
    atFirstFrame = loadedNow();
}

// The first frame waits for the splash's logo alone: every other picture and sound is decoded
// on worker threads meanwhile and is there once the main menu comes.
TEST(GameModule, OnlyTheSplashLogoIsLoadedBeforeTheFirstFrame)
{
    atFirstFrame = Loaded();
    // If the factory never ran, this flag would stay set and any() would be true, so the test
    // fails instead of passing on untouched defaults.
    atFirstFrame.arrow = true;  // until the module is made
    Loaded inTheMenu;
    runGame([&] { inTheMenu = loadedNow(); }, closeWindow, createGameAndLook);
    EXPECT_TRUE(madeWithLogo);
    EXPECT_FALSE(atFirstFrame.any()) << "loaded before the first frame: " << atFirstFrame.text();
    EXPECT_TRUE(inTheMenu.all()) << "in the main menu: " << inTheMenu.text();
}

TEST(GameModule, CheckedPuzzleButtonsKeepGlowing)
{
    runGame([] {
        // The puzzle selection's thumbnails; a checked button of another kind does not count.
        PuzzleWindow *window = new PuzzleWindow;
        window->select(3);
        // Checked like a selected thumbnail but not one of them: it must be missing from the held
        // list.
        GButton *plain = newButton(window);
        plain->setCheckable(true);
        plain->setChecked(true);
        EXPECT_EQ(gameStyle->heldGlowWidgets(), QList<GWidget *>{window->buttons.at(3)});
        // The glow that stays goes along with the selection.
        window->select(5);
        EXPECT_EQ(gameStyle->heldGlowWidgets(), QList<GWidget *>{window->buttons.at(5)});
        window->select(3);
        EXPECT_EQ(gameStyle->heldGlowWidgets(), QList<GWidget *>{window->buttons.at(3)});

        // The module's own glow timer keeps the selected thumbnail lit once the focus has
        // moved on, and lets an unchecked one fade.
        plain->setFocus(false);
        gameStyle->glowTable.clear();
        // Both entries are set by hand. When the one for button 4 has vanished, the glow timer has
        // surely run, and what is left of button 3 was held up by its selection.
        gameStyle->glowTable.insert(window->buttons.at(3), 500);
        gameStyle->glowTable.insert(window->buttons.at(4), 10);
        EXPECT_TRUE(waitFor([&] { return !gameStyle->glowTable.contains(window->buttons.at(4)); }))
            << "never faded";
        EXPECT_GT(GameStyle::glow(window->buttons.at(3)), 0.5f);
        delete window;
        EXPECT_EQ(puzzleWindow, nullptr);
        EXPECT_TRUE(gameStyle->heldGlowWidgets().isEmpty()) << "a deleted thumbnail lets go";
    });
}

// Losing the window pauses a game that runs, and only that: never over an end dialog, which
// waits for its buttons, nor over a pause already shown. The pause menu it opens starts on
// "continue", whatever was chosen in it before.
TEST(GameModule, LosingTheWindowFocusPausesARunningGameOnly)
{
    runGame([] {
        // Sent to the view by hand, so the result does not depend on the desktop really moving the
        // focus elsewhere.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        auto loseFocus = [&] { QCoreApplication::sendEvent(game->view(), &out); };
        auto key = [](int k) { return pressKeyDown(currentScreen, k); };
        // Steps run here alone, the clock's timer stopped but counted as running.
        auto runToEnd = [] {
            // The limit only keeps a game that never ends from hanging the test; normally step()
            // returning false stops the loop.
            for (int i = 0; i < 200000 && gameWindow->step(); ++i) {
            }
        };
        arcadeHelp = raceHelp = 0; // no help pages before the games: their clocks run at once

        // reach() brings the game into the named state, and pauses tells whether losing the window
        // must then open the pause menu.
        struct Case
        {
            const char *state;
            std::function<void()> reach;
            bool pauses;
        };
        const Case cases[] = {
            {"no game yet", [] {}, false},
            {"a running game, restarted from the pause menu before",
             [&] {
                 // Leaves the pause menu with "restart" as its last choice. Without this, finding
                 // "continue" focused further down would not show that the menu resets its choice.
                 startGame(ArcadeMode, 0, true);
                 ASSERT_TRUE(key(Qt::Key_Escape));
                 ASSERT_TRUE(key(Qt::Key_Down)); // "restart"
                 ASSERT_TRUE(key(Qt::Key_Return));
             },
             true},
            {"a game paused under the overlay",
             [&] {
                 startGame(ArcadeMode, 0, true);
                 ASSERT_TRUE(key(Qt::Key_Space));
             },
             false},
            {"a game that has ended",
             [&] {
                 startGame(RaceMode, 0, true);
                 runToEnd();
             },
             false},
            {"a replay that has ended",
             [&] {
                 startGame(RaceMode, 0, true);
                 runToEnd();
                 // Plays the file that the game just finished has recorded, so the case needs no
                 // stored replay.
                 ASSERT_TRUE(loadReplay(lastReplayName));
                 runToEnd();
             },
             false},
            {"a replay cut short that has ended",
             [&] {
                 startGame(ArcadeMode, 0, true);
                 // After 300 steps the game is left through menu(), before it has a result. Its
                 // replay therefore ends with gameMap.result still 0, unlike the replay of a
                 // finished game.
                 for (int i = 0; i < 300; ++i)
                     gameWindow->step();
                 gameWindow->menu();
                 ASSERT_TRUE(loadReplay(lastReplayName));
                 runToEnd();
                 ASSERT_EQ(gameMap.result, 0);
             },
             false},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.state);
            c.reach();
            if (gameWindow && gameWindow->clockRunning() && gameMap.result != 0) {
                ASSERT_TRUE(endWindow && endWindow->isVisible()) << "the end dialog is up";
            }
            // Remembered before the focus is lost: where no pause is due, the same widget must
            // still have the keyboard afterwards.
            GWidget *focused = currentScreen->focusWidget;
            const bool menuBefore = pauseMenu && pauseMenu->isVisible();
            ASSERT_FALSE(menuBefore);
            loseFocus();
            const bool paused = pauseMenu && pauseMenu->isVisible();
            EXPECT_EQ(paused, c.pauses);
            if (paused) {
                EXPECT_FALSE(gameWindow->clockRunning());
                GButton *b = qobject_cast<GButton *>(currentScreen->focusWidget);
                ASSERT_TRUE(b);
                EXPECT_EQ(b->text().toStdString(), "continue");
                // Return on "continue" must go on with the same game, so the step count has to be
                // the one the pause found.
                const int steps = stepCount;
                EXPECT_TRUE(key(Qt::Key_Return));
                EXPECT_TRUE(gameWindow->clockRunning()) << "Return played on";
                EXPECT_EQ(stepCount, steps);
            } else {
                EXPECT_EQ(currentScreen->focusWidget, focused) << "nothing took the keyboard";
                // Applies only when the focus was inside the end dialog; the other cases have no
                // such dialog to keep.
                if (endWindow && focused && endWindow->isSelfOrAncestorOf(focused)) {
                    EXPECT_TRUE(endWindow->isVisible()) << "the end dialog stays up";
                }
            }
            // Back to the main menu, with the replay closed and the clock stopped, before the next
            // case. The first case has no play screen yet, since it is made on first use.
            if (gameWindow)
                leaveGame();
        }
    });
}

// However the program is ended in the middle of a game, LastReplay.rep is a whole replay of
// the game so far.
TEST(GameModule, QuittingMidGameLeavesTheReplayOfTheGameSoFar)
{
    // Without handlers the three signals raised below would kill the test process itself instead
    // of ending the game.
    installQuitSignals();
    struct Case
    {
        const char *way;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the window closed (Alt+F4)", closeWindow},
        {"the module's quit", [] { game->quit(); }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
        {"SIGHUP", [] { std::raise(SIGHUP); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        // A file left by the case before must not pass for the replay of this one.
        QFile::remove(lastReplayName);
        int steps = 0;
        quint32 seed = 0;
        // No game has this start value in the check below unless the lambda filled it in; the
        // results go into locals because the module is gone after runGame().
        int score = -1;
        int head = 0;
        runGame(
            [&] {
                arcadeHelp = 0;
                startGame(ArcadeMode, 0, true);
                ASSERT_TRUE(gameWindow);
                // The steps run here alone, so that the count is known.
                gameWindow->stopClock();
                for (int i = 0; i < 400; ++i) {
                    // Queues an input at steps 30, 90, 150 and so on to 390, seven in all, with
                    // the codes 1, 2, 4, 8, 1, 2, 4. The replay thus has inputs to repeat and not
                    // just empty steps.
                    if (i % 60 == 30)
                        queueInputCode(quint8(1 << (i / 60 % 4)));
                    ASSERT_TRUE(gameWindow->step());
                }
                // The game must still be undecided, or this would not be a quit in the middle of
                // it.
                EXPECT_EQ(gameMap.result, 0);
                steps = stepCount;
                seed = randomSeed;
                score = gameScore;
                head = serpentHead;
            },
            c.end);
        // An ASSERT inside the lambda leaves only the lambda, and the game still ends normally.
        // This line stops the test if the 400 steps were not completed.
        ASSERT_EQ(steps, 400);
        // What the file holds when the program has ended, before anything else can close it.
        QFile file(lastReplayName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Playback works on a copy, so nothing done from here on can change what the ended program
        // left. It is closed before preparePlayback() opens it, so that all its bytes are written.
        QFile copy("quit.rep");
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        copy.write(file.readAll());
        copy.close();

        const bool opened = preparePlayback("quit.rep");
        EXPECT_TRUE(opened) << "no replay left behind";
        if (!opened)
            continue;
        StepLoop::Outcome last = StepLoop::Running;
        int played = 0;
        // Counts the steps that return Running. A whole replay gives 400 of them and then
        // ReplayEnded; the limit of 410 stops one that would run on too long.
        while ((last = StepLoop::runStep()) == StepLoop::Running && played < steps + 10)
            ++played;
        EXPECT_EQ(last, StepLoop::ReplayEnded);
        EXPECT_EQ(played, steps);
        // Recording and playback are compared after the same number of steps. Equal seed, score
        // and serpentHead show that the replay led to the same position and not merely to the same
        // length.
        EXPECT_EQ(randomSeed, seed);
        EXPECT_EQ(gameScore, score);
        EXPECT_EQ(serpentHead, head);
        gameMap.stop();
        // preparePlayback() switched playback on, so it is switched off before the next case
        // starts a game.
        replayPlaying = false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    return runGameTests(argc, argv);
}
