/*
 * Shows the options menu and hands over to the dialog or screen behind each entry. Each slot calls
 * accept() before it opens the next window, so the options are not left open underneath; the back
 * button calls accept() alone. The help window returns through reopenOptionsLater(), which queues
 * MainWindow::options() on the event loop.
 */
#include "screens/optionswindow.h"

#include "screens/firstuse.h"
#include "screens/creditswindow.h"
#include "screens/wiredbuttons.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/glabel.h"
#include "engine/ui/gscreen.h"
#include "engine/host/gmod.h"
#include "screens/helpwindow.h"
#include "screens/mainwindow.h"
#include "screens/portalwindow.h"
#include "screens/settingswindow.h"
#include "screens/themewindow.h"

#include <QTimer>

OptionsWindow *optionsWindow = nullptr;

void reopenOptionsLater()
{
    // Deferred, so that the dialog that is closing has finished before the options open.
    QTimer::singleShot(0, mainWindow, SLOT(options()));
}

OptionsWindow::OptionsWindow()
    : GDialog(0)
{
    optionsWindow = this;
    resizeCentered(1600, 2750);
    const int w = width();
    const int h = height();

    auto *title = new GLabel(tr("options"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setTextFormat(GTextFormat(400, 400, 0));
    title->setGeometry(100, 100, w - 200, 300);

    // The back button is placed from the bottom edge: at a height of 2750 it lands at 2350, below
    // the credits at 1900.
    newButtonColumn(this, this,
                    {{tr("game settings"), 500, SLOT(settings())},
                     {tr("themes"), 850, SLOT(theme())},
                     {tr("help"), 1200, SLOT(help())},
                     {tr("ventora"), 1550, SLOT(vn())},
                     {tr("credits"), 1900, SLOT(credits())},
                     {tr("back"), h - 400, SLOT(accept())}});
}

OptionsWindow::~OptionsWindow()
{
    forgetScreen(optionsWindow, this);
}

void OptionsWindow::settings()
{
    accept();
    // The pause menu passes false here instead.
    showSettingsWindow(true);
}

void OptionsWindow::theme()
{
    accept();
    screenOnFirstUse(themeWindow)->exec();
}

void OptionsWindow::help()
{
    accept();
    showHelpWindow(0, false);
}

void OptionsWindow::vn()
{
    accept();
    screenOnFirstUse(ventoraWindow);
    if (mainWindow)
        mainWindow->hide();
    ventoraWindow->show();
    // Exactly the screen, so that no picture button starts out lit.
    ventoraWindow->setFocus(true);
}

void OptionsWindow::credits()
{
    accept();
    screenOnFirstUse(creditsWindow);
    // Closing comes before show(), so that the credits are not yet up when everything else is
    // closed.
    if (currentMod)
        currentMod->closeAll();
    else
        currentScreen->closeAll();
    creditsWindow->show();
}
