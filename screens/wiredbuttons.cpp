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

GButton *newCheckButton(const QString &text, GWidget *parent)
{
    GButton *b = new GToggleButton(text, parent, 0);
    wireButtonSounds(b);
    return b;
}

void playButtonClick()
{
    GSound::playOnce(buttonClickSound, soundVolume);
}

bool filterWiredEvent(QObject *watched, QEvent *event)
{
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
