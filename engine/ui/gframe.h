#ifndef GFRAME_H
#define GFRAME_H

#include "engine/ui/gwidget.h"

// A widget with the two values a style needs to draw a frame or a background around it.
class GFrame : public GWidget
{
public:
    explicit GFrame(GWidget *parent = nullptr, int flags = 0);

    // The border width every frame made afterwards starts with; 0 until the game sets it.
    static void setDefaultBorderWidth(int width);
    static int defaultBorderWidth();

    int framed = 0;      // whether the style draws a frame or background
    int borderWidth = 0; // virtual units
};

#endif
