/*
 * Implements OpenGL entry points over one shared recorder, turning draw calls into a list of quads
 * instead of pixels. Matrix calls change the top of a stack, and both vertex arrays and immediate
 * mode end in the same emit step, which applies that matrix and copies the current state. Display
 * lists hold closures that call the same entry points again on playback. Calls that do not affect
 * a recorded quad have empty bodies.
 */
#include "tests/screens/style/recordinggl.h"

#include "engine/graphics/gpainter.h"

#include <GL/gl.h>

#include <cmath>

RecordingGL &recordingGL()
{
    // Built on first use, so GL calls made during static initialisation also find it ready.
    static RecordingGL gl;
    return gl;
}

QRectF RecordedQuad::bounds() const
{
    // Starting from corner 0 and widening makes the result independent of drawing order, so a
    // turned-over quad still has a positive size.
    qreal l = corners[0].x(), r = l, t = corners[0].y(), b = t;
    for (const QPointF &p : corners) {
        l = qMin(l, p.x());
        r = qMax(r, p.x());
        t = qMin(t, p.y());
        b = qMax(b, p.y());
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

RecordingGL::Matrix RecordingGL::Matrix::identity()
{
    return Matrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

RecordingGL::Matrix RecordingGL::Matrix::operator*(const Matrix &o) const
{
    Matrix r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            // Storage is column by column, as OpenGL has it: row and column c meet at c * 4 + row.
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

// Compiled lists are kept, so a list made before a reset can still be called afterwards.
void RecordingGL::reset()
{
    // Behind the painter's back: it must send its colour and blend mode again.
    GPainter::forgetSentState();
    quads.clear();
    m_stack.assign(1, Matrix::identity());
    m_color = GColor();
    m_texture2d = m_blend = m_alphaTest = false;
    m_vertexArray = true;
    m_texArray = false;
    m_vertices = m_texCoords = nullptr;
    m_bound = 0;
    m_immediate.clear();
    m_immediateTex.clear();
}

// Treats the point as having z 0 and w 1; elements 12 and 13 are the translation.
QPointF RecordingGL::map(float x, float y) const
{
    const float *m = m_stack.back().m;
    return QPointF(m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]);
}

void RecordingGL::multiply(const Matrix &m)
{
    // The new matrix goes on the right, so the latest call acts on points first. Translating by 10
    // and then scaling by 2 takes x = 3 to 16, not 26.
    m_stack.back() = m_stack.back() * m;
}

// Expects four points in v, and four in t unless it is null. Colour, texture and enables are read
// now, so a quad from a list takes those in force at playback.
void RecordingGL::emitQuad(const QPointF *v, const QPointF *t)
{
    RecordedQuad q;
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = map(float(v[i].x()), float(v[i].y()));
        if (t)
            q.texCoords[i] = t[i];
    }
    q.color = m_color;
    // A quad counts as textured only with texturing on and coordinates given; otherwise its
    // texture name is 0, whatever is bound.
    q.textured = m_texture2d && t;
    q.texture = q.textured ? m_bound : 0;
    q.blend = m_blend;
    q.alphaTest = m_alphaTest;
    q.fromList = m_replaying > 0;
    quads.push_back(q);
}

namespace {

RecordingGL &R() { return recordingGL(); }

// While a list compiles, list commands are kept for later instead of run.
bool keep(std::function<void()> f)
{
    if (!R().m_compiling)
        return false;
    R().m_lists[size_t(R().m_compiling)].push_back(std::move(f));
    return true;
}

void setEnable(GLenum cap, bool on)
{
    switch (cap) {
    case GL_TEXTURE_2D: R().m_texture2d = on; break;
    case GL_BLEND: R().m_blend = on; break;
    case GL_ALPHA_TEST: R().m_alphaTest = on; break;
    default: break;
    }
}

}

extern "C" {

// The copy lets later changes be dropped by the matching pop.
void glPushMatrix(void) { R().m_stack.push_back(R().m_stack.back()); }
void glPopMatrix(void)
{
    // The bottom matrix stays, because the other matrix code reads back() without a check.
    if (R().m_stack.size() > 1)
        R().m_stack.pop_back();
}
void glLoadIdentity(void) { R().m_stack.back() = RecordingGL::Matrix::identity(); }
void glMatrixMode(GLenum) {}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (keep([=] { glTranslatef(x, y, z); }))
        return;
    RecordingGL::Matrix m = RecordingGL::Matrix::identity();
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    R().multiply(m);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    if (keep([=] { glScalef(x, y, z); }))
        return;
    RecordingGL::Matrix m = RecordingGL::Matrix::identity();
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    R().multiply(m);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    if (keep([=] { glRotatef(angle, x, y, z); }))
        return;
    // Only turns about the screen normal occur in the code under test.
    const double a = double(angle) * M_PI / 180.0;
    // An axis pointing to negative z reverses the turn, which flips only the sine. Turning (1, 0)
    // by 90 degrees gives (0, 1) about positive z and (0, -1) about negative z.
    const float c = float(std::cos(a)), s = float(std::sin(a)) * (z < 0 ? -1.0f : 1.0f);
    RecordingGL::Matrix m = RecordingGL::Matrix::identity();
    m.m[0] = c;
    m.m[1] = s;
    m.m[4] = -s;
    m.m[5] = c;
    R().multiply(m);
}

void glMultMatrixf(const GLfloat *f)
{
    RecordingGL::Matrix m;
    // The values are copied before the closure is made, since the caller's array may be gone by
    // playback.
    std::copy(f, f + 16, m.m);
    if (keep([=] { glMultMatrixf(m.m); }))
        return;
    R().multiply(m);
}

void glColor4fv(const GLfloat *v) { R().m_color = GColor(v[0], v[1], v[2], v[3]); }
void glShadeModel(GLenum) {}
void glTexEnvfv(GLenum, GLenum, const GLfloat *) {}
void glEnable(GLenum cap) { setEnable(cap, true); }
void glDisable(GLenum cap) { setEnable(cap, false); }
void glBlendFunc(GLenum, GLenum) {}
void glAlphaFunc(GLenum, GLclampf) {}
void glClipPlane(GLenum, const GLdouble *) {}

void glEnableClientState(GLenum a)
{
    if (a == GL_TEXTURE_COORD_ARRAY)
        R().m_texArray = true;
    if (a == GL_VERTEX_ARRAY)
        R().m_vertexArray = true;
}
void glDisableClientState(GLenum a)
{
    if (a == GL_TEXTURE_COORD_ARRAY)
        R().m_texArray = false;
}
// Only the address is kept, so the array must live until the draw call. Size, type and stride are
// ignored: the data is read as tightly packed pairs of floats.
void glVertexPointer(GLint, GLenum, GLsizei, const GLvoid *p)
{
    R().m_vertices = static_cast<const float *>(p);
}
void glTexCoordPointer(GLint, GLenum, GLsizei, const GLvoid *p)
{
    R().m_texCoords = static_cast<const float *>(p);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (mode != GL_QUADS || !R().m_vertices)
        return;
    // Runs over whole groups of four: a count of 10 from 0 gives quads at 0 and 4, and the last
    // two vertices are dropped.
    for (int q = first; q + 4 <= first + count; q += 4) {
        QPointF v[4], t[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = QPointF(R().m_vertices[2 * (q + i)], R().m_vertices[2 * (q + i) + 1]);
            if (R().m_texArray && R().m_texCoords)
                t[i] = QPointF(R().m_texCoords[2 * (q + i)], R().m_texCoords[2 * (q + i) + 1]);
        }
        R().emitQuad(v, R().m_texArray && R().m_texCoords ? t : nullptr);
    }
}

void glBindTexture(GLenum, GLuint name) { R().m_bound = name; }
// Names start at 1, leaving 0 to mean no texture.
void glGenTextures(GLsizei n, GLuint *names)
{
    for (int i = 0; i < n; ++i)
        names[i] = R().m_nextTexture++;
}
void glDeleteTextures(GLsizei, const GLuint *) {}
void glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid *) {}
void glTexParameterf(GLenum, GLenum, GLfloat) {}
void glTexParameteri(GLenum, GLenum, GLint) {}

GLuint glGenLists(GLsizei range)
{
    // Names in a range are consecutive, and the table grows to cover them. A first request for 128
    // returns 1 and leaves slots 0 to 128, slot 0 being unused.
    const GLuint first = R().m_nextList;
    R().m_nextList += GLuint(range);
    R().m_lists.resize(R().m_nextList);
    return first;
}
// From here to glEndList, commands that go through keep() are stored under this name, which must
// come from glGenLists so that its slot exists.
void glNewList(GLuint list, GLenum) { R().m_compiling = int(list); }
void glEndList(void) { R().m_compiling = 0; }
void glDeleteLists(GLuint, GLsizei) {}
void glCallList(GLuint list)
{
    if (list == 0 || list >= R().m_lists.size())
        return;
    // A counter rather than a flag, so a list called from within another does not end the outer
    // playback early.
    ++R().m_replaying;
    // Walks a copy, so a command that changes the table cannot disturb the loop.
    const auto commands = R().m_lists[list];
    for (const auto &c : commands)
        c();
    --R().m_replaying;
}

void glBegin(GLenum)
{
    if (keep([] { glBegin(GL_QUADS); }))
        return;
    R().m_immediate.clear();
    R().m_immediateTex.clear();
}
void glTexCoord2f(GLfloat s, GLfloat t)
{
    if (keep([=] { glTexCoord2f(s, t); }))
        return;
    // Stays current until the next call, so it must be set before the vertex it belongs to.
    R().m_currentTex = QPointF(s, t);
}
void glVertex2f(GLfloat x, GLfloat y)
{
    if (keep([=] { glVertex2f(x, y); }))
        return;
    R().m_immediate.push_back(QPointF(x, y));
    R().m_immediateTex.push_back(R().m_currentTex);
    // Each fourth vertex completes a quad at once, so one begin and end pair can hold several and
    // glEnd has nothing to flush.
    if (R().m_immediate.size() == 4) {
        R().emitQuad(R().m_immediate.data(), R().m_immediateTex.data());
        R().m_immediate.clear();
        R().m_immediateTex.clear();
    }
}
void glEnd(void)
{
    keep([] { glEnd(); });
}

}
