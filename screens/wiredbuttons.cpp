#include "screens/wiredbuttons.h"

#include "engine/ui/gbutton.h"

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
