/*
 * Supplies an empty mode table, so a lookup of any screen size finds nothing.
 */
#include "gdisplaymode.h"

DisplayModeTable readDisplayModes()
{
    return DisplayModeTable();
}
