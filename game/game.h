#ifndef GAME_H
#define GAME_H

#include "engine/host/gmod.h"

#include <QHash>
#include <QList>
#include <QString>

class GWidget;

// The game's module: configures the engine for the game, starts the splash sequence and,
// for the rest of the run, receives every button's click sound and filters the wired widgets'
// events (focus sound, focus follows the mouse) and the view's (pause on focus loss). Its
// animation timer drives the focus glow of the widget style.
class Game : public GMod
{
    Q_OBJECT

public:
    Game();
    ~Game() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Finishes the replay of the game so far and writes the settings: on the module's end,
    // and on an exit the toolkit makes by itself when the X server goes away.
    void keepSession();

public slots:
    void changeFull();
    void afterSplash();
    void screen();
    void buttonClick();

protected:
    void timerEvent(QTimerEvent *event) override;
};

extern Game *game;

// Builds the game's module; main hands it to the engine, which calls it at start-up.
void createGame();

// The cursor drawer: the arrow sprite at the engine's cursor position.
void drawCursor();

// "shot0001.jpg" and up in `directory`; the bare name, relative to the working folder, when
// `directory` is empty.
QString screenshotName(const QString &directory, int number);
// Saves the image under the first free screenshot name in `directory` (empty: the working
// folder, by a relative name); an existing file or
// link is never replaced. Returns the path written, empty when nothing could be saved: then
// the console says so.
QString saveScreenshot(const QImage &image, const QString &directory);

// One pass of the focus glow over dt milliseconds: levels 0 to 1000 rise by 3 per
// millisecond for the focus widget (added at 0 when missing) and the held widgets, fall by 1
// per millisecond for the rest and leave the table at 0 or below.
void updateGlowTable(QHash<GWidget *, int> &table, GWidget *focus, const QList<GWidget *> &held,
                     int dt);

#endif
