/*
 * Builds a message box from a text and up to three button codes. showMessage() makes the box,
 * setButtons() measures the text, takes positions from layout() and creates and links the buttons,
 * and exec() shows it. A click reaches buttonSlot(), which finds the sender among m_buttons and
 * passes the code at the same index to done(). Button texts come from a shared table that must be
 * filled before setButtons() reads it.
 */
#include "engine/ui/gmessagebox.h"

#include "engine/ui/gbutton.h"
#include "engine/graphics/gfont.h"
#include "engine/ui/glabel.h"
#include "engine/graphics/gtextformat.h"

#include <QCoreApplication>
#include <QMap>

namespace {

QMap<int, QString> &messageBoxButtonTexts()
{
    static QMap<int, QString> texts;
    return texts;
}

const int boxHeight = 620;
const int buttonWidth = 540;
const int buttonHeight = 240;
const int buttonGap = 80;

}

void setMessageBoxButtonTexts()
{
    QMap<int, QString> &texts = messageBoxButtonTexts();
    texts.clear();
    texts.insert(1, QCoreApplication::translate("GMessageBox", "yes"));
    texts.insert(2, QCoreApplication::translate("GMessageBox", "no"));
    texts.insert(3, QCoreApplication::translate("GMessageBox", "ok"));
    texts.insert(4, QCoreApplication::translate("GMessageBox", "cancel"));
}

// A code that is not in the table gives an empty string.
QString messageBoxButtonText(int code) { return messageBoxButtonTexts().value(code); }

GMessageBox::GMessageBox(const QString &text, QObject *receiver, const char *slot)
    : GDialog(DeleteOnClose, receiver, slot)
{
    m_label = new GLabel(text, this);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

// Counting stops at the first zero, so codes 1, 0, 3 make one button and the 3 is ignored.
int GMessageBox::buttonCount(int code1, int code2, int code3)
{
    if (code1 == 0)
        return 0;
    if (code2 == 0)
        return 1;
    return code3 == 0 ? 2 : 3;
}

// The wider of text and button row decides the width. For a text of 500 and two buttons the row
// needs 80 + 1080 + 300 = 1460, more than 700, so the box starts at x = 2000 - 730 = 1270. The
// buttons start at 150 and 770 inside it, leaving 150 free on either side.
GMessageBox::Layout GMessageBox::layout(float textWidth, int n)
{
    const float rowWidth = float((n - 1) * buttonGap + n * buttonWidth + 300);
    const int w = int(qMax(textWidth + 200.0f, rowWidth));
    Layout l;
    l.box = QRect(2000 - w / 2, 1500 - boxHeight / 2, w, boxHeight);
    // QRect includes both corner points, so this label is w - 200 wide and 160 high.
    l.label = QRect(QPoint(100, 100), QPoint(w - 101, 259));
    const int left = (w + buttonGap - n * (buttonWidth + buttonGap)) / 2;
    for (int k = 0; k < n; ++k)
        l.buttons.append(QRect(left + k * (buttonWidth + buttonGap), 300, buttonWidth, buttonHeight));
    return l;
}

void GMessageBox::setButtons(int code1, int code2, int code3)
{
    m_codes[0] = code1;
    m_codes[1] = code2;
    m_codes[2] = code3;
    const int n = buttonCount(code1, code2, code3);

    const QString text = m_label->text();
    // The font measures in glyph units; the text format's width converts them to the virtual units
    // layout() expects.
    const float textWidth = font().textWidth(text.constData(), text.size()) * textFormat().width();
    const Layout l = layout(textWidth, n);

    setGeometry(QRect(geometry().topLeft(), l.box.size()));
    setGeometry(l.box);
    m_label->setGeometry(l.label);

    for (int k = 0; k < n; ++k) {
        GButton *b = new GButton(messageBoxButtonText(m_codes[k]), this);
        b->setGeometry(l.buttons[k]);
        connect(b, SIGNAL(clicked()), this, SLOT(buttonSlot()));
        m_buttons[k] = b;
        if (k > 0) {
            m_buttons[k - 1]->linkRight(b);
            m_buttons[k - 1]->linkDown(b);
        }
    }
    if (n > 0) {
        // Right and Down cycle forward, Left and Up backward; a single button links to itself.
        m_buttons[n - 1]->linkRight(m_buttons[0]);
        m_buttons[n - 1]->linkDown(m_buttons[0]);
    }
}

void GMessageBox::buttonSlot()
{
    for (int k = 0; k < 3; ++k) {
        // The null test keeps an unused entry from matching when sender() is null.
        if (m_buttons[k] && m_buttons[k] == sender()) {
            // Closing may delete the box, so nothing touches its members after this call.
            done(m_codes[k]);
            return;
        }
    }
}

GMessageBox *GMessageBox::showMessage(const QString &text, QObject *receiver, const char *slot,
                                      int button1, int button2, int button3)
{
    GMessageBox *box = new GMessageBox(text, receiver, slot);
    box->setButtons(button1, button2, button3);
    box->exec();
    // exec() does not wait for an answer, and the box deletes itself on closing, so the caller
    // must not delete it or rely on the pointer after that.
    return box;
}
