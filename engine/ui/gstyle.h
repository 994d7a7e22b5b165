#ifndef GSTYLE_H
#define GSTYLE_H

class GWidget;

// The look of the widget set. Widgets never draw themselves: their paintEvent hands the widget
// to its style with a kind number, and the game installs a style that draws every kind.
// The base style draws nothing, so a module without a style of its own shows no widgets.
class GStyle
{
public:
    // Kinds passed to draw(); 6 and 7 are passed by no widget.
    enum Kind {
        Label = 0,
        Button = 1,
        CheckButton = 2,
        LineEdit = 3,
        Slider = 4,
        ScrollBarPart = 5,
        Dialog = 8
    };

    GStyle();
    virtual ~GStyle();
    virtual void draw(int kind, GWidget *widget);
};

#endif
