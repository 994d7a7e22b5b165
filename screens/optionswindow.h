#ifndef OPTIONSWINDOW_H
#define OPTIONSWINDOW_H

#include "engine/ui/gdialog.h"

// The options dialog: a column of buttons over the main menu. Each button closes the dialog
// first and then opens its screen; those screens bring the dialog back through the main
// menu's options() when they close.
class OptionsWindow : public GDialog
{
    Q_OBJECT

public:
    OptionsWindow();
    ~OptionsWindow() override;

public slots:
    void settings();
    void theme();
    void help();
    void vn();
    void credits();
};

extern OptionsWindow *optionsWindow;

// Opens the options dialog again on the next pass of the event loop, after the dialog that
// is closing now has finished: the way back of every screen the options dialog leads to.
void reopenOptionsLater();

#endif
