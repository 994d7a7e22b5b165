/*
 * Checks how dialogs open, take input, answer and go away, and how message boxes are laid out on
 * top of that. An answer is an int code, caught either by a Receiver slot named when the dialog is
 * made or by a lambda on the ret signal. The layout and button count tests call static functions
 * and need no screen; the others use the Dialogs fixture and send keys and clicks to an open
 * dialog. exec returns at once, so each test opens a dialog, acts on it and then reads the codes.
 */
#include "tests/engine/ui/controls/widgettestsupport.h"

#include "engine/ui/gbutton.h"
#include "engine/ui/gdialog.h"
#include "engine/graphics/gfont.h"
#include "engine/ui/glabel.h"
#include "engine/ui/gmessagebox.h"
#include "engine/graphics/gtextformat.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

// Needs Q_OBJECT because SLOT() finds the slot by its name at run time. As the class lives in a
// .cpp file, its moc output is included at the end.
class Receiver : public QObject
{
    Q_OBJECT
public slots:
    void answer(int code) { codes << code; }

public:
    QList<int> codes;
};

class Dialogs : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The base class must set up first. The button texts are set for each test, so no test
        // relies on another having done it.
        WidgetTest::SetUp();
        setMessageBoxButtonTexts();
    }
};

TEST_F(Dialogs, AreModalStayOnTopAndFramed)
{
    GDialog d(GWidget::DeleteOnClose);
    // Only DeleteOnClose was passed in; the dialog adds the rest, and Hidden is there because it
    // has not been shown yet. Flags above the low 16 bits are not compared.
    EXPECT_EQ(d.flags() & 0xffff, unsigned(GWidget::DeleteOnClose | GWidget::StayOnTop | GWidget::Modal | GWidget::Hidden));
    EXPECT_EQ(d.framed, 1);
    EXPECT_EQ(d.escapeDisabled, 0);
}

TEST_F(Dialogs, ReportCodesToTheReceiver)
{
    Receiver r;
    // Made without DeleteOnClose, so the same dialog can be opened four times. accept answers 0,
    // reject 1, done its own argument, and Escape the same 1 as reject.
    GDialog *d = new GDialog(0, &r, SLOT(answer(int)));
    d->exec();
    EXPECT_TRUE(d->isVisible());
    d->accept();
    EXPECT_TRUE(d->isHidden());
    d->exec();
    d->reject();
    d->exec();
    d->done(7);
    d->exec();
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(r.codes, QList<int>({0, 1, 7, 1}));
}

TEST_F(Dialogs, EscapeDisabledTravelsOn)
{
    Receiver r;
    GDialog *d = new GDialog(0, &r, SLOT(answer(int)));
    d->escapeDisabled = 1;
    // Holds the focus, so that Escape starts at a child and has to travel up through the dialog.
    GButton *b = new GButton("b", d);
    d->exec();
    ASSERT_TRUE(b->hasFocus());
    EXPECT_FALSE(key(Qt::Key_Escape)) << "left for the key bindings";
    EXPECT_TRUE(r.codes.isEmpty());
    EXPECT_TRUE(d->isVisible());
}

class StubbornDialog : public GDialog
{
public:
    StubbornDialog() : GDialog(0) {}

protected:
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

TEST_F(Dialogs, RefusedCloseStillAnswers)
{
    StubbornDialog *d = new StubbornDialog;
    QList<int> codes;
    QObject::connect(d, &GDialog::ret, [&](int c) { codes << c; });
    d->exec();
    // The answer does not depend on the close succeeding: ret carries 5 although the dialog stays
    // on the screen.
    d->done(5);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(codes, QList<int>({5}));
}

// A dialog made for later sits hidden at the top of the stack; it must not take the mouse
// from the open one beneath it.
TEST_F(Dialogs, LaterHiddenDialogKeepsTheOpenOneModal)
{
    GWidget *screenBack = new GWidget;
    screenBack->setGeometry(0, 0, 4000, 3000);
    GButton *behind = new GButton("behind", screenBack);
    behind->setGeometry(0, 0, 500, 500);
    screenBack->show();

    GDialog *open = new GDialog(0);
    open->setGeometry(1000, 1000, 2000, 1000);
    GButton *inside = new GButton("in", open);
    inside->setGeometry(100, 100, 500, 200);
    open->exec();
    GDialog *later = new GDialog(0);
    later->setGeometry(0, 0, 4000, 3000);
    // The test means something only if the hidden dialog really lies above the open one, so this
    // is checked first.
    ASSERT_EQ(screen->topLevels.last(), later);

    EXPECT_EQ(screen->mouseTarget(), open);
    int behindClicks = 0, insideClicks = 0;
    QObject::connect(behind, &GButton::clicked, [&] { ++behindClicks; });
    QObject::connect(inside, &GButton::clicked, [&] { ++insideClicks; });
    // (100, 100) lies on the button behind and outside the open dialog, so the click must be lost.
    // (1200, 1200) is within the inner button, which starts at (1100, 1100).
    press(100, 100);
    release(100, 100);
    press(1200, 1200);
    release(1200, 1200);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(insideClicks, 1);
}

struct LayoutCase
{
    const char *name;
    float textWidth;
    int buttons;
    QRect box;
    std::vector<int> buttonLefts; // all at y 300, 540 x 240
};

void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }

class MessageBoxLayout : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(MessageBoxLayout, CentresBoxAndButtons)
{
    const LayoutCase &c = GetParam();
    const GMessageBox::Layout l = GMessageBox::layout(c.textWidth, c.buttons);
    EXPECT_EQ(l.box, c.box);
    // The label keeps 100 free on the left and right and is 160 high, whatever the text or the
    // number of buttons.
    EXPECT_EQ(l.label, QRect(QPoint(100, 100), QPoint(c.box.width() - 101, 259)));
    // Stops here on a mismatch, as the loop below indexes both lists.
    ASSERT_EQ(l.buttons.size(), int(c.buttonLefts.size()));
    for (int k = 0; k < l.buttons.size(); ++k)
        EXPECT_EQ(l.buttons[k], QRect(c.buttonLefts[k], 300, 540, 240)) << k;
}

// The box is centred on (2000, 1500) and is as wide as the larger of text + 200 and buttons * 620
// + 220: one button gives 840, three give 2080. Buttons are 540 wide and start 620 apart, so three
// take 1780, and in a box of 3200 the first starts at (3200 - 1780) / 2 = 710. Fractions are
// dropped: 1000.7 counts as 1000, and a width of 1201 still puts its button at 330.
const LayoutCase layoutCases[] = {
    {"ShortTextOneButton", 300, 1, QRect(QPoint(1580, 1190), QPoint(2419, 1809)), {150}},
    {"ShortTextThreeButtons", 0, 3, QRect(2000 - 1040, 1190, 2080, 620), {150, 770, 1390}},
    {"WideTextThreeButtons", 3000, 3, QRect(400, 1190, 3200, 620), {710, 1330, 1950}},
    {"WideTextTruncates", 1000.7f, 1, QRect(2000 - 600, 1190, 1200, 620), {330}},
    {"OddWidth", 1001, 1, QRect(2000 - 600, 1190, 1201, 620), {330}},
    {"NoButtons", 0, 0, QRect(2000 - 110, 1190, 220, 620), {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxLayout, testing::ValuesIn(layoutCases),
                         [](const testing::TestParamInfo<LayoutCase> &i) { return std::string(i.param.name); });

TEST(MessageBoxButtons, CountStopsAtTheFirstZero)
{
    // A code after a gap is not counted: in 3, 0, 4 the 4 gets no button.
    EXPECT_EQ(GMessageBox::buttonCount(3, 0, 4), 1);
    EXPECT_EQ(GMessageBox::buttonCount(0, 1, 2), 0);
    EXPECT_EQ(GMessageBox::buttonCount(1, 2, 0), 2);
    EXPECT_EQ(GMessageBox::buttonCount(1, 2, 4), 3);
    setMessageBoxButtonTexts();
    EXPECT_EQ(messageBoxButtonText(1), "yes");
    EXPECT_EQ(messageBoxButtonText(2), "no");
    EXPECT_EQ(messageBoxButtonText(3), "ok");
    EXPECT_EQ(messageBoxButtonText(4), "cancel");
    EXPECT_EQ(messageBoxButtonText(0), "");
    EXPECT_EQ(messageBoxButtonText(9), "");
}

TEST_F(Dialogs, MessageBoxOkAnswersAndDeletesItself)
{
    Receiver r;
    QPointer<GMessageBox> box = GMessageBox::showMessage("hi", &r, SLOT(answer(int)), 3, 0, 0);
    EXPECT_EQ(box->geometry(), QRect(QPoint(1580, 1190), QPoint(2419, 1809)));
    ASSERT_NE(box->button(0), nullptr);
    EXPECT_EQ(box->button(1), nullptr);
    EXPECT_EQ(box->button(0)->geometry(), QRect(QPoint(150, 300), QPoint(689, 539)));
    EXPECT_EQ(box->button(0)->text(), "ok");
    EXPECT_EQ(box->label()->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_TRUE(box->button(0)->hasFocus());
    EXPECT_TRUE(key(Qt::Key_Right)) << "a single button is linked to itself";
    EXPECT_TRUE(box->button(0)->hasFocus());
    EXPECT_TRUE(key(Qt::Key_Return, Qt::NoModifier, "\r"));
    // The answer is the code given to showMessage, 3, and not the button's index.
    EXPECT_EQ(r.codes, QList<int>({3}));
    EXPECT_TRUE(box->isHidden());
    // Deletion is deferred: the answered box is only hidden until this call, which is why it could
    // still be read above.
    flushDeletes();
    EXPECT_TRUE(box.isNull());
}

TEST_F(Dialogs, MessageBoxButtonsCycleAndAnswer)
{
    GFont font;
    font.addGlyph(QChar('w'), 1.0f, 0, 0, 0, 0);
    // Set before the box is made, because its width comes from the text. With this font and format
    // 30 letters measure 3000, which gives the 3200 wide box.
    screen->defaultFont = font;
    screen->defaultFormat = GTextFormat(100, 80, 0);
    Receiver r;
    GMessageBox *box = GMessageBox::showMessage(QString(30, QChar('w')), &r, SLOT(answer(int)), 1, 2, 4);
    EXPECT_EQ(box->geometry(), QRect(400, 1190, 3200, 620));
    EXPECT_EQ(box->button(0)->text(), "yes");
    EXPECT_EQ(box->button(1)->text(), "no");
    EXPECT_EQ(box->button(2)->text(), "cancel");
    EXPECT_EQ(box->button(2)->geometry().x(), 2 * 620 + (3200 - 1780) / 2);

    // Each key starts from where the last one left the focus: 0, then 2, 0, 1 and 2.
    key(Qt::Key_Left);
    EXPECT_TRUE(box->button(2)->hasFocus()) << "Left from the first wraps to the last";
    key(Qt::Key_Right);
    EXPECT_TRUE(box->button(0)->hasFocus()) << "Right from cancel returns to yes";
    key(Qt::Key_Down);
    EXPECT_TRUE(box->button(1)->hasFocus());
    key(Qt::Key_Tab);
    EXPECT_TRUE(box->button(2)->hasFocus());

    // Click "no" with the pointer: screen x of its centre.
    const QPoint noCentre = box->geometry().topLeft() + box->button(1)->geometry().center();
    press(noCentre.x(), noCentre.y());
    release(noCentre.x(), noCentre.y());
    // The answer is the code 2 of the middle button, whose index is 1.
    EXPECT_EQ(r.codes, QList<int>({2}));
}

// Notes the focus events an object receives.
class FocusLog : public QObject
{
public:
    QStringList events;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            events << "in";
        else if (e->type() == QEvent::FocusOut)
            events << "out";
        // Returning false lets the event go on to the button, so watching does not change the
        // focus.
        return false;
    }
};

// Showing focuses the first button, and exec then focuses the box once more, which the
// button sees as a FocusOut and a FocusIn again; so does an exec on an open box.
TEST_F(Dialogs, ExecFocusesTheRememberedChildAfterShowing)
{
    GMessageBox *box = new GMessageBox("x", nullptr, nullptr);
    box->setButtons(3, 0, 0);
    FocusLog focus;
    // Installed after setButtons, which makes the button, and before exec, so that the first
    // FocusIn is seen.
    box->button(0)->installEventFilter(&focus);
    box->exec();
    EXPECT_EQ(focus.events, (QStringList{"in", "out", "in"}));
    focus.events.clear();
    box->exec();
    EXPECT_EQ(focus.events, (QStringList{"out", "in", "out", "in"}));
    EXPECT_TRUE(box->button(0)->hasFocus());
}

TEST_F(Dialogs, MessageBoxEscapeAnswersOne)
{
    Receiver r;
    GMessageBox *box = GMessageBox::showMessage("x", &r, SLOT(answer(int)), 0, 0, 0);
    EXPECT_EQ(box->geometry().width(), 220);
    EXPECT_EQ(box->button(0), nullptr);
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(r.codes, QList<int>({1}));

    // The focused button has code 2, so the 1 that Escape gives comes from the rejection and not
    // from that button.
    GMessageBox *second = GMessageBox::showMessage("x", &r, SLOT(answer(int)), 2, 1, 0);
    ASSERT_TRUE(second->button(0)->hasFocus());
    EXPECT_TRUE(key(Qt::Key_Escape)) << "through the button's ancestors";
    EXPECT_EQ(r.codes, QList<int>({1, 1}));
}

}

#include "dialog_test.moc"
