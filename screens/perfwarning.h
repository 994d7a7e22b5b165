#ifndef PERFWARNING_H
#define PERFWARNING_H

#include "engine/ui/gdialog.h"

class GButton;

// The warning that the computer draws too slowly for the game, with what to do about it and
// links to the graphics drivers. Each one is made for one showing and deletes itself on close.
class LowPerformanceDialog : public GDialog
{
public:
    LowPerformanceDialog();

    // Shows the warning with "ok" focused: Return, which a player presses to be rid of a
    // warning, would otherwise open a web browser on the first driver page.
    void exec() override;

private:
    GButton *okButton = nullptr;
};

#endif
