#ifndef GPAINTER_H
#define GPAINTER_H

#include <QChar>
#include <QList>
#include <QPoint>
#include <QRectF>

#include "engine/graphics/gcolor.h"
#include "engine/graphics/gfont.h"
#include "engine/graphics/gtextformat.h"
#include "engine/graphics/gtexture.h"

class GPaintRecord;
struct GPaintGlyph;

// Painter blend modes; every texture stores one of these.
enum GBlendMode {
    BlendOpaque = 0,     // no alpha test, no blending
    BlendCutOut = 1,     // alpha test (alpha > 0.2) only
    BlendAlpha = 2,      // ordinary transparency
    BlendAlphaCut = 3,   // transparency plus the cut-out test
    BlendMultiply = 4,   // darkens by the source colour
    BlendAdditive = 5    // glow
};

struct GClipRect
{
    float left, right, top, bottom;
};

// The one drawing state every GPainter works on. Created by the first
// painter and kept for the rest of the program.
struct GPainterState
{
    GColor color;
    GFont font;
    GTextFormat textFormat;
    float left = -1.0f;     // left = right = -1: clipping off
    float right = -1.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float clipMatrix[16] = {};    // the modelview matrix the clip rectangle was set in
    QList<GClipRect> clipStack;   // most recently saved first
    int blendMode = BlendOpaque;  // what the next draw is drawn with
    GPaintRecord *record = nullptr;   // while set, draws go there instead of to OpenGL
    // What OpenGL was last given, so that a colour or blend mode already in force is not
    // sent again: a frame sets the same few many hundred times.
    bool colorSent = false;
    GColor sentColor;
    int sentBlendMode = -1;       // -1: unknown
};

extern GPainterState *painterState;

// A way into the shared painter state; making and dropping one costs nothing.
// Coordinates are in the modelview coordinates current at each call.
class GPainter
{
public:
    GPainter();

    void setColor(float r, float g, float b, float a);
    void setColor(const GColor &color);
    GColor color() const;

    // Sets OpenGL alpha test and blending directly; modes outside 0 to 5
    // leave OpenGL as it was.
    void setBlendMode(int mode);

    // The colour and blend mode are sent to OpenGL only when they change. Whoever lets
    // anything else touch that state (a new frame, another context) calls this first: the
    // next colour and blend mode are then sent whatever they are.
    static void forgetSentState();

    // From beginRecording to endRecording the draws (and clears) are added to the record
    // instead of being sent; the matrix calls of whoever draws still go to OpenGL, and each
    // draw keeps the matrix, colour, blend mode and clip rectangle it was made with.
    static void beginRecording(GPaintRecord *record);
    static void endRecording();

    // Clears the colour buffer to OpenGL's clear colour.
    void clear();

    // x = -1 with w = 0 turns clipping off; the rectangle is fixed in the
    // coordinates current at this call.
    void setClip(float x, float y, float w, float h);
    void pushClip();
    // Restores the last saved rectangle; popping with nothing saved does nothing.
    void popClip();
    bool isClipping() const;
    GClipRect clipRect() const;
    int clipDepth() const;

    // Corner order: top-left, bottom-left, bottom-right, top-right.
    void fillQuad(float x1, float y1, float x2, float y2,
                  float x3, float y3, float x4, float y4);
    void fillRect(float x, float y, float w, float h);
    void fillRect(const QRectF &rect);

    // Draws nothing and touches no state for the null texture.
    void drawTexture(float x1, float y1, float x2, float y2,
                     float x3, float y3, float x4, float y4, const GTexture &texture);
    void drawTexture(const float corners[8], const GTexture &texture);
    void drawTextureRect(const QRectF &rect, const GTexture &texture);
    // A negative w or h mirrors the texture.
    void drawTextureRect(float x, float y, float w, float h, const GTexture &texture);

    GFont font() const;
    void setFont(const GFont &font);
    GTextFormat textFormat() const;
    void setTextFormat(const GTextFormat &format);
    void setTextFormat(float width, float height, float slant);

    // Top-left of the first glyph at (x, y), in the current colour and blend mode.
    void drawText(int x, int y, const QChar *text, int length);
    // Placed in rect by Qt alignment flags (0 centres both ways).
    void drawText(const QRectF &rect, const QChar *text, int alignment, int length);

    // Where text of the given size lands in rect for an alignment. Values no
    // caller uses (two horizontal or two vertical flags, justify) place the
    // text at the rectangle's left or top edge.
    static QPoint alignedPosition(const QRectF &rect, double textWidth, double textHeight,
                                  int alignment);

private:
    friend class GPaintRecord;
    friend class GStillLayer;
    // What reaches OpenGL, recorded or not.
    static void sendColor(const GColor &color);
    static void sendBlendMode(int mode);
    // The planes in the modelview matrix current at the call.
    static void sendClip(bool on, const float clip[4]);
    static void sendQuad(const float corners[8]);
    static void sendTexture(const float corners[8], const float coords[8], unsigned int name);
    static void sendGlyphs(unsigned int fontTexture, const GPaintGlyph *glyphs, int count);
};

#endif
