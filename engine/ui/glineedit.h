#ifndef GLINEEDIT_H
#define GLINEEDIT_H

#include "engine/graphics/gcolor.h"
#include "engine/ui/gframe.h"
#include "engine/ui/glineeditmodel.h"

#include <QString>

// The one-line text field: the text in the widget's bitmap font, a cursor, a selection,
// horizontal scrolling and a pulsing caret while it has the focus. It draws its text itself
// and leaves the frame to the style.
class GLineEdit : public GFrame, private GLineEditModel::Metrics
{
    Q_OBJECT

public:
    explicit GLineEdit(GWidget *parent = nullptr, int flags = 0);

    QString text() const { return m_edit.text(); }
    // Neither emits textChanged.
    void setText(const QString &text) { m_edit.setText(text); }
    void setMaxLength(int length) { m_edit.setMaxLength(length); }
    int maxLength() const { return m_edit.maxLength(); }
    void setEchoMode(int mode) { m_edit.setEchoMode(mode); }
    int echoMode() const { return m_edit.echoMode(); }
    void setCursorPosition(int position) { m_edit.setCursorPosition(position); }
    int cursorPosition() const { return m_edit.cursorPosition(); }
    bool hasSelection() const { return m_edit.hasSelection(); }
    int selectionStart() const { return m_edit.selectionStart(); }
    int selectionEnd() const { return m_edit.selectionEnd(); }
    int scrollOffset() const { return m_edit.scrollOffset(); }

    GColor textColor = GColor(1, 1, 1, 1);
    GColor selectionColor = GColor(0.3f, 0.3f, 0.3f, 1);

    // Grey level of the caret after t milliseconds of focus: white, fading to black at 800
    // and back every 1600.
    static float caretGrey(qint64 t);

signals:
    void textChanged(const QString &text);
    void returnPressed();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    float textWidth(const QChar *text, int length) const override;
    int indexAt(const QChar *text, int length, float x) const override;
    bool hasGlyph(QChar c) const override;
    float widthFactor() const override;
    int border() const override;
    int visibleWidth() const override;

    GLineEditModel m_edit;
};

#endif
