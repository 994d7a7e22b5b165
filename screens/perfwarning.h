#ifndef PERFWARNING_H
#define PERFWARNING_H

#include "engine/ui/gdialog.h"

// The warning that the computer draws too slowly for the game, with what to do about it and
// links to the graphics drivers. Each one is made for one showing and deletes itself on close.
class LowPerformanceDialog : public GDialog
{
public:
    LowPerformanceDialog();
};

#endif
