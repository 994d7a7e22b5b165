#ifndef GAME_H
#define GAME_H

#include "gmod.h"
#include "gsound.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

class GButton;
class GWidget;

// The game's module: configures the engine for the game, starts the splash sequence and,
// for the rest of the run, receives every button's click sound and filters the wired widgets'
// events (focus sound, focus follows the mouse) and the view's (pause on focus loss). Its
// zero-interval timer drives the focus glow of the widget style.
class Game : public GMod
{
    Q_OBJECT

public:
    Game();
    ~Game() override;

    // Requests the video mode of the settings: full screen at the resolution of screenMode,
    // or a 640 x 480 window. GMod::restartVideo or the module start applies it.
    static void applyScreenMode();

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void changeFull();
    void afterSplash();
    void screen();
    void buttonClick();

protected:
    void timerEvent(QTimerEvent *event) override;
};

extern Game *game;
extern QMap<int, QString> ratingTitles;   // 1 to 20
extern GSound musicSound;
extern int currentMusic;                  // -2 nothing yet, -1 menu music, 0 to 3 a theme
extern int videoWidth, videoHeight;       // the resolution last requested

// Screen modes 1 to 3; any other mode leaves width and height as they were.
void resolutionForMode(int mode, int &width, int &height);

// Starts the music of a theme (-1 the menu); the theme already playing goes on undisturbed.
void playTheme(int theme);
QString themeMusicFile(int theme);

void setMusicVolume(float v);
void setSoundVolume(float v);

// Sound-wired buttons: clicked() plays the click sound, and the game filters their events.
GButton *newTextButton(const QString &text, GWidget *parent);
GButton *newButton(GWidget *parent);
GButton *newCheckButton(const QString &text, GWidget *parent);
void wireButtonSounds(QObject *object);

// The cursor drawer: the arrow sprite at the engine's cursor position.
void drawCursor();

// Fills the rating titles, number 1 first.
void fillRatingTitles();

// "shot0001.jpg" and up: the first name in `directory` no file has yet.
QString screenshotName(const QString &directory, int number);
// Saves the image under the first free screenshot name in `directory`; an existing file or
// link is never replaced. Returns the path written, empty when nothing could be saved: then
// the console says so.
QString saveScreenshot(const QImage &image, const QString &directory);

// The widgets under root that keep glowing without the focus: the checked puzzle buttons.
QList<GWidget *> heldGlowWidgets(QObject *root);

// One pass of the focus glow over dt milliseconds: levels 0 to 1000 rise by 3 per
// millisecond for the focus widget (added at 0 when missing) and the held widgets, fall by 1
// per millisecond for the rest and leave the table at 0 or below.
void updateGlowTable(QHash<GWidget *, int> &table, GWidget *focus, const QList<GWidget *> &held,
                     int dt);

#endif
