#ifndef GFONT_H
#define GFONT_H

#include <QChar>
#include <QExplicitlySharedDataPointer>

#include "engine/graphics/gtexture.h"

class GFontData;

// One character of a bitmap font: a quad one glyph unit high and advance
// units wide, compiled into a display list that draws it with its texture
// rectangle (the painter binds the font's texture once per string).
struct GGlyph
{
    float advance = 0.0f;
    ushort character = 0;
    unsigned int displayList = 0;
    float u = 0.0f, v = 0.0f, du = 0.0f, dv = 0.0f;
};

// A shared handle to a bitmap font: a texture page and a glyph per character.
// Every default-constructed font is a new empty one.
class GFont
{
public:
    GFont();
    GFont(const GFont &other);
    GFont &operator=(const GFont &other);
    ~GFont();

    static GFont fromTexture(const GTexture &texture);

    // Adds or replaces the glyph of c, showing the texture rectangle (u, v, du, dv).
    // Changing a font that other handles share gives this handle its own copy.
    void addGlyph(QChar c, float advance, float u, float v, float du, float dv);
    void setBaseline(float baseline);
    float baseline() const;
    GTexture texture() const;

    const GGlyph *glyph(QChar c) const;
    int glyphCount() const;

    // Sum of the advances in glyph units; characters without a glyph count 0.
    // A length of -1 means up to the first null character.
    float textWidth(const QChar *text, int length) const;
    // Index of the character under x (glyph units from the start); -1 left of
    // the text, length right of it; a boundary belongs to the second character.
    int indexAt(const QChar *text, int length, float x) const;

    // The number of characters a (text, length) pair stands for: length
    // itself, up to the first null character for -1, none for a null text
    // or any other negative length.
    static int lengthOf(const QChar *text, int length);

    bool operator==(const GFont &other) const { return d == other.d; }
    bool operator!=(const GFont &other) const { return d != other.d; }

private:
    void detach();
    QExplicitlySharedDataPointer<GFontData> d;
};

#endif
