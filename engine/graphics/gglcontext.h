#ifndef GGLCONTEXT_H
#define GGLCONTEXT_H

#include <QOpenGLContext>
#include <QPointer>

// Remembers the OpenGL context a GL object (texture, display list) was made
// in. Handles can outlive their context - the game keeps its textures and
// font across a module reload, which replaces the view - and deleting the old
// name then would delete whatever the new context has under that number.
class GGLContextTag
{
public:
    GGLContextTag() : m_context(QOpenGLContext::currentContext()) {}

    // True when the maker's context (or one sharing with it) is current, so
    // the object's name still refers to it. The maker is looked at first:
    // handles held by globals are released after main returns, when asking
    // the toolkit for the current context would read its destroyed statics.
    bool canDelete() const
    {
        if (!m_context)
            return false;
        QOpenGLContext *current = QOpenGLContext::currentContext();
        if (!current)
            return false;
        return m_context == current || QOpenGLContext::areSharing(m_context, current);
    }

private:
    QPointer<QOpenGLContext> m_context;
};

#endif
