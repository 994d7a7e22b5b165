/*
 * Measures decoded stereo sound in the time and frequency domains. Levels start as a windowed RMS
 * turned into decibels, and the loudest and typical levels are built from many such windows; the
 * band share goes through a Fourier transform instead. Loops are bounded mostly by the left
 * channel's length, so both channels must be equally long.
 */
#include "tests/resources/assets/soundlevels.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace soundlevels {

namespace {

// Transforms in place by radix 2, so the size must be a power of two; bandShare pads to one.
void fft(std::vector<std::complex<double>> &a)
{
    const size_t n = a.size();
    // Puts the samples in bit-reversed order, with j counting in reversed bits: for n = 8, index 1
    // swaps with 4 and 3 with 6. Testing i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * M_PI / double(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> u(1);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> x = a[i + k], y = a[i + k + len / 2] * u;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
                u *= w;
            }
        }
    }
}

} // namespace

// The floor keeps log10 away from zero, so silence reads -240 dB, the same value the functions
// below use for no sound.
double gainDb(double gain) { return 20 * std::log10(std::max(gain, 1e-12)); }

double levelDb(const treeaccess::Decoded &d, size_t from, size_t frames)
{
    double sum = 0;
    for (size_t i = from; i < from + frames && i < d.left.size(); ++i)
        sum += double(d.left[i]) * d.left[i] + double(d.right[i]) * d.right[i];
    // Divides by the full window even when the sound ends early: a steady tone filling half of it
    // reads about 3 dB lower.
    return gainDb(std::sqrt(sum / double(2 * std::max<size_t>(frames, 1))));
}

double loudestDb(const treeaccess::Decoded &d, size_t window)
{
    double loudest = -240;
    // At least one frame, or a window under 10 frames would never advance.
    const size_t hop = std::max<size_t>(window / 10, 1);
    for (size_t from = 0; from < d.left.size(); from += hop)
        loudest = std::max(loudest, levelDb(d, from, window));
    return loudest;
}

double typicalDb(const treeaccess::Decoded &d)
{
    std::vector<double> levels;
    // Only whole windows count, so a leftover tail is dropped and a sound under 4410 frames gives
    // -240.
    for (size_t from = 0; from + kWindow <= d.left.size(); from += kWindow)
        levels.push_back(levelDb(d, from, kWindow));
    if (levels.empty())
        return -240;
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
    return levels[levels.size() / 2];
}

double bandShare(const treeaccess::Decoded &d, double lo, double hi, size_t from)
{
    if (from >= d.left.size())
        return 0;
    // Rounds up to a power of two, the rest staying zero: 44100 frames become 65536, with bins
    // about 0.67 Hz apart.
    size_t n = 1;
    while (n < d.left.size() - from)
        n <<= 1;
    double total = 0, inside = 0;
    for (const std::vector<float> *channel : {&d.left, &d.right}) {
        std::vector<std::complex<double>> a(n);
        for (size_t i = from; i < channel->size(); ++i)
            a[i - from] = (*channel)[i];
        fft(a);
        // Real input mirrors its upper half, so bins up to n / 2 suffice.
        for (size_t k = 0; k <= n / 2; ++k) {
            const double power = std::norm(a[k]), f = double(k) * kRate / double(n);
            total += power;
            // The upper bound is excluded, so adjoining bands never count a bin twice.
            if (f >= lo && f < hi)
                inside += power;
        }
    }
    return total > 0 ? inside / total : 0;
}

double peakSeconds(const treeaccess::Decoded &d)
{
    size_t at = 0;
    float peak = -1;
    for (size_t i = 0; i < d.left.size(); ++i) {
        const float v = std::max(std::fabs(d.left[i]), std::fabs(d.right[i]));
        // Strictly greater, so the earliest of equal peaks wins.
        if (v > peak) {
            peak = v;
            at = i;
        }
    }
    return double(at) / kRate;
}

float largestStep(const treeaccess::Decoded &d, size_t from)
{
    float step = 0;
    // Starts at 1 at the earliest because each frame is compared with the one before it.
    for (size_t i = std::max<size_t>(from, 1); i < d.left.size(); ++i)
        step = std::max({step, std::fabs(d.left[i] - d.left[i - 1]), std::fabs(d.right[i] - d.right[i - 1])});
    return step;
}

} // namespace soundlevels
