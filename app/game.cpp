#include "app/game.h"

#include "screens/gamestyle.h"
#include "screens/gamewindow.h"
#include "screens/mainwindow.h"
#include "screens/splashwidget.h"
#include "screens/wiredbuttons.h"
#include "game/data/assets.h"
#include "game/data/music.h"
#include "game/data/ratingtitles.h"
#include "game/data/replay.h"
#include "game/data/screenmode.h"
#include "game/data/screenshot.h"
#include "game/data/settings.h"
#include "game/board/gamestate.h"

#include "engine/console/gconsole.h"
#include "engine/ui/gclock.h"
#include "engine/ui/gframe.h"
#include "engine/graphics/gtextformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGLWidget>
#include <QKeySequence>
#include <QPixmap>
#include <QShortcut>
#include <QSplashScreen>
#include <QTimer>
#include <QTimerEvent>

#include <cstdlib>

Game *game = nullptr;

void createGame()
{
    // The pictures and sounds are decoded while the module makes its OpenGL view.
    startDecodingAssets();
    new Game;
}

namespace {

// The toolkit ends the program with exit() of its own when the X server goes away (the
// session ends, the display is lost), and the module is then never removed.
void keepSessionAtExit()
{
    if (game)
        game->keepSession();
}

} // namespace

Game::Game()
{
    game = this;
    buttonSoundReceiver = this;
    setWindowTitle(QStringLiteral("Brimvale"));

    QSplashScreen *splash =
        new QSplashScreen(QPixmap::fromImage(decodedPicture(QStringLiteral(":/splash.jpg"))));
    setSplash(splash);

    QCoreApplication::setOrganizationName(QLatin1String(settingsOrganization));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quandrix.example"));
    QCoreApplication::setApplicationName(QLatin1String(settingsApplication));

    if (!loadSettings()) {
        setDefaultSettings();
        saveSettings();
    }
    // Registered once the store has been used: what the store needs of the toolkit is made
    // by then, and so is still there when the handler runs.
    static const bool keptAtExit = std::atexit(keepSessionAtExit) == 0;
    Q_UNUSED(keptAtExit);
    currentTheme = -1;

    view()->setFixedSize(640, 480);
    applyScreenMode();

    setTextFormat(GTextFormat(400, 220, 0));
    setStyle(new GameStyle);
    setCursorDrawer(drawCursor);
    GFrame::setDefaultBorderWidth(100);

    setAutoUpdate(true);
    setBindings(true);
    setSound(true);

    for (int key : {int(Qt::ALT | Qt::Key_Enter), int(Qt::ALT | Qt::Key_Return)}) {
        QShortcut *shortcut = new QShortcut(QKeySequence(key), view());
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, SIGNAL(activated()), this, SLOT(changeFull()));
    }

    if (engineConsole)
        engineConsole->registerCommand(QStringLiteral("screenshot"), this, SLOT(screen()));
    bind(Qt::Key_F10, QStringLiteral("screenshot"));

    view()->installEventFilter(this);

    // Only the splash picture above and the splash's logo are needed before the first frame:
    // the rest is decoded meanwhile (from createGame on) and loaded once the splash is over.
    startDecodingAssets();

    musicSound.setLoop(true);
    setMusicVolume(musicVolume);
    setSoundVolume(soundVolume);

    gameStyle->glowTimerId = startTimer(animationTimerMs, Qt::PreciseTimer);

    fillRatingTitles();

    new SplashWidget(this);
}

Game::~Game()
{
    keepSession();
    // Ended during the splash: the workers still decoding must finish first.
    dropDecodedAssets();
    // The music ends with the module, so a later module starts its own.
    musicSound.stop();
    currentMusic = -2;
    if (game == this)
        game = nullptr;
    if (buttonSoundReceiver == this)
        buttonSoundReceiver = nullptr;
}

void Game::keepSession()
{
    // Every way out of the program ends here, in the middle of a game too: the replay of the
    // game so far must be finished, or its compressed stream is lost.
    replayClose();
    saveSettings();
}

void Game::changeFull()
{
    isFullscreen = !isFullscreen;
    applyScreenMode();
    restartVideo();
}

void Game::afterSplash()
{
    loadAssets();
    setFont(buildFont());
    showMainWindow();
    playTheme(-1);
    QTimer::singleShot(0, mainWindow, SLOT(checkPerfomance()));
}

void Game::screen()
{
    // A relative name: the working folder's name may not be text at all (bytes that are no
    // valid UTF-8), and a path rebuilt from its decoding would lead nowhere.
    saveScreenshot(grabFrameBuffer(false), QString());
}

void Game::buttonClick()
{
    playButtonClick();
}

bool Game::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()) {
        if (event->type() == QEvent::FocusOut)
            pauseWhenWindowLost();
        return false;
    }
    return filterWiredEvent(watched, event);
}

void Game::timerEvent(QTimerEvent *event)
{
    if (!gameStyle || event->timerId() != gameStyle->glowTimerId)
        return;
    gameStyle->updateGlow(focusWidget());
}

