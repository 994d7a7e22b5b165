/*
 * Keeps bitmap fonts as shared data in which each glyph entry owns an OpenGL display list. Reads
 * go straight to the shared data, while addGlyph and setBaseline detach first, which compiles a
 * fresh list per glyph if other handles hold the same data. Adding a glyph or copying the data
 * therefore needs a current OpenGL context.
 */
#include "engine/graphics/gfont.h"

#include <QHash>
#include <QSharedData>

#include "engine/graphics/gglcontext.h"
#include "engine/graphics/gpaintrecord.h"

#include <GL/gl.h>

namespace {
struct GlyphEntry : GGlyph
{
    GGLContextTag context;   // the context its display list lives in
};

// Advance and texture rectangle are baked into the list, so they must be set before this runs;
// changing them later would not alter what is drawn.
void compileGlyph(GlyphEntry *g)
{
    g->displayList = glGenLists(1);
    glNewList(g->displayList, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(g->u, g->v);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(g->u, g->v + g->dv);
    glVertex2f(0.0f, 1.0f);
    glTexCoord2f(g->u + g->du, g->v + g->dv);
    glVertex2f(g->advance, 1.0f);
    glTexCoord2f(g->u + g->du, g->v);
    glVertex2f(g->advance, 0.0f);
    glEnd();
    glEndList();
    GPaintRecord::noteContentChange();
}

void destroyGlyph(GlyphEntry *g)
{
    // When the list's context is gone or not current, its number may belong to something else, so
    // only the entry is freed.
    if (g->displayList && g->context.canDelete()) {
        glDeleteLists(g->displayList, 1);
        GPaintRecord::noteContentChange();
    }
    delete g;
}
}

class GFontData : public QSharedData
{
public:
    GFontData() = default;
    GFontData(const GFontData &other)
        : QSharedData(), texture(other.texture), baseline(other.baseline)
    {
        for (GlyphEntry *g : other.glyphs) {
            GlyphEntry *copy = new GlyphEntry;
            // Copies the glyph part alone: the new entry keeps the tag of the context current now,
            // where its own list is compiled. The list number copied along is overwritten by
            // compileGlyph.
            static_cast<GGlyph &>(*copy) = *g;
            compileGlyph(copy);
            glyphs.insert(copy->character, copy);
        }
    }
    ~GFontData()
    {
        for (GlyphEntry *g : glyphs)
            destroyGlyph(g);
    }

    GTexture texture;
    QHash<ushort, GlyphEntry *> glyphs;
    float baseline = 1.0f;
};

GFont::GFont() : d(new GFontData) {}
GFont::GFont(const GFont &other) = default;
GFont &GFont::operator=(const GFont &other) = default;
GFont::~GFont() = default;

GFont GFont::fromTexture(const GTexture &texture)
{
    GFont font;
    // No detach is needed, as nothing else holds the new font's data yet.
    font.d->texture = texture;
    return font;
}

void GFont::detach()
{
    // Fonts are built before they are handed round; a change to a shared one
    // must not reach the other holders, so it gets glyph lists of its own.
    d.detach();
}

void GFont::addGlyph(QChar c, float advance, float u, float v, float du, float dv)
{
    detach();
    GlyphEntry *g = new GlyphEntry;
    g->character = c.unicode();
    g->advance = advance;
    g->u = u;
    g->v = v;
    g->du = du;
    g->dv = dv;
    compileGlyph(g);
    // The new list is made first, so it never takes over the number of the
    // one it replaces.
    GlyphEntry *old = d->glyphs.value(g->character, nullptr);
    if (old)
        destroyGlyph(old);
    d->glyphs.insert(g->character, g);
}

void GFont::setBaseline(float baseline)
{
    // Leaving before detach spares a shared font a needless copy of all its lists.
    if (d->baseline == baseline)
        return;
    detach();
    d->baseline = baseline;
}

float GFont::baseline() const
{
    return d->baseline;
}

GTexture GFont::texture() const
{
    return d->texture;
}

const GGlyph *GFont::glyph(QChar c) const
{
    return d->glyphs.value(c.unicode(), nullptr);
}

int GFont::glyphCount() const
{
    return d->glyphs.size();
}

int GFont::lengthOf(const QChar *text, int length)
{
    if (!text || length < -1)
        return 0;
    if (length == -1) {
        int n = 0;
        // With -1 the text must hold a null character, as nothing else ends the count.
        while (!text[n].isNull())
            ++n;
        return n;
    }
    return length;
}

float GFont::textWidth(const QChar *text, int length) const
{
    const int n = lengthOf(text, length);
    float width = 0.0f;
    for (int i = 0; i < n; ++i) {
        if (const GGlyph *g = glyph(text[i]))
            width += g->advance;
    }
    return width;
}

int GFont::indexAt(const QChar *text, int length, float x) const
{
    if (!text || length <= 0)
        return 0;
    if (x < 0.0f)
        return -1;
    float sum = 0.0f;
    for (int i = 0; i < length; ++i) {
        if (const GGlyph *g = glyph(text[i]))
            sum += g->advance;
        if (sum > x)
            return i;
    }
    return length;
}
