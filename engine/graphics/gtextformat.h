#ifndef GTEXTFORMAT_H
#define GTEXTFORMAT_H

#include <QExplicitlySharedDataPointer>

class GTextFormatData;

// How large and how slanted text is drawn: one glyph unit becomes width
// virtual units across and height down, and each unit down shifts the glyph
// slant x height units left. The matrix is compiled once into a display list.
// Default-constructed formats share one empty record that the painter draws
// with no matrix at all.
class GTextFormat
{
public:
    GTextFormat();
    GTextFormat(float width, float height, float slant);
    GTextFormat(const GTextFormat &other);
    GTextFormat &operator=(const GTextFormat &other);
    ~GTextFormat();

    // Both give this handle a record of its own; other holders keep theirs.
    void set(float width, float height, float slant);
    void setSize(float width, float height);

    float width() const;
    float height() const;
    float slant() const;
    unsigned int displayList() const;

    // Shares the record of the default format.
    bool isDefault() const;
    bool operator==(const GTextFormat &other) const { return d == other.d; }
    bool operator!=(const GTextFormat &other) const { return d != other.d; }

    // The column-major matrix glMultMatrixf takes for these values.
    static void matrix(float width, float height, float slant, float out[16]);

private:
    QExplicitlySharedDataPointer<GTextFormatData> d;
};

// The shared default format (width, height and slant 0, no display list).
const GTextFormat &defaultTextFormat();

#endif
