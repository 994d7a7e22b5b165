#ifndef BRIMVALE_BOARDDRAWING_H
#define BRIMVALE_BOARDDRAWING_H

// The picture of a game in progress: HUD background, board, walls, serpent, effects, head
// arrow, HUD texts and the progress meter. A pure reader of the board state: it changes
// nothing and keeps nothing between frames, so a replayed game looks exactly as it did.

class GTexture;
class GWidget;

// Side of a ball sprite in board units.
constexpr int ballSpriteSize = 212;

// The picture under the play screen: the current theme's head-up display, null without one.
GTexture playScreenBackground();

// One whole frame of the play screen, drawn into `screen` (the widget covering the virtual
// screen) from inside its paintEvent. Leaves the matrix stack as it found it.
void drawPlayScreen(GWidget *screen);

// A ball's shadow at the current origin: size 1 lies on the board, smaller ones are growing.
// Leaves its scaling in place; callers draw it between their own push and pop.
void drawBallShadow(float size, bool spiked);
// A ball sprite at the current origin; pushes and pops its own matrices.
void drawBall(int colour, float size, float rollAngle, float heading, bool spiked);

// The two layers of a frame. drawBoard expects the matrix flipped so that y runs up from
// the widget's bottom edge (GWidget::flipY); the HUD is drawn in widget units, y down.
void drawBoard(float width, float height);
void drawHud(); // score, lives, level, bonus and the progress meter, for the 4000 x 3000 screen

#endif
