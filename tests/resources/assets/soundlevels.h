// Listening by numbers: the level, band and shape of a decoded sound as a player meets them.
// A level is the RMS of both channels over a window, in dB of full scale; frames past the end of
// the sound count as silence, so a sound shorter than the window is heard as one short burst.
#pragma once

#include "tests/resources/assets/treeaccess.h"

#include <cstddef>

namespace soundlevels {

constexpr size_t kRate = 44100;
constexpr size_t kWindow = kRate / 10;   // the 100 ms over which a level is heard

double gainDb(double gain);
double levelDb(const treeaccess::Decoded &d, size_t from, size_t frames);
// Its loudest window, the start sliding in steps of a tenth of the window.
double loudestDb(const treeaccess::Decoded &d, size_t window = kWindow);
// The median of its back-to-back windows: how loud a loop is most of the time.
double typicalDb(const treeaccess::Decoded &d);
// The share of its energy from `from` on that lies between lo and hi Hz.
double bandShare(const treeaccess::Decoded &d, double lo, double hi, size_t from = 0);
// Where its largest sample lies, in seconds.
double peakSeconds(const treeaccess::Decoded &d);
// The largest jump from one frame to the next, from `from` on.
float largestStep(const treeaccess::Decoded &d, size_t from);

} // namespace soundlevels
