#include "game/game.h"

#include "screens/gamestyle.h"
#include "screens/gamewindow.h"
#include "screens/mainwindow.h"
#include "screens/puzzlewindow.h"
#include "screens/splashwidget.h"
#include "screens/wiredbuttons.h"
#include "game/data/assets.h"
#include "game/data/music.h"
#include "game/data/ratingtitles.h"
#include "game/data/replay.h"
#include "game/data/screenmode.h"
#include "game/data/settings.h"
#include "game/data/steploop.h"
#include "game/board/map.h"
#include "game/board/gamestate.h"

#include "engine/ui/gbutton.h"
#include "engine/ui/gclock.h"
#include "engine/console/gconsole.h"
#include "engine/ui/gframe.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscreen.h"
#include "engine/graphics/gtextformat.h"

#include <GL/gl.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGLWidget>
#include <QKeySequence>
#include <QPixmap>
#include <QShortcut>
#include <QSplashScreen>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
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

    // Only the splash's logo is needed before the first frame: the rest is decoded meanwhile
    // (from createGame on) and loaded once the splash is over.
    startDecodingAssets();

    musicSound.setLoop(true);
    musicSound.setVolume(musicVolume);
    timeWarningSound.setVolume(soundVolume * 0.5f);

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
    GSound::playOnce(buttonClickSound, soundVolume);
}

bool Game::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()) {
        // Losing the window (another program in front, full screen sent to the background)
        // never lets a running game go on unwatched. A game or replay that has ended keeps
        // its end dialog: the clock that still runs behind it only plays the effects out.
        if (event->type() == QEvent::FocusOut && gameWindow && gameWindow->clockRunning()
            && StepLoop::gameRunning())
            gameWindow->pauseGame();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        if (GWidget *w = qobject_cast<GWidget *>(watched))
            w->setFocus(false);
        break;
    case QEvent::FocusIn:
        GSound::playOnce(buttonFocusSound, soundVolume * 0.7f);
        break;
    default:
        break;
    }
    return false;
}

void updateGlowTable(QHash<GWidget *, int> &table, GWidget *focus, const QList<GWidget *> &held,
                     int dt)
{
    if (focus && !table.contains(focus))
        table.insert(focus, 0);
    // Keys are only compared, never followed: an entry of a widget deleted meanwhile simply
    // fades out.
    for (auto it = table.begin(); it != table.end();) {
        if (it.key() == focus || held.contains(it.key())) {
            it.value() = std::min(it.value() + 3 * dt, 1000);
            ++it;
        } else {
            it.value() -= dt;
            if (it.value() <= 0)
                it = table.erase(it);
            else
                ++it;
        }
    }
}

void Game::timerEvent(QTimerEvent *event)
{
    if (!gameStyle || event->timerId() != gameStyle->glowTimerId)
        return;
    QElapsedTimer &clock = gameStyle->glowClock;
    const qint64 elapsed = clock.isValid() ? clock.restart() : 0;
    if (!clock.isValid())
        clock.start();
    // Past a second every level has settled; the bound keeps the arithmetic small after a
    // long stall.
    const int dt = int(std::min<qint64>(std::max<qint64>(elapsed, 0), 1000));
    updateGlowTable(gameStyle->glowTable, focusWidget(), gameStyle->heldGlowWidgets(), dt);
}

void drawCursor()
{
    glTranslatef(GMod::cursorX(), GMod::cursorY(), 0);
    glPushMatrix();
    GPainter p;
    p.setColor(1, 1, 1, 1);
    glTranslatef(75, 200, 0);
    glRotatef(-135, 0, 0, 1);
    p.drawTexture(0, 0, 0, 200, 200, 200, 200, 0, arrowTexture);
    glPopMatrix();
}

QString screenshotName(const QString &directory, int number)
{
    const QString name = QStringLiteral("shot%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
    return directory.isEmpty() ? name : QDir(directory).filePath(name);
}

namespace {

// Any name that is there is taken, a link that points nowhere as well: a new file cannot be
// made through it, and the picture must not land wherever it points.
bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString writeScreenshot(const QImage &image, const QString &directory, QString &tried)
{
    for (int n = 1; n > 0; ++n) {
        const QString name = screenshotName(directory, n);
        if (nameTaken(name))
            continue;
        tried = name;
        // NewOnly: a file that appeared since the check is never replaced.
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (nameTaken(name))
                continue;
            return QString();
        }
        if (!image.save(&file, "JPG", 100) || !file.flush()) {
            file.close();
            file.remove();
            return QString();
        }
        return name;
    }
    return QString();
}

} // namespace

QString saveScreenshot(const QImage &image, const QString &directory)
{
    QString tried;
    const QString name = image.isNull() ? QString() : writeScreenshot(image, directory, tried);
    if (name.isEmpty() && engineConsole) {
        engineConsole->print(tried.isEmpty() ? QStringLiteral("   can't save a screenshot")
                                             : QStringLiteral("   can't save screenshot ") + tried);
    }
    return name;
}
