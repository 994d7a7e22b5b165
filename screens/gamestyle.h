#ifndef GAMESTYLE_H
#define GAMESTYLE_H

#include "engine/graphics/gcolor.h"
#include "engine/ui/gclock.h"
#include "engine/ui/gstyle.h"
#include "engine/graphics/gtextformat.h"

#include <QHash>
#include <QList>

class GButton;
class GFrame;
class GLabel;
class GScrollBar;
class GSlider;
class GWidget;

// The game's look for every engine widget: white text, frames cut from the elements atlas,
// and a focus glow that brightens a widget from half to full opacity and grows it from 90 %
// to full size about its centre while it holds the keyboard focus.
//
// The style owns the glow levels; the game module's animation timer raises the level of
// the widget with the keyboard focus and lets the others fade, so the glow follows the focus
// (and with it the mouse, which moves the focus onto wired widgets).
class GameStyle : public GStyle
{
public:
    GameStyle();
    ~GameStyle() override;

    void draw(int kind, GWidget *widget) override;

    // Glow of a widget from 0 to 1; 0 for a widget that is not glowing, or when there is no
    // game style.
    static float glow(GWidget *widget);

    // Alpha and size factor the look draws a widget with at glow g.
    static float glowAlpha(float g) { return (g + 1.0f) * 0.5f; }
    static float glowScale(float g) { return g * 0.1f + 0.9f; }

    // Widgets that keep glowing without the focus (the checked puzzle thumbnails); each one
    // holds and lets go of its glow itself, so the glow timer never searches for them.
    static void holdGlow(GWidget *widget, bool held);
    const QList<GWidget *> &heldGlowWidgets() const { return m_held; }

    // One pass of the game module's glow timer: the levels move by the milliseconds since the
    // last pass (updateGlowTable), the focus widget and the held widgets rising.
    void updateGlow(GWidget *focus);

    // Written by the game module's glow timer, read by glow().
    QHash<GWidget *, int> glowTable; // 0 to 1000 per glowing or fading widget
    GClock glowClock;                // since the previous glow update, on the screen's clock
    int glowTimerId = 0;             // the game module's glow timer

private:
    QList<GWidget *> m_held;

    void drawLabel(GLabel *label);
    void drawButton(GButton *button);
    void drawCheckButton(GButton *button);
    void drawLineEdit(GFrame *edit);
    void drawSlider(GSlider *slider);
    void drawScrollBar(GScrollBar *bar);
    void drawDialog(GFrame *dialog);
};

// The one game style, set by its constructor.
extern GameStyle *gameStyle;

// Text format of the settings and theme dialogs' row labels: 340 x 180, slant 0.15, set when
// the style is made.
extern GTextFormat labelTextFormat;

// One pass of the focus glow over dt milliseconds: levels 0 to 1000 rise by 3 per
// millisecond for the focus widget (added at 0 when missing) and the held widgets, fall by 1
// per millisecond for the rest and leave the table at 0 or below.
void updateGlowTable(QHash<GWidget *, int> &table, GWidget *focus, const QList<GWidget *> &held,
                     int dt);

// The cursor drawer: the arrow sprite at the engine's cursor position.
void drawCursor();

// Grey of a scroll-bar part: 1.0 for the pressed part and 0.6 for the rest while a part is
// pressed; otherwise 0.8 for the part under the pointer and 0.6 for the rest. Alpha 1.
GColor scrollPartColor(GScrollBar *bar, int part);

#endif
