#include "screens/perfwarning.h"

#include "screens/wiredbuttons.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/glabel.h"
#include "engine/host/gmod.h"
#include "screens/mainwindow.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("LowPerformanceDialog", text);
}

GLabel *label(const char *text, GWidget *parent, const QRect &rect)
{
    GLabel *l = new GLabel(tr(text), parent);
    l->setGeometry(rect);
    return l;
}

GButton *button(const char *text, GWidget *parent, const QRect &rect)
{
    GButton *b = newTextButton(tr(text), parent);
    b->setGeometry(rect);
    return b;
}

} // namespace

LowPerformanceDialog::LowPerformanceDialog() : GDialog(DeleteOnClose)
{
    const int W = 2800;
    resizeCentered(W, 1700);

    // Children take the dialog's text format as they are made: the format changes between
    // the title, the heading and the rest.
    label("Low performance detected", this, QRect(0, 40, W, 300))->setAlignment(Qt::AlignCenter);
    setTextFormat(GTextFormat(300, 180, 0));
    label("What to do:", this, QRect(300, 350, W, 200));
    setTextFormat(GTextFormat(220, 120, 0));
    label("1. Run OpenGL on the graphics card, not in software", this, QRect(100, 550, W, 200));
    label("2. Update video drivers", this, QRect(100, 750, 1100, 200));
    label("3. See the README file for further detail", this, QRect(100, 950, W, 200));

    GButton *ati = button("ATI Drivers", this, QRect(1250, 750, 700, 200));
    GButton *nvidia = button("nVidia Drivers", this, QRect(2000, 750, 700, 200));
    // At the size of the lines beside them the longer name runs into its button's rounded
    // ends; both drivers' buttons take a narrower letter so they stay alike.
    for (GButton *b : {ati, nvidia})
        b->setTextFormat(GTextFormat(180, 110, 0));
    if (mainWindow) {
        connect(ati, SIGNAL(clicked()), mainWindow, SLOT(atiSlot()));
        connect(nvidia, SIGNAL(clicked()), mainWindow, SLOT(nvidiaSlot()));
    }
    GButton *ok = button("ok", this, QRect(100, 1300, W / 2 - 150, 300));
    connect(ok, SIGNAL(clicked()), this, SLOT(accept()));
    okButton = ok;
    GButton *quit = button("quit", this, QRect(W / 2 + 50, 1300, W / 2 - 150, 300));
    if (currentMod)
        connect(quit, SIGNAL(clicked()), currentMod, SLOT(quit()));
    ok->linkRight(quit);
}

void LowPerformanceDialog::exec()
{
    okButton->setFocus();
    GDialog::exec();
}
