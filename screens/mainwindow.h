#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "engine/graphics/gtexture.h"
#include "screens/picturescreen.h"

class ImageButton;

// The hub of the screens: a full-screen picture with six picture buttons (Arcade, Puzzle,
// Race, options, scores, quit). Made once after the splash and kept; every other screen
// comes back here by hiding itself and showing it.
class MainWindow : public PictureScreen
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // The buttons, in the order they are made.
    enum Button { ArcadeButton, PuzzleButton, RaceButton, OptionsButton, ScoreButton, QuitButton,
                  ButtonCount };
    ImageButton *button(Button which) const { return m_buttons[which]; }

    // Five full repaints taking more than this show the low-performance warning.
    static bool isTooSlow(int fiveFramesMs);

public slots:
    void checkPerfomance();
    void atiSlot();
    void nvidiaSlot();
    void arcade();
    void puzzle();
    void race();
    void options();
    void score();

private:
    ImageButton *m_buttons[ButtonCount] = {};
};

extern MainWindow *mainWindow;
extern GTexture mainWindowTexture;

// Brings the main menu up, making it on first use.
void showMainWindow();

#endif
