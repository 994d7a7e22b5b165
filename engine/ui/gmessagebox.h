#ifndef GMESSAGEBOX_H
#define GMESSAGEBOX_H

#include "engine/ui/gdialog.h"

#include <QRect>
#include <QString>
#include <QVector>

class GButton;
class GLabel;

// A dialog around one text and up to three standard buttons that deletes itself when closed.
// The buttons answer with their codes (1 "yes", 2 "no", 3 "ok", 4 "cancel"); Escape with 1.
class GMessageBox : public GDialog
{
    Q_OBJECT

public:
    GMessageBox(const QString &text, QObject *receiver, const char *slot);

    // Sizes and centres the box and makes a button for each leading non-zero code.
    void setButtons(int code1, int code2, int code3);

    // Makes, lays out and opens a box; it deletes itself after it is closed.
    static GMessageBox *showMessage(const QString &text, QObject *receiver, const char *slot,
                                    int button1, int button2, int button3);

    // Where everything goes for a text of the given width (virtual units) and a number of
    // buttons: the box on the virtual screen, the label and buttons inside it.
    struct Layout
    {
        QRect box;
        QRect label;
        QVector<QRect> buttons;
    };
    static Layout layout(float textWidth, int buttonCount);
    // The number of leading non-zero codes.
    static int buttonCount(int code1, int code2, int code3);

    GButton *button(int i) const { return m_buttons[i]; }
    int code(int i) const { return m_codes[i]; }
    GLabel *label() const { return m_label; }

private slots:
    void buttonSlot();

private:
    GButton *m_buttons[3] = {nullptr, nullptr, nullptr};
    int m_codes[3] = {0, 0, 0};
    GLabel *m_label = nullptr;
};

// The button texts by code; refilled each time a module is loaded.
void setMessageBoxButtonTexts();
QString messageBoxButtonText(int code);

#endif
