#include "game.h"

#include "assets.h"
#include "gamestyle.h"
#include "gamewindow.h"
#include "mainwindow.h"
#include "puzzlewindow.h"
#include "map.h"
#include "replay.h"
#include "gamestate.h"
#include "settings.h"
#include "splashwidget.h"

#include "gbutton.h"
#include "gconsole.h"
#include "gframe.h"
#include "gpainter.h"
#include "gscreen.h"
#include "gtextformat.h"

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

Game *game = nullptr;
QMap<int, QString> ratingTitles;
GSound musicSound;
int currentMusic = -2;
int videoWidth = 0;
int videoHeight = 0;

void createGame()
{
    new Game;
}

Game::Game()
{
    game = this;
    setWindowTitle(QStringLiteral("Brimvale"));

    QSplashScreen *splash = new QSplashScreen(QPixmap(QStringLiteral(":/splash.jpg")));
    setSplash(splash);

    QCoreApplication::setOrganizationName(QLatin1String(settingsOrganization));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quandrix.example"));
    QCoreApplication::setApplicationName(QLatin1String(settingsApplication));

    if (!loadSettings()) {
        setDefaultSettings();
        saveSettings();
    }
    currentTheme = -1;

    view()->setFixedSize(640, 480);
    applyScreenMode();

    setFont(buildFont());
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

    loadAssets();

    musicSound.setLoop(true);
    musicSound.setVolume(musicVolume);
    timeWarningSound.setVolume(soundVolume * 0.5f);

    gameStyle->glowTimerId = startTimer(0);

    fillRatingTitles();

    new SplashWidget;
}

Game::~Game()
{
    // Every way out of the program ends the module, in the middle of a game too: the replay
    // of the game so far must be finished, or its compressed stream is lost.
    replayClose();
    saveSettings();
    // The music ends with the module, so a later module starts its own.
    musicSound.stop();
    currentMusic = -2;
    if (game == this)
        game = nullptr;
}

void resolutionForMode(int mode, int &width, int &height)
{
    switch (mode) {
    case 1: width = 640; height = 480; break;
    case 2: width = 800; height = 600; break;
    case 3: width = 1024; height = 768; break;
    default: break;
    }
}

void Game::applyScreenMode()
{
    if (!currentMod)
        return;
    QGLWidget *view = currentMod->view();
    if (isFullscreen) {
        currentMod->setFullscreen(true);
        resolutionForMode(screenMode, videoWidth, videoHeight);
        // The window keeps its fixed 640 x 480 only as a window: full screen at 800 x 600 or
        // 1024 x 768 must be able to cover the display.
        if (view) {
            view->setMinimumSize(0, 0);
            view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    } else {
        currentMod->setFullscreen(false);
        videoWidth = 640;
        videoHeight = 480;
        if (view)
            view->setFixedSize(640, 480);
    }
    currentMod->setVideoMode(videoWidth, videoHeight, 1, -1);
}

void Game::changeFull()
{
    isFullscreen = !isFullscreen;
    applyScreenMode();
    restartVideo();
}

void Game::afterSplash()
{
    showMainWindow();
    playTheme(-1);
    QTimer::singleShot(0, mainWindow, SLOT(checkPerfomance()));
}

void Game::screen()
{
    saveScreenshot(grabFrameBuffer(false), QDir::currentPath());
}

void Game::buttonClick()
{
    GSound::playOnce(buttonClickSound, soundVolume);
}

bool Game::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()) {
        // Losing the window (another program in front, full screen sent to the background)
        // never lets a running game go on unwatched.
        if (event->type() == QEvent::FocusOut && gameWindow && gameWindow->clockRunning()
            && gameMap.result == 0)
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

QList<GWidget *> heldGlowWidgets(QObject *root)
{
    // The selected puzzle stays lit while the focus is elsewhere. The glow table's keys may
    // outlive their widgets, so the candidates come from the live widget tree instead.
    QList<GWidget *> held;
    if (!root)
        return held;
    const QList<GButton *> buttons = root->findChildren<GButton *>();
    for (GButton *b : buttons) {
        if (b->isChecked() && b->inherits("PuzzleButton"))
            held.append(b);
    }
    return held;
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
    // Only the puzzle selection holds buttons that glow while checked: walking just that
    // screen keeps this pass, run on every turn of the event loop, small.
    updateGlowTable(gameStyle->glowTable, focusWidget(), heldGlowWidgets(puzzleWindow), dt);
}

QString themeMusicFile(int theme)
{
    return QStringLiteral(":/theme%1.ogg").arg(theme < 0 ? 0 : theme);
}

void playTheme(int theme)
{
    if (theme == currentMusic)
        return;
    currentMusic = theme;
    musicSound.stop();
    if (musicSound.load(themeMusicFile(theme), false)) {
        musicSound.setLoop(true);
        musicSound.setVolume(musicVolume);
        musicSound.play();
    }
}

void setMusicVolume(float v)
{
    musicVolume = v;
    musicSound.setVolume(v);
}

void setSoundVolume(float v)
{
    soundVolume = v;
    timeWarningSound.setVolume(v * 0.5f);
}

void wireButtonSounds(QObject *object)
{
    if (!object || !game)
        return;
    if (object->metaObject()->indexOfSignal("clicked()") >= 0)
        QObject::connect(object, SIGNAL(clicked()), game, SLOT(buttonClick()));
    object->installEventFilter(game);
}

GButton *newTextButton(const QString &text, GWidget *parent)
{
    GButton *b = new GButton(text, parent, 0);
    wireButtonSounds(b);
    return b;
}

GButton *newButton(GWidget *parent)
{
    GButton *b = new GButton(parent, 0);
    wireButtonSounds(b);
    return b;
}

GButton *newCheckButton(const QString &text, GWidget *parent)
{
    GButton *b = new GToggleButton(text, parent, 0);
    wireButtonSounds(b);
    return b;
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

void fillRatingTitles()
{
    static const char *const titles[] = {
        "Blind Snake", "Rat Snake", "Worm Snake", "Garter Snake", "Grass Snake",
        "Sea Snake", "Hognose Snake", "Bull Snake", "Copperhead", "Puff Adder",
        "Bushmaster", "Water Moccasin", "King Snake", "Rattlesnake", "Pit Viper",
        "Cobra", "Boa Constrictor", "Python", "Anaconda", "Grand Master Brimvale"};
    ratingTitles.clear();
    for (int i = 0; i < 20; ++i)
        ratingTitles.insert(i + 1, QLatin1String(titles[i]));
}

QString screenshotName(const QString &directory, int number)
{
    return QDir(directory).filePath(QStringLiteral("shot%1.jpg").arg(number, 4, 10, QLatin1Char('0')));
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
