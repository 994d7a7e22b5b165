/*
 * Checks buttons, frames and scroll bars, mostly by sending input and comparing what the widgets
 * report. For buttons, SignalLog joins the signals into one string, so a single comparison covers
 * which signals came, how often and in what order. Tables of cases drive the click and scroll bar
 * geometry tests, while the Buttons fixture holds the scenarios that need a dialog, a deletion or
 * several widgets. Pointer positions are screen coordinates, but a child's geometry is relative to
 * its parent.
 */
#include "tests/engine/ui/controls/widgettestsupport.h"

#include "engine/ui/gbutton.h"
#include "engine/ui/gdialog.h"
#include "engine/ui/glabel.h"
#include "engine/ui/gscrollbar.h"

#include <QPointer>

namespace {

// Records a button's signals as one string, in the order they came.
struct SignalLog
{
    // The lambdas keep a pointer to this log and have no context object, so destroying the log
    // does not disconnect them. The log must stay in place, uncopied, for as long as the button
    // may signal.
    explicit SignalLog(GButton *b)
    {
        QObject::connect(b, &GButton::pressed, [this] { add("pressed"); });
        QObject::connect(b, &GButton::released, [this] { add("released"); });
        QObject::connect(b, &GButton::toggled, [this](bool on) { add(on ? "toggled(1)" : "toggled(0)"); });
        QObject::connect(b, &GButton::clicked, [this] { add("clicked"); });
    }
    void add(const char *s) { log << s; }
    QString text() const { return log.join(' '); }
    QStringList log;
};

// One input action. The key steps do not use x and y, so the table gives them zeros.
struct Step
{
    char what; // p press, m move, r release, k Return, K Return repeated, e Enter, s Space
    int x, y;
};

// signalsWanted covers the whole run of steps, while downWanted and checkedWanted describe the
// button after the last step only.
struct ButtonCase
{
    const char *name;
    bool checkable;
    std::vector<Step> steps;
    const char *signalsWanted;
    bool downWanted;
    bool checkedWanted;
};

// Makes googletest show the case name in place of a dump of the struct's bytes.
void PrintTo(const ButtonCase &c, std::ostream *os) { *os << c.name; }

// The panel covers (1000, 1000)-(2999, 1999); the button (1100, 1100)-(1599, 1299).
class ButtonSignals : public WidgetTest, public testing::WithParamInterface<ButtonCase>
{
};

TEST_P(ButtonSignals, ComeInOrder)
{
    const ButtonCase &c = GetParam();
    GWidget *panel = new GWidget;
    panel->setGeometry(1000, 1000, 2000, 1000);
    GButton *button = new GButton("b", panel);
    button->setGeometry(100, 100, 500, 200);
    button->setCheckable(c.checkable);
    panel->show();
    // The key steps name no target and rely on the focus, so the test stops here if showing the
    // panel did not focus the button.
    ASSERT_TRUE(button->hasFocus());
    // Attached after setup, so that only signals caused by the steps are recorded.
    SignalLog log(button);
    for (const Step &s : c.steps) {
        switch (s.what) {
        case 'p': press(s.x, s.y); break;
        case 'm': move(s.x, s.y); break;
        case 'r': release(s.x, s.y); break;
        case 'k': key(Qt::Key_Return, Qt::NoModifier, "\r"); break;
        case 'K': key(Qt::Key_Return, Qt::NoModifier, "\r", true); break;
        case 'e': key(Qt::Key_Enter, Qt::KeypadModifier, "\r"); break;
        case 's': key(Qt::Key_Space, Qt::NoModifier, " "); break;
        }
    }
    EXPECT_EQ(log.text(), QString(c.signalsWanted));
    EXPECT_EQ(button->isDown(), c.downWanted);
    EXPECT_EQ(button->isChecked(), c.checkedWanted);
}

// While the button is held, its down state follows the pointer: x 1700 is outside and clears it,
// and (1599, 1299), the last pixel inside, sets it again. Only the release position decides the
// click, so dragging out and back still clicks. A checkable button toggles before it reports
// clicked, and Return or Enter clicks without pressed or released.
const ButtonCase buttonCases[] = {
    {"Click", false, {{'p', 1200, 1200}, {'r', 1210, 1210}}, "pressed released clicked", false, false},
    {"PressOnly", false, {{'p', 1200, 1200}}, "pressed", true, false},
    {"DragOutAndRelease", false, {{'p', 1200, 1200}, {'m', 1700, 1200}, {'r', 1700, 1200}}, "pressed released", false, false},
    {"DragOutClearsDown", false, {{'p', 1200, 1200}, {'m', 1700, 1200}}, "pressed", false, false},
    {"DragBackSetsDown", false, {{'p', 1200, 1200}, {'m', 1700, 1200}, {'m', 1599, 1299}}, "pressed", true, false},
    {"DragBackAndRelease", false, {{'p', 1200, 1200}, {'m', 1700, 1200}, {'r', 1150, 1150}}, "pressed released clicked", false, false},
    {"CheckableClick", true, {{'p', 1200, 1200}, {'r', 1200, 1200}}, "pressed released toggled(1) clicked", false, true},
    {"CheckableTwice", true, {{'p', 1200, 1200}, {'r', 1200, 1200}, {'p', 1200, 1200}, {'r', 1200, 1200}},
     "pressed released toggled(1) clicked pressed released toggled(0) clicked", false, false},
    {"HoverWithoutPressStaysUp", false, {{'m', 1200, 1200}}, "", false, false},
    {"PressOnPanelReleaseOnButton", false, {{'p', 2500, 1500}, {'r', 1200, 1200}}, "", false, false},
    {"Return", false, {{'k', 0, 0}}, "clicked", false, false},
    {"ReturnRepeatsDoNothing", false, {{'k', 0, 0}, {'K', 0, 0}, {'K', 0, 0}}, "clicked", false, false},
    {"EnterChecks", true, {{'e', 0, 0}}, "toggled(1) clicked", false, true},
    {"SpaceDoesNothing", true, {{'s', 0, 0}}, "", false, false},
};

// Uses the case names as test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonSignals, testing::ValuesIn(buttonCases),
                         [](const testing::TestParamInfo<ButtonCase> &i) { return std::string(i.param.name); });

class Buttons : public WidgetTest
{
protected:
    // An open modal dialog over (1000, 1000)-(2999, 1999) with a button at (1100, 1100)-(1599, 1299).
    GButton *buttonInOpenDialog()
    {
        // exec opens the dialog and returns without waiting for an answer, so the test can go on
        // to send input.
        dialog = new GDialog(0);
        dialog->setGeometry(1000, 1000, 2000, 1000);
        GButton *button = new GButton("b", dialog);
        button->setGeometry(100, 100, 500, 200);
        dialog->exec();
        return button;
    }
    // Kept so that a test can hide the dialog and open it again.
    GDialog *dialog = nullptr;
};

// A press outside a modal dialog is dropped; the release over one of its buttons is routed to
// the dialog, which hands it to the button. That is not a click.
TEST_F(Buttons, ReleaseWithoutPressIsNoClick)
{
    GButton *button = buttonInOpenDialog();
    SignalLog log(button);
    press(100, 100);
    release(1200, 1200);
    EXPECT_EQ(log.text(), QString());
    // A full click afterwards must still work, which shows that the stray release left nothing
    // behind in the button.
    press(1200, 1200);
    release(1200, 1200);
    EXPECT_EQ(log.text(), QString("pressed released clicked"));
}

// A dialog closed while its button is held takes the grab away; the release that the button
// gets later, with no press of its own, is still not a click.
TEST_F(Buttons, PressWhoseGrabWasTakenAwayIsForgotten)
{
    GButton *button = buttonInOpenDialog();
    SignalLog log(button);
    press(1200, 1200);
    dialog->hide();
    release(1200, 1200); // nobody's: the dialog is gone
    // The same dialog and button are opened again, so a press remembered from before the hide
    // would turn the next release into a click.
    dialog->exec();
    press(100, 100);     // outside the dialog: dropped
    release(1200, 1200);
    // Hiding the dialog gives no "released" either: the first press is the only signal in the
    // whole sequence.
    EXPECT_EQ(log.text(), QString("pressed"));
    EXPECT_FALSE(button->isDown());
}

// A receiver may delete the button from inside its signals (a screen closing itself).
TEST_F(Buttons, DeletedByItsOwnSignal)
{
    GWidget *panel = new GWidget;
    panel->setGeometry(0, 0, 4000, 3000);
    panel->show();
    // Each round makes a new button, since the one before was deleted. It is checkable so that one
    // click sends all three signals.
    for (const char *which : {"released", "toggled", "clicked"}) {
        QPointer<GButton> button = new GButton("b", panel);
        button->setGeometry(100, 100, 500, 200);
        button->setCheckable(true);
        // The log must connect before kill does: slots run in the order they were connected, so
        // the signal is written down before the button goes.
        SignalLog log(button);
        auto kill = [&] { delete button.data(); };
        if (QString(which) == "released")
            QObject::connect(button, &GButton::released, kill);
        else if (QString(which) == "toggled")
            QObject::connect(button, &GButton::toggled, kill);
        else
            QObject::connect(button, &GButton::clicked, kill);
        press(200, 200);
        release(200, 200);
        // QPointer turns null when its object is deleted, so this proves that the chosen signal
        // really was sent.
        EXPECT_TRUE(button.isNull()) << which;
        // The last entry must be the deleting signal, with nothing after it. Only the toggled name
        // needs changing, because the log writes it with its state.
        EXPECT_EQ(log.log.last(), QString(which).replace("toggled", "toggled(1)"));
    }
}

TEST_F(Buttons, SetCheckedAndCheckable)
{
    GButton plain("p");
    SignalLog plainLog(&plain);
    // The button is not checkable yet, so the call changes nothing and sends nothing.
    plain.setChecked(true);
    EXPECT_FALSE(plain.isChecked()) << "not checkable: ignored";
    EXPECT_EQ(plainLog.text(), QString());

    GButton b("b");
    SignalLog log(&b);
    b.setCheckable(true);
    b.setChecked(true);
    b.setChecked(true);
    EXPECT_EQ(log.text(), QString("toggled(1) toggled(1)")) << "emitted again when already checked";
    // Taking away checkability also unchecks the button, but silently, so receivers of toggled do
    // not hear of it.
    b.setCheckable(false);
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(log.text(), QString("toggled(1) toggled(1)")) << "no signal when unchecked by setCheckable";

    GToggleButton t("t");
    EXPECT_TRUE(t.isCheckable());
    // A toggle button stays checkable whatever it is told here.
    t.setCheckable(false);
    EXPECT_TRUE(t.isCheckable());
}

TEST_F(Buttons, LabelLetsClicksThrough)
{
    GWidget *panel = new GWidget;
    panel->setGeometry(0, 0, 4000, 3000);
    GButton *button = new GButton("b", panel);
    button->setGeometry(100, 100, 500, 200);
    GLabel *label = new GLabel("over", panel);
    // The label is made after the button and covers it entirely, so the click at (200, 200) has to
    // pass through the label.
    label->setGeometry(0, 0, 1000, 1000);
    panel->show();
    SignalLog log(button);
    press(200, 200);
    release(200, 200);
    EXPECT_EQ(log.text(), QString("pressed released clicked"));
}

TEST_F(Buttons, HandTheirKindToTheStyle)
{
    GWidget *panel = new GWidget;
    panel->setGeometry(0, 0, 4000, 3000);
    GButton *button = new GButton("b", panel);
    GToggleButton *check = new GToggleButton("t", panel);
    GLabel *label = new GLabel("l", panel);
    GScrollBar *bar = new GScrollBar(panel);
    panel->show();
    // Drawn before the style is asked which kind it has for each widget.
    panel->draw();
    EXPECT_EQ(style->kindFor(label), GStyle::Label);
    EXPECT_EQ(style->kindFor(button), GStyle::Button);
    EXPECT_EQ(style->kindFor(check), GStyle::CheckButton);
    EXPECT_EQ(style->kindFor(bar), GStyle::ScrollBarPart);
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(button->focusPolicy(), int(Qt::StrongFocus));
    EXPECT_EQ(label->focusPolicy(), int(Qt::NoFocus));
    EXPECT_EQ(button->framed, 1);
}

TEST(Frames, TakeTheDefaultBorderWidthWhenMade)
{
    GScreen screen(GScreen::WithoutView);
    const int before = GFrame::defaultBorderWidth();
    GFrame::setDefaultBorderWidth(100);
    GFrame later;
    // The default is shared by all frames, so it is put back for later tests. Doing so before the
    // checks also shows that a frame keeps the width it was made with: later still has 100.
    GFrame::setDefaultBorderWidth(before);
    EXPECT_EQ(later.borderWidth, 100);
    EXPECT_EQ(later.framed, 0);
}

// length and extent are measured along the bar. The parts run from 1, the start arrow, through 2,
// the track before the thumb, 3, the thumb, and 4, the track after it, to 5, the end arrow.
struct BarCase
{
    const char *name;
    int length, extent, minimum, maximum, pageStep, value, orientation;
    int part;
    QRect want;
};

void PrintTo(const BarCase &c, std::ostream *os) { *os << c.name; }

class ScrollBarParts : public testing::TestWithParam<BarCase>
{
};

TEST_P(ScrollBarParts, LieAlongTheBar)
{
    const BarCase &c = GetParam();
    GScreen screen(GScreen::WithoutView);
    GScrollBar bar;
    bar.setGeometry(c.orientation == Qt::Horizontal ? QRect(0, 0, c.length, 50) : QRect(0, 0, 50, c.length));
    // The fields are written directly, without setValue, so a case can hold a value outside its
    // range, such as 0 with a minimum of 5.
    bar.buttonExtent = c.extent;
    bar.minimum = c.minimum;
    bar.maximum = c.maximum;
    bar.pageStep = c.pageStep;
    bar.value = c.value;
    bar.orientation = c.orientation;
    EXPECT_EQ(bar.subControlRect(c.part), c.want);
}

// With length 1000 and arrows of 100, the track is 800 long. A page of 100 in a range of 400 makes
// the thumb a quarter of that, 200, and value 100 starts it 200 past the arrow, at 300. An empty
// range, or a page larger than the range, makes the thumb fill the track. A vertical bar gives the
// same rectangle, with the position along the bar still in x. An unknown part gives a null
// rectangle.
const BarCase barCases[] = {
    {"StartArrow", 1000, 100, 0, 400, 100, 100, Qt::Horizontal, 1, QRect(0, 0, 100, 50)},
    {"TrackBefore", 1000, 100, 0, 400, 100, 100, Qt::Horizontal, 2, QRect(QPoint(100, 0), QPoint(299, 49))},
    {"Thumb", 1000, 100, 0, 400, 100, 100, Qt::Horizontal, 3, QRect(300, 0, 200, 50)},
    {"TrackAfter", 1000, 100, 0, 400, 100, 100, Qt::Horizontal, 4, QRect(500, 0, 400, 50)},
    {"EndArrow", 1000, 100, 0, 400, 100, 100, Qt::Horizontal, 5, QRect(900, 0, 100, 50)},
    {"VerticalUsesHeight", 1000, 100, 0, 400, 100, 100, Qt::Vertical, 3, QRect(300, 0, 200, 50)},
    {"EmptyRangeThumbFillsTrack", 1000, 100, 5, 5, 1, 5, Qt::Horizontal, 3, QRect(100, 0, 800, 50)},
    {"EmptyRangeNoTrackBefore", 1000, 100, 5, 5, 1, 0, Qt::Horizontal, 2, QRect(100, 0, 0, 50)},
    {"PageBeyondRange", 1000, 100, 0, 50, 100, 0, Qt::Horizontal, 3, QRect(100, 0, 800, 50)},
    {"OtherPart", 1000, 100, 0, 400, 100, 100, Qt::Horizontal, 6, QRect()},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarParts, testing::ValuesIn(barCases),
                         [](const testing::TestParamInfo<BarCase> &i) { return std::string(i.param.name); });

// The scroll bar's value stays in its range and is told only when it moves, as the slider's.
TEST(ScrollBarValue, StaysInTheRangeAndIsToldOnlyWhenItMoves)
{
    // told is the number of valueChanged signals expected. In the backwards case 15 is raised to
    // the minimum 20, and the maximum 10 does not pull it down again.
    struct { const char *name; int minimum, maximum, value, set, want, told; } cases[] = {
        {"inside", 0, 99, 10, 40, 40, 1},
        {"the same", 0, 99, 40, 40, 40, 0},
        {"below", 5, 99, 40, -3, 5, 1},
        {"above", 0, 99, 40, 500, 99, 1},
        {"above at the end already", 0, 99, 99, 500, 99, 0},
        {"a range given backwards counts as its minimum", 20, 10, 0, 15, 20, 1},
    };
    GScreen screen(GScreen::WithoutView);
    for (const auto &c : cases) {
        GScrollBar bar;
        bar.minimum = c.minimum;
        bar.maximum = c.maximum;
        bar.value = c.value;
        QList<int> told;
        QObject::connect(&bar, &GScrollBar::valueChanged, [&told](int v) { told.append(v); });
        bar.setValue(c.set);
        EXPECT_EQ(bar.value, c.want) << c.name;
        // Must stop the test on a mismatch, because first() below needs a list that is not empty.
        ASSERT_EQ(told.size(), c.told) << c.name;
        if (c.told) {
            EXPECT_EQ(told.first(), c.want) << c.name;
        }
    }
}

}
