/*
 * Joins the editing rules of GLineEditModel to a widget: key and mouse events go to m_edit, and
 * the key results become accepted events and signals. In return the model asks this class, as its
 * Metrics, for font measures and geometry. Painting reads the text, selection, cursor and scroll
 * offset back from the model, while the caret's brightness comes from a clock that focus and key
 * presses restart.
 */
#include "engine/ui/glineedit.h"

#include "engine/ui/gclock.h"
#include "engine/graphics/gfont.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gstyle.h"
#include "engine/graphics/gtextformat.h"

#include <GL/gl.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {
// Shared by every field: only the focused one shows a caret.
GClock &caretClock()
{
    static GClock clock;
    return clock;
}
}

GLineEdit::GLineEdit(GWidget *parent, int flags) : GFrame(parent, flags), m_edit(this)
{
    framed = 1;
    setFocusPolicy(Qt::StrongFocus);
}

float GLineEdit::textWidth(const QChar *text, int length) const { return font().textWidth(text, length); }

int GLineEdit::indexAt(const QChar *text, int length, float x) const { return font().indexAt(text, length, x); }

bool GLineEdit::hasGlyph(QChar c) const { return font().glyph(c) != nullptr; }

float GLineEdit::widthFactor() const { return textFormat().width(); }

int GLineEdit::border() const { return (framed && borderWidth != 0) ? borderWidth : 0; }

int GLineEdit::visibleWidth() const { return width() - 2 * border(); }

// Time folds into a triangle 1600 ms long: 2000 wraps to 400, which gives 400 * 0.00125 = 0.5, and
// 800 gives 0.
float GLineEdit::caretGrey(qint64 t)
{
    t %= 1600;
    const qint64 v = t <= 800 ? 800 - t : t - 800;
    return v * 0.00125f;
}

// Passing the current offset keeps the scroll position where it still fits; the model pulls it
// back if a wider field would show space past the end.
void GLineEdit::resizeEvent(QResizeEvent *) { m_edit.ensureVisible(m_edit.scrollOffset()); }

void GLineEdit::focusInEvent(QFocusEvent *) { caretClock().restart(); }

void GLineEdit::mousePressEvent(QMouseEvent *e) { m_edit.mousePress(e->pos().x(), e->button()); }

void GLineEdit::mouseMoveEvent(QMouseEvent *e) { m_edit.mouseMove(e->pos().x(), e->buttons()); }

void GLineEdit::mouseReleaseEvent(QMouseEvent *e) { m_edit.mouseRelease(e->pos().x(), e->button()); }

void GLineEdit::keyPressEvent(QKeyEvent *e)
{
    // Restarting puts the pulse back at full white, so the caret stays bright while keys arrive.
    caretClock().restart();
    const int result = m_edit.keyPress(*e);
    e->setAccepted(result & GLineEditModel::Accepted);
    // A receiver may close or delete the field; nothing below touches it after that.
    QPointer<GLineEdit> self(this);
    if (result & GLineEditModel::TextChanged)
        emit textChanged(m_edit.text());
    if (self && (result & GLineEditModel::ReturnPressed))
        emit returnPressed();
}

void GLineEdit::paintEvent(QPaintEvent *)
{
    if (m_edit.echoMode() != GLineEditModel::NoEcho) {
        GPainter p;
        const int b = border();
        const float lineHeight = textFormat().height();
        glPushMatrix();
        p.pushClip();
        // The text may reach 5 units into the border on either side.
        p.setClip(b - 5, 0, width() - 2 * b + 10, height());
        // From here x counts from the start of the text, so the model's widths serve directly as
        // coordinates.
        glTranslatef(b - m_edit.scrollOffset(), (height() - lineHeight) * 0.5f, 0);

        if (m_edit.hasSelection()) {
            const float x0 = m_edit.textWidthTo(m_edit.selectionLow());
            p.setBlendMode(BlendAlpha);
            p.setColor(selectionColor);
            p.fillRect(x0, 0, m_edit.textWidthTo(m_edit.selectionHigh()) - x0, lineHeight);
        }

        p.setColor(textColor);
        const QString &text = m_edit.text();
        if (m_edit.echoMode() == GLineEditModel::Normal) {
            p.drawText(0, 0, text.constData(), text.size());
        } else {
            const QChar star('*');
            // Truncating i * step for each star, instead of adding up a rounded step, keeps every
            // star within one unit of where textWidthTo() puts the caret.
            const float step = m_edit.starWidth();
            for (int i = 0; i < text.size(); ++i)
                p.drawText(int(i * step), 0, &star, 1);
        }

        if (isEnabled() && hasFocus()) {
            glTranslatef(m_edit.textWidthTo(m_edit.cursorPosition()), 0, 0);
            const float g = caretGrey(caretClock().elapsed());
            p.setColor(g, g, g, 1);
            p.fillRect(-5, 15, 10, lineHeight - 30);
        }

        p.popClip();
        glPopMatrix();
    }
    // Drawn after the matrix is restored, so the style works in the widget's own coordinates and
    // paints over the text.
    if (style())
        style()->draw(GStyle::LineEdit, this);
}
