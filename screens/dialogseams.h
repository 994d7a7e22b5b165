#ifndef DIALOGSEAMS_H
#define DIALOGSEAMS_H

// SEAM: the main menu, the portal screen and the credits are built on another branch and are
// not in this tree yet. When they arrive, each body in dialogseams.cpp becomes the call
// given beside it here, and the dialogs call the screens directly.

// mainWindow->options(): opens the options dialog over the main menu.
void seamShowOptions();
// if (!ventoraWindow) new VentoraWindow; mainWindow->hide(); ventoraWindow->show();
// ventoraWindow->setFocus(true);
void seamOpenPortal();
// if (!creditsWindow) new CreditsWindow; currentMod->closeAll(); creditsWindow->show();
void seamOpenCredits();

#endif
