#ifndef PAUSEOVERLAY_H
#define PAUSEOVERLAY_H

#include "engine/ui/gdialog.h"

#include <QRect>

// The quick pause: a modal overlay without panel or frame that lies over the board with a
// pulsing "GAME PAUSED". Space closes it and lets the play screen's clock run on; every
// other key is swallowed.
class PauseOverlay : public GDialog
{
public:
    PauseOverlay();
    ~PauseOverlay() override;

    // Where the overlay lies for a board of the given size in cells.
    static QRect placeFor(int boardWidth, int boardHeight);
    // Alpha of "GAME PAUSED" t milliseconds into the 2 s cycle; OpenGL clamps it to 1.
    static float pulseAlpha(int t);

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

extern PauseOverlay *pauseOverlay;

// Runs the overlay over the stopped game, making it on first use. It calls
// gameWindow->continueAfterOverlay() when it closes.
void showPauseOverlay();

#endif
