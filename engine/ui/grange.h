#ifndef GRANGE_H
#define GRANGE_H

// The value of a ranged control (the slider, the scroll bar): v bounded to minimum..maximum
// (a range given backwards counts as minimum alone) is stored in value. True when the value
// moved, so the control tells its listeners only of a real change.
bool storeInRange(int &value, int minimum, int maximum, int v);

#endif
