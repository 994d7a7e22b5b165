/*
 * Keeps a text size and slant together with a display list of their matrix in a record that copied
 * handles share. Setting new values builds a new record, which needs a current OpenGL context; the
 * last handle to leave a record frees its list.
 */
#include "engine/graphics/gtextformat.h"

#include <QSharedData>

#include "engine/graphics/gglcontext.h"
#include "engine/graphics/gsharedempty.h"

#include <GL/gl.h>

class GTextFormatData : public QSharedData
{
public:
    ~GTextFormatData()
    {
        if (displayList && context.canDelete())
            glDeleteLists(displayList, 1);
    }

    GLuint displayList = 0;
    float width = 0.0f;
    float height = 0.0f;
    float slant = 0.0f;
    GGLContextTag context;
};

const GTextFormat &defaultTextFormat()
{
    static const GTextFormat format;
    return format;
}

GTextFormat::GTextFormat() : d(sharedEmptyRecord<GTextFormatData>()) {}

GTextFormat::GTextFormat(float width, float height, float slant)
{
    set(width, height, slant);
}

GTextFormat::GTextFormat(const GTextFormat &other) = default;
GTextFormat &GTextFormat::operator=(const GTextFormat &other) = default;
GTextFormat::~GTextFormat() = default;

void GTextFormat::matrix(float width, float height, float slant, float out[16])
{
    // Each row here is a column: width 10, height 20, slant 0.5 take point (1, 1) to (10 - 10,
    // 20).
    const float m[16] = {
        width, 0, 0, 0,
        -(height * slant), height, 0, 0,
        0, 0, 1, 0,
        0, 0, 0, 1,
    };
    std::copy(m, m + 16, out);
}

void GTextFormat::set(float width, float height, float slant)
{
    // The pointer never detaches by itself, so writing into the old record would change every
    // sharer.
    d = new GTextFormatData;
    d->width = width;
    d->height = height;
    d->slant = slant;
    float m[16];
    matrix(width, height, slant, m);
    d->displayList = glGenLists(1);
    // GL_COMPILE records without executing, leaving the current matrix alone.
    glNewList(d->displayList, GL_COMPILE);
    glMultMatrixf(m);
    glEndList();
}

void GTextFormat::setSize(float width, float height)
{
    set(width, height, d->slant);
}

float GTextFormat::width() const
{
    return d->width;
}

float GTextFormat::height() const
{
    return d->height;
}

float GTextFormat::slant() const
{
    return d->slant;
}

unsigned int GTextFormat::displayList() const
{
    return d->displayList;
}

bool GTextFormat::isDefault() const
{
    // Compares records, not values: set(0, 0, 0) gives a non-default format.
    return d.data() == sharedEmptyRecord<GTextFormatData>();
}
