// The game as a player meets it: the splash on the screen's clock, stepped by the test, then
// the main menu, the low-performance warning, the portal and the credits with the real
// pictures. Each is saved as menus_<name>.png beside the test.
#include "engine/host/app.h"
#include "game/data/assets.h"
#include "screens/creditswindow.h"
#include "app/game.h"
#include "game/data/music.h"
#include "tests/support/gametestmain.h"
#include "screens/gamestyle.h"
#include "engine/ui/gbutton.h"
#include "engine/console/gconsole.h"
#include "engine/ui/glabel.h"
#include "engine/ui/gscreen.h"
#include "engine/ui/gview.h"
#include "screens/imagebutton.h"
#include "screens/mainwindow.h"
#include "screens/optionswindow.h"
#include "screens/perfwarning.h"
#include "screens/portalwindow.h"
#include "screens/splashwidget.h"
#include "screens/weblinks.h"
#include "tests/support/shownview.h"
#include "tests/support/testclock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGLWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {

// Takes the web pages the game opens instead of a browser.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    QStringList pages;
public slots:
    void open(const QUrl &url) { pages.append(url.toString()); }
};

SplashWidget *runningSplash()
{
    for (GWidget *w : currentScreen->topLevels) {
        if (auto *s = dynamic_cast<SplashWidget *>(w); s && s->isRunning())
            return s;
    }
    return nullptr;
}

// Mean brightness of a frame, 0 to 255, and the share of it that is not near black.
double brightness(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            sum += qGray(image.pixel(x, y));
    }
    return sum / ((image.height() / 4) * (image.width() / 4));
}

QImage frame(const char *name)
{
    const QImage image = game->grabFrameBuffer(false);
    image.save(QCoreApplication::applicationDirPath() + "/menus_" + name + ".png");
    return image;
}

struct SplashSeen
{
    bool cursorHidden = true;     // on every pass the splash ran
    bool onTop = true;
    int passes = 0;
    QImage dark, hold;
};

// Runs the host. Once the window is up, the splash runs on a clock the test moves 25 ms
// per pass; once the menu music plays, `atMenu` runs with that clock, which stands still from
// then on until the test moves it; when it returns true the test closes the window, otherwise
// the game must end by itself. Returns whether the menu was reached and the game ended before
// the guard ran out.
bool runGame(SplashSeen &seen, const std::function<bool(TestClock &)> &atMenu)
{
    TestClock clock;
    bool clockTaken = false, done = false;
    QTimer pass;
    QObject::connect(&pass, &QTimer::timeout, [&] {
        if (done || !currentScreen)
            return;
        if (!clockTaken) {
            clock.drive(currentScreen);
            clockTaken = true;
        }
        // The splash waits on the test's clock until its window is really up, so that
        // its frames are read from the shown window.
        if (!game || !isShownAt(game->view(), QSize(640, 480)))
            return;
        if (SplashWidget *splash = runningSplash()) {
            ++seen.passes;
            seen.cursorHidden = seen.cursorHidden && !currentScreen->cursorVisible;
            seen.onTop = seen.onTop && currentScreen->topLevels.last() == splash;
            if (seen.dark.isNull() && splash->phase() == SplashWidget::FadeIn && clock.now() >= 500)
                seen.dark = frame("splash_dark");
            if (seen.hold.isNull() && splash->phase() == SplashWidget::Hold)
                seen.hold = frame("splash_hold");
        }
        clock.advance(25);
        if (!game || currentMusic != -1)
            return;
        done = true;
        if (atMenu(clock) && game)
            game->view()->close();
    });
    pass.start(0);
    // Only keeps a broken build from hanging: nothing here counts what happens in real time.
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&guard, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    guard.start(60000);
    EXPECT_EQ(startApp(0, nullptr, createGame), 0);
    delete currentScreen;
    return done && !timedOut;
}

// Runs the posted work (the queued performance test among it) with the real screen.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The menu as it stands once the posted work has run, without the warning a slow machine may
// have had.
void settleMenuAlone()
{
    settle();
    for (GWidget *w : currentScreen->topLevels) {
        if (dynamic_cast<LowPerformanceDialog *>(w))
            w->close();
    }
}

TEST(MenusOnScreen, TheLogoFadesInOnBlackThenTheMenuComesWithItsScreens)
{
    SplashSeen seen;
    bool menuShown = false, cursorBack = false, splashGone = false;
    double menuLight = 0, warningLight = 0, portalLight = 0, creditsLight = 0;
    const bool reached = runGame(seen, [&](TestClock &) -> bool {
        settle();
        menuShown = mainWindow && mainWindow->isVisible();
        cursorBack = currentScreen->cursorVisible;
        splashGone = !runningSplash() && splashImages.isEmpty();
        // A slow machine may have had the warning already; the menu is looked at alone.
        for (GWidget *w : currentScreen->topLevels) {
            if (dynamic_cast<LowPerformanceDialog *>(w))
                w->close();
        }
        settle();
        menuLight = brightness(frame("main_menu"));

        auto *warning = new LowPerformanceDialog;
        warning->exec();
        warningLight = brightness(frame("warning"));
        // Each button's text stays inside its frame, clear of the rounded corners.
        for (GWidget *w : warning->childWidgets()) {
            auto *b = dynamic_cast<GButton *>(w);
            if (!b)
                continue;
            const QString text = b->text();
            const float textWidth = b->font().textWidth(text.constData(), text.size())
                                    * b->textFormat().width();
            const float corner = 2 * (b->height() / 2) * 0.41666666f;
            EXPECT_LE(textWidth, b->width() - 2 * corner) << text.toStdString();
        }
        // Each line starts inside the dialog and ends before its edge (the second line
        // before the driver buttons beside it), as far from the edge as it starts.
        for (GWidget *w : warning->childWidgets()) {
            auto *l = dynamic_cast<GLabel *>(w);
            if (!l || l->alignment() == int(Qt::AlignCenter))
                continue;
            const QString text = l->text();
            const float end = l->x() + l->font().textWidth(text.constData(), text.size())
                                           * l->textFormat().width();
            EXPECT_LE(end, std::min(l->x() + l->width(), warning->width() - 100))
                << text.toStdString();
        }
        currentScreen->topLevels.last()->close();

        mainWindow->options();
        frame("options");
        optionsWindow->vn();
        // The more-games picture fully lit, as with the pointer on it.
        gameStyle->glowTable.clear();
        gameStyle->glowTable.insert(ventoraWindow->button(VentoraWindow::MoreGamesButton), 1000);
        portalLight = brightness(frame("portal"));
        ventoraWindow->back();
        optionsWindow->credits();
        creditsLight = brightness(frame("credits"));
        creditsWindow->back();
        return true;
    });
    ASSERT_TRUE(reached) << "the menu music never started";
    EXPECT_GT(seen.passes, 100) << "the splash ran on the test's clock";
    EXPECT_TRUE(seen.cursorHidden) << "no cursor over the splash";
    EXPECT_TRUE(seen.onTop);
    ASSERT_FALSE(seen.dark.isNull());
    ASSERT_FALSE(seen.hold.isNull());
    EXPECT_LT(brightness(seen.dark), 2.0) << "the first second is black";
    EXPECT_GT(brightness(seen.hold), brightness(seen.dark) + 5) << "the logo shows while held";
    EXPECT_TRUE(menuShown);
    EXPECT_TRUE(cursorBack) << "the cursor comes back with the menu";
    EXPECT_TRUE(splashGone);
    EXPECT_GT(menuLight, 20.0);
    EXPECT_GT(warningLight, 10.0);
    EXPECT_GT(portalLight, 10.0);
    EXPECT_GT(creditsLight, 10.0);
}

// The still menu comes from the still layer as one picture; keys that walk its buttons make the
// glows grow and fade. Every frame is the one drawn draw by draw. The frames and the glow go by
// the test's clock, one 60 Hz frame a step, so the counts are the same on every machine.
TEST(MenusOnScreen, MenuFramesFromTheStillLayerAreTheFramesDrawnDrawByDraw)
{
    SplashSeen seen;
    int fromLayer = 0, whole = 0, toRest = -1;
    const bool reached = runGame(seen, [&](TestClock &clock) -> bool {
        settle();
        for (GWidget *w : currentScreen->topLevels) {
            if (dynamic_cast<LowPerformanceDialog *>(w))
                w->close();
        }
        GView *view = currentScreen->view;
        constexpr qint64 frameMs = 16;
        toRest = stepUntilStill(clock, frameMs, game, view);
        if (toRest < 0)
            return true;
        const int keys[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left};
        for (int i = 0; i < 300; ++i) {
            if (i % 100 == 0) {
                QKeyEvent press(QEvent::KeyPress, keys[i / 100], Qt::NoModifier);
                QCoreApplication::sendEvent(view, &press);
                QKeyEvent release(QEvent::KeyRelease, keys[i / 100], Qt::NoModifier);
                QCoreApplication::sendEvent(view, &release);
            }
            const QImage layered = stepFrame(clock, frameMs, game, view);
            const GStillLayer::FrameReport report = view->lastFrame();
            const QImage plain = view->grabLastFrameDrawByDraw(false);
            if (report.fromLayer > 0)
                ++fromLayer;
            if (report.fromLayer == report.commands)
                ++whole;
            if (layered != plain) {
                ADD_FAILURE() << "frame " << i << ": " << report.fromLayer << " of "
                              << report.commands << " draws came from the layer";
                break;
            }
        }
        return true;
    });
    ASSERT_TRUE(reached) << "the menu music never started";
    ASSERT_GE(toRest, 0) << "the still menu never came whole from the layer";
    ::testing::Test::RecordProperty("whole", whole);
    ::testing::Test::RecordProperty("fromLayer", fromLayer);
    // Each key lets the glow it took fade by 1 a millisecond: 63 frames of 16 ms. The third
    // frame alike after that makes the picture again, and the menu comes whole from it for the
    // remaining 35 of the key's 100 frames.
    EXPECT_EQ(whole, 3 * 35) << "a settled menu comes whole from the layer";
    // Only the frame a key changed drew its background itself: from the next on, what goes
    // before the glowing buttons is held, and only they are drawn.
    EXPECT_EQ(fromLayer, 300 - 3);
}

// The settled menu sends nothing on the tick's repaints, with the pointer outside the window or
// resting on it; the pointer and a glow that moves are sent in their frames; the performance
// test times five frames really drawn. The repaints are made by hand with no turn of the event
// loop between them, and the glow moves only when the test moves its clock.
TEST(MenusOnScreen, TheStillMenuSendsNothingUntilItChanges)
{
    SplashSeen seen;
    const bool reached = runGame(seen, [&](TestClock &clock) -> bool {
        settleMenuAlone();
        GView *view = currentScreen->view;
        // The glows settled: a second on the clock fades any.
        clock.advance(1000, game);
        auto sentBy = [view](int repaints) {
            const quint64 sent = view->framesSent();
            for (int i = 0; i < repaints; ++i)
                view->updateGL();
            return int(view->framesSent() - sent);
        };
        auto drawnAsSent = [view] {
            return view->grabLastFrameDrawByDraw(false) == view->grabFrame(false);
        };
        auto movePointer = [view](int x, int y) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
        };
        struct Step
        {
            const char *what;
            std::function<void()> change;
        };
        const Step steps[] = {
            {"the pointer on the window", [&] { movePointer(20, 20); }},
            {"the pointer moved on", [&] { movePointer(30, 20); }},
            {"the pointer outside", [] { currentScreen->pointerInView = false; }},
            {"a key: the glow of the next button grows",
             [&] {
                 QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                 QCoreApplication::sendEvent(view, &press);
                 QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
                 QCoreApplication::sendEvent(view, &release);
                 clock.advance(16, game);
             }},
            {"the glow growing on", [&] { clock.advance(16, game); }},
        };
        sentBy(5);
        for (const Step &step : steps) {
            step.change();
            EXPECT_EQ(sentBy(1), 1) << step.what << " is sent in its frame";
            EXPECT_TRUE(drawnAsSent()) << step.what;
            sentBy(3);
            EXPECT_EQ(sentBy(60), 0) << step.what << ": a still menu sends nothing";
        }
        const quint64 sent = view->framesSent();
        mainWindow->checkPerfomance();
        EXPECT_EQ(view->framesSent(), sent + 5) << "the performance test times frames drawn";
        return true;
    });
    ASSERT_TRUE(reached) << "the menu music never started";
}

TEST(MenusOnScreen, LinksOpenTheirPagesAndQuitInTheWarningEndsTheGame)
{
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    SplashSeen seen;
    bool quitAsked = false;
    const bool reached = runGame(seen, [&](TestClock &) -> bool {
        showMainWindow();
        auto *portal = new VentoraWindow;
        for (auto b : {VentoraWindow::PublisherButton, VentoraWindow::MoreGamesButton,
                       VentoraWindow::PartnerButton})
            emit portal->button(b)->clicked();
        portal->hide();

        auto *warning = new LowPerformanceDialog;
        warning->exec();
        QList<GButton *> buttons;
        for (GWidget *w : warning->childWidgets()) {
            if (auto *b = dynamic_cast<GButton *>(w))
                buttons.append(b);
        }
        if (buttons.size() != 4) {
            ADD_FAILURE() << "the warning has " << buttons.size() << " buttons";
            return true;
        }
        emit buttons.at(0)->clicked(); // ATI
        emit buttons.at(1)->clicked(); // NVIDIA
        EXPECT_TRUE(warning->isVisible()) << "the links leave the warning open";
        emit buttons.at(3)->clicked(); // quit
        quitAsked = true;
        return false;
    });
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_TRUE(reached) << "the game did not end by itself";
    EXPECT_TRUE(quitAsked);
    EXPECT_EQ(game, nullptr) << "quit ended the module";
    EXPECT_EQ(catcher.pages, (QStringList{publisherPage(), publisherPage(), partnerPage(),
                                          atiDriversPage(), nvidiaDriversPage()}));
    for (const QString &page : catcher.pages)
        EXPECT_TRUE(page.startsWith("https://")) << page.toStdString();
    // The driver buttons lead to the vendors' own pages for Linux; every page of the game's
    // own stays on the reserved domain.
    struct Link { QString page; const char *host; };
    const Link links[] = {
        {catcher.pages.value(3), "www.amd.com"},
        {catcher.pages.value(4), "www.nvidia.com"},
        {publisherPage(), "brimvale.example"},
        {partnerPage(), "brimvale.example"},
        {supportPage(), "brimvale.example"},
        {onlineScoresPage(), "brimvale.example"},
    };
    for (const Link &l : links)
        EXPECT_EQ(QUrl(l.page).host().toStdString(), l.host);
}

} // namespace

int main(int argc, char **argv)
{
    return runGameTests(argc, argv);
}

#include "menus_display_test.moc"
