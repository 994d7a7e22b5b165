#ifndef GPAINTRECORD_H
#define GPAINTRECORD_H

#include <QRectF>
#include <QVector>

// One draw of a frame with every piece of OpenGL state it depends on, so that it can be sent
// later, or compared with the same draw of another frame, without knowing who asked for it.
// Four-byte fields only: two commands are equal exactly when their bytes are.
struct GPaintCommand
{
    enum Kind { Clear, Quad, Texture, Text };

    qint32 kind = Clear;
    qint32 blendMode = 0;
    quint32 texture = 0;      // Texture: the texture's name; Text: the font page's
    qint32 clipOn = 0;
    float color[4] = {1, 1, 1, 1};   // Clear: the clear colour
    float matrix[16] = {};   // the modelview matrix at the draw
    float clip[4] = {};      // left, right, top, bottom, in the coordinates of clipMatrix
    float clipMatrix[16] = {};
    float corners[8] = {};
    float coords[8] = {};
    qint32 glyphFirst = 0;   // Text: its glyphs in the record's glyph list
    qint32 glyphCount = 0;
};

// A glyph of a recorded text: its display list, then the step to the next glyph.
struct GPaintGlyph
{
    quint32 list = 0;
    float advance = 0.0f;
};

// The draws of one frame in their order, recorded by the painter instead of being sent (see
// GPainter::beginRecording), and sent afterwards by replay().
class GPaintRecord
{
public:
    void clear();
    int size() const { return m_commands.size(); }
    const GPaintCommand &command(int i) const { return m_commands.at(i); }

    void add(const GPaintCommand &command) { m_commands.append(command); }
    void addText(GPaintCommand command, const QVector<GPaintGlyph> &glyphs);

    // Whether command i of this record draws exactly what command j of the other draws.
    bool sameCommand(int i, const GPaintRecord &other, int j) const;
    // Whether both records draw exactly the same, draw for draw.
    bool sameDraws(const GPaintRecord &other) const;
    // How many commands from the first on both records have in common.
    int commonPrefix(const GPaintRecord &other) const;
    // This record cut to its first n commands.
    GPaintRecord prefix(int n) const;

    // Sends commands [from, to) as the painter would have sent them, then leaves OpenGL's clip
    // planes and modelview matrix as they were; the painter's colour and blend mode stay what
    // its caller last asked for.
    void replay(int from, int to) const;

    // How many pixels command i covers at most, given the projection and viewport it is
    // drawn with (its corners' bounding box, cut to the viewport). Clears and texts count 0.
    double pixelArea(int i, const float projection[16], const QRectF &viewport) const;

    // Raised by whatever changes what an OpenGL name stands for (a texture's pixels or
    // filtering, a glyph's display list, a name given up for reuse): a frame recorded before
    // may then look different with the same commands.
    static void noteContentChange();
    static quint64 contentGeneration();

private:
    QVector<GPaintCommand> m_commands;
    QVector<GPaintGlyph> m_glyphs;
};

#endif
