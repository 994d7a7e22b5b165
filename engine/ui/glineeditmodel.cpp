/*
 * Turns keys and pointer moves into changes of the text, cursor, selection and scroll offset.
 * Edits go through one sequence: remove the selection or a character, insert, cut to the length
 * limit, then scroll the cursor into view. The selection runs from a fixed anchor,
 * m_selectionStart, to m_selectionEnd, which follows the cursor, so the start may be the larger;
 * -1 in the start means no selection. Widths come from the Metrics object, which must outlive the
 * model.
 */
#include "engine/ui/glineeditmodel.h"

#include <QKeyEvent>

GLineEditModel::GLineEditModel(const Metrics *metrics) : m_metrics(metrics) {}

bool GLineEditModel::isControl(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x20 || u == 0x7f;
}

// The cursor keeps its index as far as the new text allows: at 5, a text of three characters
// leaves it at 3.
void GLineEditModel::setText(const QString &text)
{
    m_text = text;
    dropSelection();
    normalize();
}

void GLineEditModel::setMaxLength(int length)
{
    m_maxLength = length;
    normalize();
}

void GLineEditModel::setEchoMode(int mode) { m_echoMode = mode; }

void GLineEditModel::setCursorPosition(int position)
{
    // A negative position would let Backspace and the insertion index run off the text.
    m_cursor = qBound(0, position, int(m_text.size()));
    ensureCursorVisible(m_cursor);
}

// The text is cut first because the cursor and selection are bounded by the length that remains. A
// selection of 4 to 7 in a text cut to 4 becomes 4 to 4 and is dropped.
void GLineEditModel::normalize()
{
    if (m_maxLength != -1 && m_text.size() > m_maxLength)
        m_text.truncate(qMax(0, m_maxLength));
    const int length = m_text.size();
    m_cursor = qBound(0, m_cursor, length);
    if (hasSelection()) {
        m_selectionStart = qMin(m_selectionStart, length);
        m_selectionEnd = qMin(m_selectionEnd, length);
        if (m_selectionStart == m_selectionEnd)
            dropSelection();
    }
}

float GLineEditModel::starWidth() const
{
    const QChar star('*');
    return m_metrics->textWidth(&star, 1) * m_metrics->widthFactor();
}

float GLineEditModel::textWidthTo(int i) const
{
    if (m_echoMode == Normal)
        return m_metrics->textWidth(m_text.constData(), i) * m_metrics->widthFactor();
    return i * starWidth();
}

int GLineEditModel::fullTextWidth() const { return int(textWidthTo(m_text.size())); }

int GLineEditModel::indexAtPointer(int x) const
{
    const float fw = m_metrics->widthFactor();
    const float along = float(x - m_scrollOffset - m_metrics->border());
    const int length = m_text.size();
    if (fw == 0.0f) // every character is zero wide: left of the text, or past its end
        return along < 0 ? -1 : length;
    const float u = along / fw;
    if (m_echoMode == Normal)
        return m_metrics->indexAt(m_text.constData(), length, u);
    // Stars stand in for the characters, so the index comes from the same glyph that textWidthTo()
    // measures with.
    const QString stars(length, QChar('*'));
    return m_metrics->indexAt(stars.constData(), length, u);
}

// Blank space past the end is removed first, then the view moves just far enough to include x.
// With a text 1000 wide, 400 visible and an offset of 700, only 300 would be filled, so the offset
// becomes 600; x = 100 then pulls it to 100, while x = 1000 leaves it at 600.
void GLineEditModel::ensureVisible(int x)
{
    x = qMax(x, 0);
    const int full = fullTextWidth();
    const int visible = m_metrics->visibleWidth();
    if (full <= visible)
        m_scrollOffset = 0;
    else if (full - m_scrollOffset < visible)
        m_scrollOffset = full - visible;
    if (x < m_scrollOffset)
        m_scrollOffset = x;
    else if (x > m_scrollOffset + visible)
        m_scrollOffset = x - visible;
}

void GLineEditModel::ensureCursorVisible(int index)
{
    if (m_echoMode == NoEcho)
        return;
    index = qBound(0, index, int(m_text.size()));
    ensureVisible(int(textWidthTo(index)));
}

// Needs a selection: without one selectionLow() is -1, so callers test hasSelection() first.
void GLineEditModel::removeSelection()
{
    const int low = selectionLow();
    m_text.remove(low, selectionHigh() - low);
    m_cursor = low;
    dropSelection();
}

bool GLineEditModel::moveTo(int target, bool extend)
{
    if (target == m_cursor)
        return false; // at the end already: an existing selection stays
    // The first extending move fixes the anchor at the old cursor. Shift+Left from 5 gives start 5
    // and end 4, and Shift+Right then returns to the anchor, which drops the selection instead of
    // leaving an empty one.
    if (extend) {
        if (!hasSelection())
            m_selectionStart = m_cursor;
        m_cursor = target;
        if (m_cursor == m_selectionStart)
            dropSelection();
        else
            m_selectionEnd = m_cursor;
    } else {
        m_cursor = target;
        dropSelection();
    }
    return true;
}

bool GLineEditModel::moveBy(int step, bool extend)
{
    return moveTo(qBound(0, m_cursor + step, int(m_text.size())), extend);
}

int GLineEditModel::keyPress(const QKeyEvent &event)
{
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
        return Ignored;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held Return is still consumed, but its repeats do not report ReturnPressed again.
        return event.isAutoRepeat() ? Accepted : Accepted | ReturnPressed;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        const bool back = event.key() == Qt::Key_Backspace;
        // With a selection, both keys delete just that; otherwise Backspace takes the character
        // before the cursor and Delete the one after it. With nothing to delete the key is
        // accepted without TextChanged.
        if (hasSelection())
            removeSelection();
        else if (back && m_cursor > 0)
            m_text.remove(--m_cursor, 1);
        else if (!back && m_cursor < m_text.size())
            m_text.remove(m_cursor, 1);
        else
            return Accepted;
        ensureCursorVisible(m_cursor);
        return Accepted | TextChanged;
    }
    case Qt::Key_Left:
        moveBy(-1, shift);
        ensureCursorVisible(m_cursor);
        return Accepted;
    case Qt::Key_Right:
        moveBy(1, shift);
        ensureCursorVisible(m_cursor);
        return Accepted;
    case Qt::Key_Home:
        moveTo(0, shift);
        ensureCursorVisible(m_cursor);
        return Accepted;
    case Qt::Key_End:
        moveTo(m_text.size(), shift);
        ensureCursorVisible(m_cursor);
        return Accepted;
    default:
        break;
    }

    // Control characters (Ctrl+letter, a stray DEL) are never stored; a key that brings only
    // those travels on like any other key the field cannot show.
    QString typed;
    for (const QChar c : event.text())
        if (!isControl(c))
            typed += c;
    if (typed.isEmpty() || !m_metrics->hasGlyph(typed.at(0)))
        return Ignored;
    // Removing the selection first moves the cursor to its low end, where the typed text then
    // belongs, and frees its length before the limit is applied.
    if (hasSelection())
        removeSelection();
    m_text.insert(m_cursor, typed);
    m_cursor += typed.size();
    // The limit cuts the end of the text, not the typed part: with a limit of 3, x typed at index
    // 1 of "abc" gives "axb" and leaves the cursor at 2.
    normalize();
    ensureCursorVisible(m_cursor);
    return Accepted | TextChanged;
}

void GLineEditModel::mousePress(int x, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    const int index = qMax(0, indexAtPointer(x));
    // Equal start and end mark a drag that has just begun: hasSelection() is already true, which
    // lets mouseMove() extend it, and mouseRelease() drops it if the pointer ends on the same
    // index.
    m_cursor = m_selectionStart = m_selectionEnd = index;
    ensureCursorVisible(m_cursor);
}

void GLineEditModel::mouseMove(int x, Qt::MouseButtons buttons)
{
    // The whole button set is compared, so dragging with a second button held down extends
    // nothing.
    if (buttons != Qt::LeftButton || !hasSelection())
        return;
    m_cursor = m_selectionEnd = qMax(0, indexAtPointer(x));
    ensureCursorVisible(m_cursor);
}

void GLineEditModel::mouseRelease(int x, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !hasSelection())
        return;
    // The left border maps to index 0 here as on the press, so a click there leaves no
    // empty selection behind.
    if (qMax(0, indexAtPointer(x)) == m_selectionStart)
        dropSelection();
}
