// SEAM: stand-ins for the screens of another branch (see dialogseams.h). Delete this file
// when they are in.
#include "dialogseams.h"

#include "optionswindow.h"

void seamShowOptions()
{
    // What the main menu's options() does.
    if (!optionsWindow)
        new OptionsWindow;
    optionsWindow->exec();
}

void seamOpenPortal()
{
    // No portal screen yet: straight back to the options.
    seamShowOptions();
}

void seamOpenCredits()
{
    seamShowOptions();
}
