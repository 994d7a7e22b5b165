/*
 * An empty base: draw() ignores its arguments and keeps no state.
 */
#include "engine/ui/gstyle.h"

GStyle::GStyle() = default;

GStyle::~GStyle() = default;

void GStyle::draw(int, GWidget *)
{
}
