#ifndef GLINEEDITMODEL_H
#define GLINEEDITMODEL_H

#include <QString>

class QKeyEvent;

// The editing rules of a one-line text field: text, length limit, echo mode, cursor, selection
// and horizontal scroll, apart from any widget or drawing so that they can be driven by key and
// pointer scripts. The field it belongs to answers the font and geometry questions.
class GLineEditModel
{
public:
    class Metrics
    {
    public:
        virtual ~Metrics() = default;
        // Font measures in glyph units, as the field's font gives them.
        virtual float textWidth(const QChar *text, int length) const = 0;
        virtual int indexAt(const QChar *text, int length, float x) const = 0;
        virtual bool hasGlyph(QChar c) const = 0;
        // Virtual units per glyph unit across (the text format's width).
        virtual float widthFactor() const = 0;
        // Inner border and the width left between the borders, in virtual units.
        virtual int border() const = 0;
        virtual int visibleWidth() const = 0;
    };

    enum EchoMode { Normal = 0, NoEcho = 1, Password = 2 };

    // What a key press did; several bits can be set at once.
    enum KeyResult { Ignored = 0, Accepted = 1, TextChanged = 2, ReturnPressed = 4 };

    explicit GLineEditModel(const Metrics *metrics);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    int echoMode() const { return m_echoMode; }
    void setEchoMode(int mode);
    int cursorPosition() const { return m_cursor; }
    void setCursorPosition(int position);
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    bool hasSelection() const { return m_selectionStart != -1; }
    // First and one past the last selected index.
    int selectionLow() const { return qMin(m_selectionStart, m_selectionEnd); }
    int selectionHigh() const { return qMax(m_selectionStart, m_selectionEnd); }
    int scrollOffset() const { return m_scrollOffset; }

    // Virtual units from the start of the text to index i, as the field draws it.
    float textWidthTo(int i) const;
    float starWidth() const;
    int fullTextWidth() const;
    // Index under a pointer at x in field coordinates; -1 left of the text.
    int indexAtPointer(int x) const;

    int keyPress(const QKeyEvent &event);
    void mousePress(int x, Qt::MouseButton button);
    void mouseMove(int x, Qt::MouseButtons buttons);
    void mouseRelease(int x, Qt::MouseButton button);

    void ensureVisible(int x);
    void ensureCursorVisible(int index);

    // True for characters that never go into the text (C0 controls and DEL).
    static bool isControl(QChar c);

private:
    void normalize();
    void dropSelection() { m_selectionStart = -1; }
    void removeSelection();
    bool moveBy(int step, bool extend);
    bool moveTo(int target, bool extend);

    const Metrics *m_metrics;
    QString m_text;
    int m_maxLength = -1;
    int m_echoMode = Normal;
    int m_selectionStart = -1;
    int m_selectionEnd = 0;
    int m_cursor = 0;
    int m_scrollOffset = 0;
};

#endif
