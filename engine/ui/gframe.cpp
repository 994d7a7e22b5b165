/*
 * Frames copy the shared default border width when constructed, so a later change leaves existing
 * frames alone.
 */
#include "engine/ui/gframe.h"

namespace {
int defaultBorder = 0;
}

GFrame::GFrame(GWidget *parent, int flags) : GWidget(parent, flags), borderWidth(defaultBorder) {}

void GFrame::setDefaultBorderWidth(int width) { defaultBorder = width; }

int GFrame::defaultBorderWidth() { return defaultBorder; }
