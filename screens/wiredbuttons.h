#ifndef BRIMVALE_WIREDBUTTONS_H
#define BRIMVALE_WIREDBUTTONS_H

#include <QList>
#include <QString>

#include <initializer_list>

class GButton;
class GWidget;
class QEvent;
class QObject;

// What hears every wired button: its buttonClick() slot plays the click sound and it filters
// the button's events (focus sound, focus follows the mouse). The game's module installs
// itself at start-up; without it buttons are made unwired.
extern QObject *buttonSoundReceiver;

// Sound-wired buttons: clicked() plays the click sound, and the game filters their events.
GButton *newTextButton(const QString &text, GWidget *parent);
GButton *newButton(GWidget *parent);
GButton *newCheckButton(const QString &text, GWidget *parent);
void wireButtonSounds(QObject *object);

// The two wired text buttons side by side at the bottom of a dialog: the left one from 100,
// the right one from the middle + 50, each half the dialog less 150 wide and 300 high, at y;
// each click runs its slot of the dialog. How they link is the dialog's own choice.
struct ButtonPair
{
    GButton *left;
    GButton *right;
};
ButtonPair newButtonPair(GWidget *dialog, int y, const QString &leftText, const char *leftSlot,
                         const QString &rightText, const char *rightSlot);

// A column of wired text buttons across a dialog, 100 in from each side and 300 high, one at
// each y; each click runs its slot of the receiver, and each button links down to the next.
struct ColumnButton
{
    QString text;
    int y;
    const char *slot;
};
QList<GButton *> newButtonColumn(GWidget *dialog, QObject *receiver,
                                 std::initializer_list<ColumnButton> buttons);

// The receiver's side. A wired button's click sound, at the sound volume.
void playButtonClick();
// A wired widget's events: the mouse moving over it gives it the keyboard focus, so the focus
// follows the mouse over buttons and sliders, and gaining the focus plays the focus sound at
// 0.7 of the sound volume. Always false: every event goes on to its widget.
bool filterWiredEvent(QObject *watched, QEvent *event);

#endif
