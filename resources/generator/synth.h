// Small synthesis kit shared by the effects and the music: filters, noise and a circular buffer
// for material that loops.
#pragma once

#include "resources/generator/gen.h"

namespace gen {

// RBJ biquad.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    enum Kind { LowPass, HighPass, BandPass };
    void set(Kind kind, double freq, double q)
    {
        double w = 2 * kPi * std::min(freq, kRate * 0.45) / kRate, c = std::cos(w), s = std::sin(w), al = s / (2 * q);
        double a0 = 1 + al;
        switch (kind) {
        case LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
        case HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
        case BandPass: b0 = al; b1 = 0; b2 = -al; break;
        }
        a1 = -2 * c; a2 = 1 - al;
        b0 /= a0; b1 /= a0; b2 /= a0; a1 /= a0; a2 /= a0;
    }
    double operator()(double x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

inline double noteFreq(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A buffer of n frames whose writes wrap round, so a note that rings past the end sounds at the
// start: the loop has no seam and no silence at either end.
struct LoopBuffer {
    Stereo s;
    explicit LoopBuffer(size_t n) : s(n) {}
    void add(long frame, double v, double pan)   // pan -1 left .. 1 right
    {
        long n = long(s.size());
        long i = ((frame % n) + n) % n;
        s.l[size_t(i)] += float(v * std::sqrt(0.5 * (1 - pan)));
        s.r[size_t(i)] += float(v * std::sqrt(0.5 * (1 + pan)));
    }
};

} // namespace gen
