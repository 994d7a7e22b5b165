/*
 * Sends keys, pointer events and direct draw calls to a line edit inside an open dialog and checks
 * the text, focus, selection, scroll offset and signals that follow. SetUp builds the dialog with
 * two linked fields, connects lambdas that record the signals, and only then opens the dialog.
 * Input passes through the WidgetTest helpers to the screen, which hands it on to the field. The
 * caret's brightness is checked apart from this, through a function that needs neither screen nor
 * field.
 */
#include "tests/engine/ui/controls/widgettestsupport.h"

#include "engine/ui/gdialog.h"
#include "engine/graphics/gfont.h"
#include "engine/ui/glineedit.h"
#include "engine/graphics/gtextformat.h"

namespace {

// Letters, digits, space and '*' are one glyph unit wide; at 100 units per glyph unit each
// character covers 100 virtual units.
GFont testFont()
{
    GFont f;
    for (char c = 'a'; c <= 'z'; ++c)
        f.addGlyph(QChar(c), 1.0f, 0, 0, 0, 0);
    for (char c = '0'; c <= '9'; ++c)
        f.addGlyph(QChar(c), 1.0f, 0, 0, 0, 0);
    f.addGlyph(QChar(' '), 1.0f, 0, 0, 0, 0);
    f.addGlyph(QChar('*'), 1.0f, 0, 0, 0, 0);
    return f;
}

class LineEditInDialog : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Only the dialog is given a font and a text format, yet the widths expected of the field
        // are 100 units per character, so the field has to measure with the dialog's settings.
        dialog = new GDialog(0);
        dialog->setFont(testFont());
        dialog->setTextFormat(GTextFormat(100, 80, 0));
        dialog->setGeometry(1000, 1000, 2000, 1000);
        edit = new GLineEdit(dialog);
        edit->borderWidth = 50;
        edit->setGeometry(100, 100, 1100, 300); // text from screen x 1150, 1000 units visible
        below = new GLineEdit(dialog);
        below->setGeometry(100, 500, 1100, 300);
        edit->linkDown(below);
        QObject::connect(dialog, &GDialog::ret, [this](int code) { codes << code; });
        QObject::connect(edit, &GLineEdit::textChanged, [this](const QString &t) { changes << t; });
        QObject::connect(edit, &GLineEdit::returnPressed, [this] { ++returns; });
        // exec() returns while the dialog is still open; its result arrives later through ret. The
        // focus is asserted because the key tests send their input to the screen and rely on it
        // reaching this field.
        dialog->exec();
        ASSERT_TRUE(edit->hasFocus());
    }
    void type(const QString &s)
    {
        // The key code is the same for each character, since the field takes what it inserts from
        // the event's text.
        for (QChar c : s)
            key(Qt::Key_A, Qt::NoModifier, QString(c));
    }

    GDialog *dialog = nullptr;
    GLineEdit *edit = nullptr;
    GLineEdit *below = nullptr;
    QList<int> codes;
    QStringList changes;
    int returns = 0;
};

TEST_F(LineEditInDialog, TypingEmitsTheWholeText)
{
    type("ab");
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_EQ(changes, QStringList({"a", "ab"}));
    edit->setText("xyz");
    edit->setMaxLength(2);
    EXPECT_EQ(edit->text(), "xy");
    EXPECT_EQ(changes.size(), 2) << "setText and setMaxLength stay silent";
}

TEST_F(LineEditInDialog, ReturnStaysInTheFieldEscapeRejects)
{
    EXPECT_TRUE(key(Qt::Key_Return, Qt::NoModifier, "\r"));
    EXPECT_EQ(returns, 1);
    // The field keeps Return for itself, so the dialog must not close on it; Escape below passes
    // through the field and ends the dialog.
    EXPECT_TRUE(codes.isEmpty());
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(codes, QList<int>({GDialog::Rejected}));
    EXPECT_TRUE(dialog->isHidden());
}

TEST_F(LineEditInDialog, UpAndDownLeaveLeftAndRightNever)
{
    type("a");
    // With the cursor after the only character, the first Right and the second Left have nowhere
    // to go; they still count as handled, or the focus could move away.
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_TRUE(below->hasFocus());
    EXPECT_TRUE(key(Qt::Key_Up));
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(LineEditInDialog, PointerSelectsThroughTheDialog)
{
    edit->setText("abcdef");
    press(1150 + 120, 1200); // inside 'b'
    move(1150 + 420, 1200);
    release(1150 + 420, 1200);
    // 120 units into the text is index 1 and 420 is index 4, so "bcd" is selected and Backspace
    // leaves "aef".
    EXPECT_EQ(edit->selectionStart(), 1);
    EXPECT_EQ(edit->selectionEnd(), 4);
    EXPECT_EQ(edit->cursorPosition(), 4);
    key(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "aef");

    press(1110, 1200); // in the left border
    release(1110, 1200);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_FALSE(edit->hasSelection());
}

TEST_F(LineEditInDialog, ScrollsWithTheCursorAndOnResize)
{
    type(QString(30, QChar('a')));
    // 30 characters take 3000 units and 1000 are visible, which leaves 2000 scrolled away at the
    // end; with 2000 visible it is 1000.
    EXPECT_EQ(edit->scrollOffset(), 2000);
    key(Qt::Key_Home);
    EXPECT_EQ(edit->scrollOffset(), 0);
    key(Qt::Key_End);
    edit->setGeometry(100, 100, 2100, 300); // 2000 visible now
    EXPECT_EQ(edit->scrollOffset(), 1000) << "a wider field shows no space right of the text";
}

// The order of the drawing, and what a no-echo field leaves out, are pixel tests of their own.
TEST_F(LineEditInDialog, HandsTheDialogAndTheFieldToTheStyleInEveryEchoMode)
{
    type("ab");
    dialog->draw();
    EXPECT_EQ(style->kindFor(dialog), GStyle::Dialog);
    EXPECT_EQ(style->kindFor(edit), GStyle::LineEdit);
    edit->setEchoMode(GLineEditModel::NoEcho);
    // kindFor returns the first match, so a call left from the earlier draw would hide a missing
    // one.
    style->calls.clear();
    dialog->draw();
    EXPECT_EQ(style->kindFor(edit), GStyle::LineEdit);
}

TEST(LineEditCaret, FadesToBlackAndBackEvery1600)
{
    const std::pair<qint64, float> table[] = {{0, 1.0f}, {400, 0.5f}, {800, 0.0f}, {1200, 0.5f},
                                              {1600, 1.0f}, {2000, 0.5f}};
    for (const auto &row : table)
        EXPECT_FLOAT_EQ(GLineEdit::caretGrey(row.first), row.second) << row.first;
}

}
