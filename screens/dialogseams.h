#ifndef DIALOGSEAMS_H
#define DIALOGSEAMS_H

// The options dialog's ways into the main menu, the portal screen and the credits.

// mainWindow->options(): opens the options dialog over the main menu.
void seamShowOptions();
// if (!ventoraWindow) new VentoraWindow; mainWindow->hide(); ventoraWindow->show();
// ventoraWindow->setFocus(true);
void seamOpenPortal();
// if (!creditsWindow) new CreditsWindow; currentMod->closeAll(); creditsWindow->show();
void seamOpenCredits();

#endif
