/*
 * Raises a maximum below minimum to minimum before bounding, as qBound needs ordered limits.
 */
#include "engine/ui/grange.h"

#include <QtGlobal>

bool storeInRange(int &value, int minimum, int maximum, int v)
{
    v = qBound(minimum, v, qMax(minimum, maximum));
    if (v == value)
        return false;
    value = v;
    return true;
}
