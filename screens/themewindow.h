#ifndef THEMEWINDOW_H
#define THEMEWINDOW_H

#include "engine/ui/gdialog.h"

#include <QVector>

class GToggleButton;

// "track settings": per game mode, one of four themes (music and HUD picture) or a random
// one at each game start. Three rows of five check buttons, each row a one-of-five choice.
// A choice is in force at once; closing the dialog in any way reopens the options dialog.
class ThemeWindow : public GDialog
{
    Q_OBJECT

public:
    ThemeWindow();
    ~ThemeWindow() override;

    // Checks in each row exactly the column of the mode's theme.
    void update();

    // Row = game mode (Arcade, Race, Puzzle), column c = theme c - 1 (column 0 random).
    QVector<QVector<GToggleButton *>> grid;

public slots:
    void exec() override;
    void theme();
    void def();
};

extern ThemeWindow *themeWindow;

#endif
