#ifndef FIRSTUSE_H
#define FIRSTUSE_H

// Each screen is made on first use and kept for the program's lifetime behind one global
// pointer, which its constructor sets. screenOnFirstUse makes it when there is none yet and
// returns it.
template <class Screen>
Screen *screenOnFirstUse(Screen *&global)
{
    if (!global)
        new Screen;
    return global;
}

// For a screen's destructor: the screen state deletes every screen at the module's end, and the
// global must not dangle.
template <class Screen>
void forgetScreen(Screen *&global, const Screen *screen)
{
    if (global == screen)
        global = nullptr;
}

#endif
