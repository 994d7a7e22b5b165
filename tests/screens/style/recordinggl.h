#ifndef RECORDINGGL_H
#define RECORDINGGL_H

#include "engine/graphics/gcolor.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <vector>

// A stand-in for the fixed-function OpenGL calls the widget set and the style make. Linked
// into a test executable, its definitions take the place of the system library's, so the
// real drawing code runs without a context and every quad it would draw is recorded in
// modelview-transformed coordinates, with the colour, texture and blending it carried.
struct RecordedQuad
{
    QPointF corners[4];    // in the order drawn, after the modelview matrix
    QPointF texCoords[4];  // meaningful when textured
    GColor color;
    bool textured = false;
    unsigned texture = 0;  // bound texture name when textured
    bool blend = false;
    bool alphaTest = false;
    bool fromList = false; // drawn by a display list (a glyph)

    // The axis-aligned box through the corners.
    QRectF bounds() const;
    // Corner 0 to corner 2: negative sizes where the quad was drawn turned over.
    float signedWidth() const { return float(corners[2].x() - corners[0].x()); }
    float signedHeight() const { return float(corners[2].y() - corners[0].y()); }
};

class RecordingGL
{
public:
    // Forgets the recorded quads and resets the matrix, colour and enables. Texture and list
    // names keep counting, so names made earlier stay distinct.
    void reset();

    std::vector<RecordedQuad> quads;
    int pushDepth() const { return int(m_stack.size()) - 1; }
    // The modelview matrix applied to a point.
    QPointF map(float x, float y) const;

    // --- the state the gl entry points work on ---
    struct Matrix
    {
        float m[16];
        static Matrix identity();
        Matrix operator*(const Matrix &o) const;
    };
    std::vector<Matrix> m_stack{Matrix::identity()};
    GColor m_color;
    bool m_texture2d = false, m_blend = false, m_alphaTest = false;
    bool m_vertexArray = true, m_texArray = false;
    const float *m_vertices = nullptr;
    const float *m_texCoords = nullptr;
    unsigned m_bound = 0;
    unsigned m_nextTexture = 1, m_nextList = 1;
    std::vector<std::vector<std::function<void()>>> m_lists{1};
    int m_compiling = 0; // list being compiled, 0 for none
    int m_replaying = 0;
    std::vector<QPointF> m_immediate, m_immediateTex;
    QPointF m_currentTex;

    void multiply(const Matrix &m);
    void emitQuad(const QPointF *v, const QPointF *t);
};

RecordingGL &recordingGL();

#endif
