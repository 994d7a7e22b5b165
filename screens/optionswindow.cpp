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

    auto button = [this, w](const QString &text, int y, const char *slot) {
        GButton *b = newTextButton(text, this);
        b->setGeometry(100, y, w - 200, 300);
        connect(b, SIGNAL(clicked()), this, slot);
        return b;
    };
    GButton *settingsButton = button(tr("game settings"), 500, SLOT(settings()));
    GButton *themesButton = button(tr("themes"), 850, SLOT(theme()));
    GButton *helpButton = button(tr("help"), 1200, SLOT(help()));
    GButton *portalButton = button(tr("ventora"), 1550, SLOT(vn()));
    GButton *creditsButton = button(tr("credits"), 1900, SLOT(credits()));
    GButton *backButton = button(tr("back"), h - 400, SLOT(accept()));

    settingsButton->linkDown(themesButton);
    themesButton->linkDown(helpButton);
    helpButton->linkDown(portalButton);
    portalButton->linkDown(creditsButton);
    creditsButton->linkDown(backButton);
}

OptionsWindow::~OptionsWindow()
{
    forgetScreen(optionsWindow, this);
}

void OptionsWindow::settings()
{
    accept();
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
    if (currentMod)
        currentMod->closeAll();
    else
        currentScreen->closeAll();
    creditsWindow->show();
}
