#ifndef GAMESTYLE_H
#define GAMESTYLE_H

#include "gcolor.h"
#include "gstyle.h"
#include "gtextformat.h"

#include <QHash>
#include <QList>
#include <QElapsedTimer>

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
// The style owns the glow levels; the game module's zero-interval timer animates them through
// updateGlow(), so the glow follows the keyboard focus (and with it the mouse, which moves the
// focus onto wired widgets).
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

    // One pass of the glow timer: advances the glow by the milliseconds since the previous
    // pass (glowClock, restarted here). focusWidget is the widget with the keyboard focus
    // (may be null); held are widgets that stay lit while they are in the table although they
    // lack the focus (the checked puzzle buttons).
    void updateGlow(GWidget *focusWidget, const QList<GWidget *> &held = QList<GWidget *>());
    // The same with the elapsed time given: the focus widget joins the table at 0 when
    // missing; it and the held ones rise by 3 per millisecond up to 1000, every other entry
    // falls by 1 per millisecond and leaves the table at 0. Table keys are only compared,
    // never dereferenced, so an entry of a widget deleted meanwhile simply fades out.
    void advanceGlow(GWidget *focusWidget, int elapsedMs,
                     const QList<GWidget *> &held = QList<GWidget *>());

    enum { MaxGlow = 1000, GlowRisePerMs = 3, GlowFallPerMs = 1 };

    QHash<GWidget *, int> glowTable; // 0 to 1000 per glowing or fading widget
    QElapsedTimer glowClock;         // time since the previous glow update
    int glowTimerId = 0;             // the game module's glow timer

private:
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

// Grey of a scroll-bar part: 1.0 for the pressed part and 0.6 for the rest while a part is
// pressed; otherwise 0.8 for the part under the pointer and 0.6 for the rest. Alpha 1.
GColor scrollPartColor(GScrollBar *bar, int part);

#endif
