#ifndef BRIMVALE_WIREDBUTTONS_H
#define BRIMVALE_WIREDBUTTONS_H

class GButton;
class GWidget;
class QEvent;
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

// The receiver's side. A wired button's click sound, at the sound volume.
void playButtonClick();
// A wired widget's events: the mouse moving over it gives it the keyboard focus, so the focus
// follows the mouse over buttons and sliders, and gaining the focus plays the focus sound at
// 0.7 of the sound volume. Always false: every event goes on to its widget.
bool filterWiredEvent(QObject *watched, QEvent *event);

#endif
