// The ways from the options dialog into the menu screens and back.
#include "dialogseams.h"

#include "creditswindow.h"
#include "gscreen.h"
#include "mainwindow.h"
#include "portalwindow.h"

void seamShowOptions()
{
    if (mainWindow)
        mainWindow->options();
    else
        showOptionsDialog();
}

void seamOpenPortal()
{
    if (!ventoraWindow)
        new VentoraWindow;
    if (mainWindow)
        mainWindow->hide();
    ventoraWindow->show();
    ventoraWindow->setFocus(true);
}

void seamOpenCredits()
{
    if (!creditsWindow)
        new CreditsWindow;
    currentScreen->closeAll();
    creditsWindow->show();
}
