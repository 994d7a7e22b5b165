/*
 * Makes buttons that sound and take the focus alike on every screen. The factory functions create
 * a button and hand it to wireButtonSounds(), which ties it to buttonSoundReceiver; the pair and
 * column helpers build on them and add places and slots. The receiver must be set before a button
 * is made, since wiring is not made up for later. playButtonClick() and filterWiredEvent() hold
 * what the receiver does with clicks and events.
 */
#include "screens/wiredbuttons.h"

#include "game/data/assets.h"
#include "game/data/settings.h"
#include "engine/sound/gsound.h"
#include "engine/ui/gbutton.h"

#include <QEvent>
#include <QObject>

QObject *buttonSoundReceiver = nullptr;

void wireButtonSounds(QObject *object)
{
    if (!object || !buttonSoundReceiver)
        return;
    // Sliders have no clicked() signal and get only the event filter, without a failed connect.
    if (object->metaObject()->indexOfSignal("clicked()") >= 0)
        QObject::connect(object, SIGNAL(clicked()), buttonSoundReceiver, SLOT(buttonClick()));
    object->installEventFilter(buttonSoundReceiver);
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

// The object is a GToggleButton behind a GButton pointer; callers that need it cast back.
GButton *newCheckButton(const QString &text, GWidget *parent)
{
    GButton *b = new GToggleButton(text, parent, 0);
    wireButtonSounds(b);
    return b;
}

ButtonPair newButtonPair(GWidget *dialog, int y, const QString &leftText, const char *leftSlot,
                         const QString &rightText, const char *rightSlot)
{
    // For a dialog 2000 wide the left button covers 100 to 950 and the right one 1050 to 1900,
    // which leaves 100 at each side and between them.
    const int w = dialog->width();
    ButtonPair pair;
    pair.left = newTextButton(leftText, dialog);
    pair.left->setGeometry(100, y, w / 2 - 150, 300);
    QObject::connect(pair.left, SIGNAL(clicked()), dialog, leftSlot);
    pair.right = newTextButton(rightText, dialog);
    pair.right->setGeometry(w / 2 + 50, y, w / 2 - 150, 300);
    QObject::connect(pair.right, SIGNAL(clicked()), dialog, rightSlot);
    return pair;
}

QList<GButton *> newButtonColumn(GWidget *dialog, QObject *receiver,
                                 std::initializer_list<ColumnButton> buttons)
{
    QList<GButton *> column;
    for (const ColumnButton &spec : buttons) {
        GButton *b = newTextButton(spec.text, dialog);
        b->setGeometry(100, spec.y, dialog->width() - 200, 300);
        // The click sound was connected inside newTextButton(), and Qt runs slots in the order of
        // connection, so it comes before this slot.
        QObject::connect(b, SIGNAL(clicked()), receiver, spec.slot);
        if (!column.isEmpty())
            column.last()->linkDown(b);
        column.append(b);
    }
    return column;
}

void playButtonClick()
{
    GSound::playOnce(buttonClickSound, soundVolume);
}

bool filterWiredEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // Further moves over a widget that already has the focus bring no new FocusIn, so the
        // focus sound does not repeat.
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
