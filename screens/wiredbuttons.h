#ifndef BRIMVALE_WIREDBUTTONS_H
#define BRIMVALE_WIREDBUTTONS_H

class GButton;
class GWidget;
class QObject;
class QString;

// What hears every wired button: its buttonClick() slot plays the click sound and it filters
// the button's events (focus sound, focus follows the mouse). The game's module installs
// itself at start-up; without it buttons are made unwired.
extern QObject *buttonSoundReceiver;

// Sound-wired buttons: clicked() plays the click sound, and the game filters their events.
GButton *newTextButton(const QString &text, GWidget *parent);
GButton *newButton(GWidget *parent);
GButton *newCheckButton(const QString &text, GWidget *parent);
void wireButtonSounds(QObject *object);

#endif
