/*
 * Checks GLineEditModel on its own, without a widget or a screen: events go straight into the
 * model, and metrics with fixed widths let the expected positions be worked out by hand. The key
 * cases form a table of scripts, each with a start state, a series of keys and the wanted result;
 * one parameterised test plays them and counts the flags that keyPress returns. Separate tests
 * cover length limits, clamping, pointer selection, scrolling and the echo modes. Each test
 * declares its metrics before the model that points to them, so they are destroyed after it.
 */
#include "engine/ui/glineeditmodel.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Every drawable character is one glyph unit wide; '~' has no glyph. With a width factor of
// 100 each character covers 100 virtual units.
class FixedMetrics : public GLineEditModel::Metrics
{
public:
    float advance(QChar c) const { return hasGlyph(c) ? 1.0f : 0.0f; }
    float textWidth(const QChar *text, int length) const override
    {
        float w = 0;
        for (int i = 0; i < length; ++i)
            w += advance(text[i]);
        return w;
    }
    // Takes x in glyph units, not virtual ones, and finds the character whose span holds it: in
    // "abcdef" 1.2 gives 1, and exactly 1.0 also gives 1 because a boundary belongs to the
    // character on its right. Past the last character the result is the length. Empty text gives 0
    // even for a negative x, as that check comes first; otherwise a negative x gives -1. A
    // character without a glyph adds no width and so is never the one found.
    int indexAt(const QChar *text, int length, float x) const override
    {
        if (length <= 0)
            return 0;
        if (x < 0)
            return -1;
        float sum = 0;
        for (int i = 0; i < length; ++i) {
            sum += advance(text[i]);
            if (sum > x)
                return i;
        }
        return length;
    }
    // 0x7f counts as having a glyph here, so the script that expects it to be refused shows that
    // the model turns it away by itself.
    bool hasGlyph(QChar c) const override { return c.unicode() >= 0x20 && c != QChar('~'); }
    float widthFactor() const override { return fw; }
    int border() const override { return b; }
    int visibleWidth() const override { return v; }

    float fw = 100;
    int b = 0;
    int v = 1000;
};

// One key press of a script. typed() fills only the text and leaves the key code 0, while key()
// and shift() leave the text empty.
struct Key
{
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
    bool repeat = false;
};

Key typed(const QString &t) { return {0, Qt::NoModifier, t}; }
Key key(int k) { return {k, Qt::NoModifier, QString()}; }
Key shift(int k) { return {k, Qt::ShiftModifier, QString()}; }

struct Script
{
    const char *name;
    QString text;
    // The cursor is set after the text, since it is clamped to the text's length.
    int cursor;
    // -1 means no limit.
    int maxLength;
    std::vector<Key> keys;
    QString wantText;
    int wantCursor;
    // Start is where the selection began and end is where the cursor went, so start may be the
    // larger: Shift+Home from 3 wants 3 and 0.
    int wantSelStart; // -1 for no selection
    int wantSelEnd;
    // Counts key presses, not characters: one press that carries several characters adds one.
    int wantChanged;  // keys that reported a text change
    int wantReturns;
    int wantIgnored;
};

// googletest finds this overload by the type's namespace and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const Script &c, std::ostream *os) { *os << c.name; }

int run(GLineEditModel &m, const Key &k)
{
    QKeyEvent e(QEvent::KeyPress, k.key, k.modifiers, k.text, k.repeat);
    return m.keyPress(e);
}

class LineEditKeys : public testing::TestWithParam<Script>
{
};

TEST_P(LineEditKeys, GiveTextCursorSelectionAndSignals)
{
    const Script &s = GetParam();
    FixedMetrics metrics;
    GLineEditModel m(&metrics);
    // The limit is in place before the text, so the text is set under the same limit that the keys
    // then meet.
    m.setMaxLength(s.maxLength);
    m.setText(s.text);
    m.setCursorPosition(s.cursor);
    int changed = 0, returns = 0, ignored = 0;
    for (const Key &k : s.keys) {
        const int r = run(m, k);
        changed += (r & GLineEditModel::TextChanged) ? 1 : 0;
        returns += (r & GLineEditModel::ReturnPressed) ? 1 : 0;
        ignored += (r & GLineEditModel::Accepted) ? 0 : 1;
    }
    EXPECT_EQ(m.text(), s.wantText);
    EXPECT_EQ(m.cursorPosition(), s.wantCursor);
    EXPECT_EQ(m.selectionStart(), s.wantSelStart);
    // Without a selection the end has no agreed value, so wantSelEnd is then only a filler.
    if (s.wantSelStart != -1) {
        EXPECT_EQ(m.selectionEnd(), s.wantSelEnd);
    }
    EXPECT_EQ(changed, s.wantChanged);
    EXPECT_EQ(returns, s.wantReturns);
    EXPECT_EQ(ignored, s.wantIgnored);
}

// In a full field the new character goes in first and the cut follows: "x" at the start pushes out
// "9", while "x" at the end is itself cut off, so the text is unchanged but a change is still
// reported. A plain Left drops a selection only if the cursor can move; at 0 the selection stays.
// An auto-repeated Return is accepted without being reported, so three presses give two returns
// and none ignored. Of "b", escape, "c" only the two letters are stored, with one change reported.
const Script scripts[] = {
    {"TypeAtEnd", "", 0, -1, {typed("a"), typed("b")}, "ab", 2, -1, 0, 2, 0, 0},
    {"TypeInMiddle", "ac", 1, -1, {typed("b")}, "abc", 2, -1, 0, 1, 0, 0},
    {"FullFieldTypeAtStartDropsLast", "0123456789", 0, 10, {typed("x")}, "x012345678", 1, -1, 0, 1, 0, 0},
    {"FullFieldTypeAtEndStillSignals", "0123456789", 10, 10, {typed("x")}, "0123456789", 10, -1, 0, 1, 0, 0},
    {"BackspaceAtZeroConsumes", "ab", 0, -1, {key(Qt::Key_Backspace)}, "ab", 0, -1, 0, 0, 0, 0},
    {"Backspace", "abc", 2, -1, {key(Qt::Key_Backspace)}, "ac", 1, -1, 0, 1, 0, 0},
    {"DeleteAtCursor", "abc", 1, -1, {key(Qt::Key_Delete)}, "ac", 1, -1, 0, 1, 0, 0},
    {"DeleteAtEndConsumes", "abc", 3, -1, {key(Qt::Key_Delete)}, "abc", 3, -1, 0, 0, 0, 0},
    {"ShiftSelectThenBackspace", "abcd", 1, -1,
     {shift(Qt::Key_Right), shift(Qt::Key_Right), key(Qt::Key_Backspace)}, "ad", 1, -1, 0, 1, 0, 0},
    {"ShiftLeftSelectionThenDelete", "abcd", 3, -1,
     {shift(Qt::Key_Left), shift(Qt::Key_Left), key(Qt::Key_Delete)}, "ad", 1, -1, 0, 1, 0, 0},
    {"ShiftRightTwiceLeftTwiceClears", "abcd", 1, -1,
     {shift(Qt::Key_Right), shift(Qt::Key_Right), shift(Qt::Key_Left), shift(Qt::Key_Left)}, "abcd", 1, -1, 0, 0, 0, 0},
    {"ShiftSelectionStays", "abcd", 1, -1, {shift(Qt::Key_Right), shift(Qt::Key_Right)}, "abcd", 3, 1, 3, 0, 0, 0},
    {"PlainMoveDropsSelection", "abcd", 1, -1, {shift(Qt::Key_Right), key(Qt::Key_Left)}, "abcd", 1, -1, 0, 0, 0, 0},
    {"LeftAtZeroKeepsSelection", "abcd", 1, -1, {shift(Qt::Key_Left), key(Qt::Key_Left)}, "abcd", 0, 1, 0, 0, 0, 0},
    {"TypingReplacesSelection", "abcd", 0, -1, {shift(Qt::Key_End), typed("xy")}, "xy", 2, -1, 0, 1, 0, 0},
    {"ShiftHomeSelectsToStart", "abcd", 3, -1, {shift(Qt::Key_Home)}, "abcd", 0, 3, 0, 0, 0, 0},
    {"ShiftHomeFromAnchorZeroClears", "abcd", 0, -1, {shift(Qt::Key_End), shift(Qt::Key_Home)}, "abcd", 0, -1, 0, 0, 0, 0},
    {"HomeEnd", "abcd", 2, -1, {key(Qt::Key_Home), typed("x"), key(Qt::Key_End), typed("y")}, "xabcdy", 6, -1, 0, 2, 0, 0},
    {"ReturnOnceForRepeats", "a", 1, -1,
     {key(Qt::Key_Return), {Qt::Key_Return, Qt::NoModifier, "\r", true}, key(Qt::Key_Enter)}, "a", 1, -1, 0, 0, 2, 0},
    {"EscapeTabUpDownTravelOn", "a", 1, -1,
     {key(Qt::Key_Escape), key(Qt::Key_Tab), key(Qt::Key_Up), key(Qt::Key_Down), key(Qt::Key_F5)}, "a", 1, -1, 0, 0, 0, 5},
    {"LeftRightNeverLeaveAtEnds", "a", 0, -1, {key(Qt::Key_Left), key(Qt::Key_Right), key(Qt::Key_Right)}, "a", 1, -1, 0, 0, 0, 0},
    {"NoGlyphTravelsOn", "a", 1, -1, {typed("~")}, "a", 1, -1, 0, 0, 0, 1},
    {"ControlCharactersNeverStored", "a", 1, -1,
     {{Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01))}, typed(QString(QChar(0x7f))), typed(QString("b\x1b" "c"))},
     "abc", 3, -1, 0, 1, 0, 2},
};

// The script names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, LineEditKeys, testing::ValuesIn(scripts),
                         [](const testing::TestParamInfo<Script> &i) { return std::string(i.param.name); });

TEST(LineEditModel, SetTextAndMaxLengthCutWithoutSelection)
{
    FixedMetrics metrics;
    GLineEditModel m(&metrics);
    m.setText("abcdef");
    m.setCursorPosition(6);
    m.setMaxLength(3);
    EXPECT_EQ(m.text(), "abc");
    EXPECT_EQ(m.cursorPosition(), 3);
    m.setText("abcdef");
    EXPECT_EQ(m.text(), "abc");
}

TEST(LineEditModel, ALimitThatEmptiesTheSelectionDropsIt)
{
    FixedMetrics metrics;
    GLineEditModel m(&metrics);
    m.setText("abcdef");
    m.setCursorPosition(4);
    QKeyEvent shiftRight(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    // Two steps right from 4 select 4 to 6.
    m.keyPress(shiftRight);
    m.keyPress(shiftRight);
    ASSERT_TRUE(m.hasSelection());
    m.setMaxLength(3); // both ends of 4..6 become 3
    EXPECT_FALSE(m.hasSelection());
    EXPECT_EQ(m.cursorPosition(), 3);
}

TEST(LineEditModel, CursorIsClampedToTheText)
{
    FixedMetrics metrics;
    GLineEditModel m(&metrics);
    m.setText("abc");
    m.setCursorPosition(-4);
    EXPECT_EQ(m.cursorPosition(), 0);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    // Compared with Accepted alone: at position 0 Backspace is consumed but must not report a
    // change.
    EXPECT_EQ(m.keyPress(back), GLineEditModel::Accepted);
    EXPECT_EQ(m.text(), "abc");
    m.setCursorPosition(99);
    EXPECT_EQ(m.cursorPosition(), 3);
}

// Pointer x to the index the press, move and release use; border 50, so the text starts at 50.
TEST(LineEditModel, PointerSelection)
{
    FixedMetrics metrics;
    metrics.b = 50;
    GLineEditModel m(&metrics);
    m.setText("abcdef");

    m.mousePress(50 + 120, Qt::LeftButton); // inside 'b'
    // Press and release fall at 1.2 and 1.8 glyph units, both in character 1, so start and end
    // coincide.
    m.mouseRelease(50 + 180, Qt::LeftButton);
    EXPECT_EQ(m.cursorPosition(), 1);
    EXPECT_FALSE(m.hasSelection()) << "a click on one character leaves no selection";

    m.mousePress(50 + 120, Qt::LeftButton);
    m.mouseMove(50 + 420, Qt::LeftButton);
    m.mouseRelease(50 + 420, Qt::LeftButton);
    EXPECT_EQ(m.cursorPosition(), 4);
    EXPECT_EQ(m.selectionLow(), 1);
    EXPECT_EQ(m.selectionHigh(), 4);

    m.mouseMove(50 + 20, Qt::LeftButton | Qt::RightButton); // not the left button alone
    EXPECT_EQ(m.cursorPosition(), 4);

    m.mousePress(50 + 999, Qt::LeftButton); // past the end
    EXPECT_EQ(m.cursorPosition(), 6);

    // Were this button to count, the cursor would go to 0.
    m.mousePress(50 + 20, Qt::RightButton); // only the left button places the cursor
    EXPECT_EQ(m.cursorPosition(), 6);
}

TEST(LineEditModel, ScrollsToShowTheCursor)
{
    FixedMetrics metrics;
    metrics.v = 1000;
    GLineEditModel m(&metrics);
    m.setText(QString(30, QChar('a'))); // three times as wide as the field
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    m.keyPress(end);
    EXPECT_EQ(m.scrollOffset(), 2000) << "the end of the text meets the right inner edge";
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    m.keyPress(home);
    EXPECT_EQ(m.scrollOffset(), 0);

    m.keyPress(end);
    // Removing text near the end pulls the view back so no space shows right of the text.
    for (int i = 0; i < 5; ++i) {
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        m.keyPress(back);
    }
    // 25 characters are left, 2500 units wide; less the 1000 visible, that is 1500.
    EXPECT_EQ(m.scrollOffset(), 1500);
}

TEST(LineEditModel, PasswordUsesStarSteps)
{
    FixedMetrics metrics;
    GLineEditModel m(&metrics);
    m.setEchoMode(GLineEditModel::Password);
    m.setText("a~b"); // '~' has no glyph, yet shows as a star
    // Measured by its own characters "a~" would be 100 wide, as '~' has no width; two stars make
    // 200. The press at 250 then lands on the third star, index 2, where the plain text would
    // already have ended at 200.
    EXPECT_FLOAT_EQ(m.textWidthTo(2), 200);
    m.mousePress(250, Qt::LeftButton);
    EXPECT_EQ(m.cursorPosition(), 2);
}

TEST(LineEditModel, NoEchoEditsButNeverScrolls)
{
    FixedMetrics metrics;
    metrics.v = 100;
    GLineEditModel m(&metrics);
    m.setEchoMode(GLineEditModel::NoEcho);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        // Typing five characters into a field one character wide would scroll by 400 if they were
        // shown; here the edits are reported as usual and the offset stays 0.
        EXPECT_EQ(m.keyPress(e), GLineEditModel::Accepted | GLineEditModel::TextChanged);
    }
    EXPECT_EQ(m.text(), "aaaaa");
    EXPECT_EQ(m.scrollOffset(), 0);
}

TEST(LineEditModel, ZeroWidthFormatDoesNotDivideByZero)
{
    FixedMetrics metrics;
    metrics.fw = 0;
    GLineEditModel m(&metrics);
    m.setText("abc");
    // Turning 40 virtual units into glyph units would divide by the factor 0. Text without width
    // lies wholly to the left of the pointer, so the cursor goes to the end.
    m.mousePress(40, Qt::LeftButton);
    EXPECT_EQ(m.cursorPosition(), 3);
}

}
