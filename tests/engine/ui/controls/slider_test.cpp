/*
 * Checks how a slider turns pointer positions and held arrow keys into values. Pointer cases press
 * at given positions and count the valueChanged signals; key cases play steps of pressing,
 * releasing and waiting, and compare the value after each step. Time passes only when a test
 * advances the fixture's clock, which also runs the widgets' timers, so the distance moved is
 * exact. The last tests cover keys the slider passes on and the ways a held key is cut short.
 */
#include "tests/engine/ui/controls/widgettestsupport.h"

#include "engine/ui/gslider.h"

#include <functional>

namespace {

// One slider setup with the presses made on it, the value wanted at the end and the number of
// valueChanged signals wanted over all presses.
struct PointerCase
{
    const char *name;
    int minimum, maximum, value, width, margin;
    std::vector<int> presses; // x of successive presses
    int want;
    int emitted;
};

void PrintTo(const PointerCase &c, std::ostream *os) { *os << c.name; }

// WidgetTest is a plain fixture, so the parameter comes in through WithParamInterface;
// SliderKeyTable below does the same.
class SliderPointer : public WidgetTest, public testing::WithParamInterface<PointerCase>
{
};

// The slider is the only child of a panel at the origin, so screen x is slider x.
TEST_P(SliderPointer, SetsTheValue)
{
    const PointerCase &c = GetParam();
    GWidget *panel = new GWidget;
    panel->setGeometry(0, 0, 4000, 3000);
    GSlider *slider = new GSlider(c.minimum, c.maximum, c.value, true, panel);
    slider->setGeometry(0, 1000, c.width, 300);
    slider->margin = c.margin;
    panel->show();
    int emitted = 0;
    QObject::connect(slider, &GSlider::valueChanged, [&](int v) {
        ++emitted;
        // The slider must have stored the new value before it emits, so that a receiver reading
        // the slider sees the value it was sent.
        EXPECT_EQ(v, slider->value);
    });
    for (int x : c.presses) {
        press(x, 1100);
        release(x, 1100);
    }
    EXPECT_EQ(slider->value, c.want);
    EXPECT_EQ(emitted, c.emitted);
}

// The margins are taken off both ends, and the rest of the width maps to the range: 600 on a width
// of 1200 is 500 of 1000 units, half of 100 to 200, so 150. For rounding, 67 of 400 units over a
// range of 3 is 0.5025, which gives 1. With an empty range, or a width of 150 under two margins of
// 100, there is nothing to map to, and the value stays even if it lies outside the range.
const PointerCase pointerCases[] = {
    {"AtLeftMargin", 0, 1000, 300, 2000, 100, {100}, 0, 1},
    {"LeftOfMargin", 0, 1000, 300, 2000, 100, {20}, 0, 1},
    {"AtRightMargin", 0, 1000, 300, 2000, 100, {1900}, 1000, 1},
    {"RightOfMargin", 0, 1000, 300, 2000, 100, {1990}, 1000, 1},
    {"Middle", 0, 1000, 300, 2000, 100, {1000}, 500, 1},
    {"RoundsHalfUp", 0, 3, 0, 400, 0, {67}, 1, 1},
    {"SameValueEmitsNothing", 0, 1000, 500, 2000, 100, {1000}, 500, 0},
    {"EmptyRangeIgnoresPointer", 7, 7, 7, 2000, 100, {100, 1900}, 7, 0},
    {"EmptyRangeLeavesAValueOutsideIt", 7, 7, 9, 2000, 100, {100, 1900}, 9, 0},
    {"NarrowerThanMarginsIgnoresPointer", 0, 1000, 300, 150, 100, {0, 75, 149}, 300, 0},
    {"OffsetRange", 100, 200, 100, 1200, 100, {600}, 150, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, SliderPointer, testing::ValuesIn(pointerCases),
                         [](const testing::TestParamInfo<PointerCase> &i) { return std::string(i.param.name); });

class SliderKeys : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        panel = new GWidget;
        panel->setGeometry(0, 0, 4000, 3000);
        slider = new GSlider(0, 1000, 500, true, panel);
        slider->setGeometry(0, 1000, 2000, 300);
        panel->show();
        ASSERT_TRUE(slider->hasFocus());
    }
    // Holds for ms milliseconds, in ticks of step.
    void hold(int ms, int step = 10)
    {
        // Each tick moves the clock and then runs the timers once. A time that is not a multiple
        // of step is rounded up to whole ticks.
        for (int t = 0; t < ms; t += step)
            advance(step);
    }
    GWidget *panel = nullptr;
    GSlider *slider = nullptr;
};

// For a press or release ms is unused and 0. Both w and s let ms pass, w in ticks of 10 and s in a
// single one.
struct KeyStep
{
    char what; // L/R press Left/Right, l/r release, w wait (ms in arg)
    int ms;
    int want; // value after the step
};

struct KeyCase
{
    const char *name;
    std::vector<KeyStep> steps;
    bool repeatingAtEnd;
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class SliderKeyTable : public SliderKeys, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(SliderKeyTable, MoveByHeldTime)
{
    for (const KeyStep &s : GetParam().steps) {
        switch (s.what) {
        case 'L': EXPECT_TRUE(key(Qt::Key_Left)); break;
        case 'R': EXPECT_TRUE(key(Qt::Key_Right)); break;
        case 'l': EXPECT_TRUE(keyUp(Qt::Key_Left)); break;
        case 'r': EXPECT_TRUE(keyUp(Qt::Key_Right)); break;
        case 'w': hold(s.ms); break;
        case 's': advance(s.ms); break; // one long stall between two ticks
        }
        EXPECT_EQ(slider->value, s.want) << "after step " << s.what << s.ms;
    }
    // Reaching an end of the range does not stop the repeat; only letting go does, so the case
    // that ends at the minimum with Left still down wants true.
    EXPECT_EQ(slider->isRepeating(), GetParam().repeatingAtEnd);
}

// A press alone moves nothing; a held key then moves the value by 1 per millisecond, so 100 ms
// take 500 to 600. One tick moves at most 20, however late it comes: a stall of 300 ms gives 520.
// Left and Right held together cancel out, and releasing Right lets Left go on, 50 ms taking 500
// to 450. A second press of a held key must not double the speed: 30 ms give 530, not 560.
const KeyCase keyCases[] = {
    {"RightOneSecondClamps", {{'R', 0, 500}, {'w', 1000, 1000}, {'r', 0, 1000}}, false},
    {"RightHundredMs", {{'R', 0, 500}, {'w', 100, 600}, {'r', 0, 600}, {'w', 100, 600}}, false},
    {"LeftClampsAtMinimum", {{'L', 0, 500}, {'w', 600, 0}}, true},
    {"StallMovesTwentyOnly", {{'R', 0, 500}, {'s', 300, 520}}, true},
    {"BothHeldStandStill", {{'L', 0, 500}, {'R', 0, 500}, {'w', 100, 500}, {'r', 0, 500}, {'w', 50, 450},
                            {'l', 0, 450}, {'w', 50, 450}}, false},
    {"RepeatedPressesKeepOneTimer", {{'R', 0, 500}, {'R', 0, 500}, {'w', 30, 530}, {'r', 0, 530}}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SliderKeyTable, testing::ValuesIn(keyCases),
                         [](const testing::TestParamInfo<KeyCase> &i) { return std::string(i.param.name); });

TEST_F(SliderKeys, UpAndDownTravelOn)
{
    GSlider *other = new GSlider(0, 10, 0, false, panel);
    slider->linkDown(other);
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_TRUE(other->hasFocus());
    // Down is left to the focus links and must not change the value on its way.
    EXPECT_EQ(slider->value, 500);
}

// The release of a held key goes elsewhere once the slider loses the focus, is hidden or is
// disabled; the repeat must stop there and then, and nothing counts as held afterwards.
TEST_F(SliderKeys, HeldKeyStopsWhenTheSliderIsLeft)
{
    GSlider *other = new GSlider(0, 10, 0, false, panel);
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"focus elsewhere", [&] { other->setFocus(); }},
        {"hidden", [&] { slider->hide(); }},
        {"disabled", [&] { slider->setEnabled(false); }},
    };
    for (const auto &way : ways) {
        slider->value = 500;
        // No release is ever sent in this loop, so each round also shows that the round before
        // left nothing held.
        key(Qt::Key_Right);
        hold(50);
        way.second();
        hold(100);
        EXPECT_EQ(slider->value, 550) << way.first;
        EXPECT_FALSE(slider->isRepeating()) << way.first;

        // Undoes whichever way was used; the focus comes last, when the slider is enabled and
        // visible again.
        slider->setEnabled(true);
        slider->show();
        slider->setFocus();
        hold(100);
        EXPECT_EQ(slider->value, 550) << way.first << ": nothing is held any more";
    }
}

}
