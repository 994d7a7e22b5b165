#ifndef GCOLOR_H
#define GCOLOR_H

// A colour as OpenGL takes it: four contiguous floats, each 0 to 1, so that
// &color.red can be handed to glColor4fv and friends directly.
struct GColor
{
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;

    constexpr GColor() = default;
    constexpr GColor(float r, float g, float b, float a = 1.0f)
        : red(r), green(g), blue(b), alpha(a)
    {
    }

    const float *data() const { return &red; }

    friend constexpr bool operator==(const GColor &a, const GColor &b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    friend constexpr bool operator!=(const GColor &a, const GColor &b) { return !(a == b); }
};

static_assert(sizeof(GColor) == 4 * sizeof(float), "GColor must stay four packed floats");

#endif
