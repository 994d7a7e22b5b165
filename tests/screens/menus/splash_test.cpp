/*
 * Runs the splash sequence on the test's own clock and checks its phases, its fades and what a key
 * or a click shortens. Everything goes through pass(), which moves the clock before it fires the
 * timer; runUntil() and runToEnd() repeat it, and `now` carries over between calls as the time
 * since the start. Left alone, the fade-in lasts to 2000 ms, the hold to 3800, the fade-out to
 * 4300 and the dark gap to 4500.
 */
#include "tests/screens/menus/menutestsupport.h"

#include "screens/splashwidget.h"
#include "tests/support/timerpass.h"

#include <QCoreApplication>

namespace {

class SplashTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        splash = new SplashWidget;
    }

    // Moves the clock on by `ms` and lets the splash's timer see it once.
    void pass(qint64 ms)
    {
        now += ms;
        QCoreApplication::processEvents();
        fireTimers(splash);
    }
    // Runs in 10 ms passes until `until` (or the end); `atEach` sees every pass.
    template <typename F>
    void runUntil(qint64 until, F atEach)
    {
        while (splash->isRunning() && now < until) {
            pass(10);
            atEach();
        }
    }
    // The time from the start at which the sequence ends.
    qint64 runToEnd()
    {
        // The limit lies far past the 4500 ms of a full run, so a sequence that never ended would
        // fail the caller's check instead of looping forever.
        runUntil(100000, [] {});
        return now;
    }

    SplashWidget *splash = nullptr;
};

TEST_F(SplashTest, CoversTheScreenHasTheFocusAndRunsItsPhasesIn4500MsWithoutInput)
{
    EXPECT_EQ(splash->geometry(), QRect(0, 0, 4000, 3000));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(screen->focusWidget, splash);
    EXPECT_EQ(splashImages.size(), 1);

    QList<std::pair<qint64, int>> changes;
    int phase = splash->phase();
    runUntil(100000, [&] {
        if (splash->isRunning() && splash->phase() != phase) {
            phase = splash->phase();
            changes.append({now, phase});
        }
    });
    const QList<std::pair<qint64, int>> expected = {
        {2000, SplashWidget::Hold}, {3800, SplashWidget::FadeOut}, {4300, SplashWidget::DarkGap}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(now, 4500);
    EXPECT_FALSE(splash->isRunning());
    EXPECT_TRUE(splash->isHidden());
    EXPECT_TRUE(splashImages.isEmpty()) << "the logo is freed";
}

TEST_F(SplashTest, TheLogoFadesInAfterASecondOfDarkHoldsAndFadesOut)
{
    struct Sample { qint64 at; float alpha; };
    const Sample samples[] = {{10, 0.0f},   {990, 0.0f},  {1500, 0.5f}, {1990, 0.99f},
                              {2500, 1.0f}, {4050, 0.5f}, {4290, 0.02f}};
    // The clock only moves forward, so the samples must be in rising order. Both fades are linear:
    // 1500 gives (1500 - 1000) / 1000 = 0.5, and 4290 gives (4300 - 4290) / 500 = 0.02.
    for (const Sample &s : samples) {
        runUntil(s.at, [] {});
        EXPECT_NEAR(splash->alpha(), s.alpha, 1e-4) << "at " << s.at << " ms";
    }
}

// Where a key press or a click lands decides how long the sequence runs. A skipped hold
// still takes the one timer pass (10 ms here) that notices it has nothing left.
TEST_F(SplashTest, APressShortensOnlyTheHold)
{
    struct Case { qint64 pressAt; qint64 end; const char *what; };
    // A press before the hold leaves it a single pass: 2000 + 10 + 500 + 200 = 2710. A press at
    // 2500 gives 2500 + 10 + 500 + 200 = 3210.
    const Case cases[] = {
        {500, 2710, "in the dark start of the fade-in: no hold at all"},
        {1500, 2710, "while the logo fades in: no hold at all"},
        {2500, 3210, "during the hold: it ends at the next timer pass"},
        {4000, 4500, "during the fade-out: nothing changes"},
        {4400, 4500, "in the dark gap: nothing changes"},
    };
    for (const Case &c : cases) {
        delete splash;
        now = 0;
        // The end of a run empties splashImages, so it is filled with one texture again before the
        // next splash is made.
        splashImages = QVector<GTexture>(1);
        splash = new SplashWidget;
        runUntil(c.pressAt, [] {});
        key(Qt::Key_Space);
        EXPECT_TRUE(splash->skipRequested()) << c.what;
        EXPECT_EQ(runToEnd(), c.end) << c.what;
    }
}

TEST_F(SplashTest, AClickSkipsLikeAKey)
{
    runUntil(2500, [] {});
    click(QPoint(2000, 1500));
    EXPECT_TRUE(splash->skipRequested());
    EXPECT_EQ(splash->msLeft(), 0);
    EXPECT_EQ(runToEnd(), 3210);
}

TEST_F(SplashTest, AStallEndsOnlyThePhaseItFallsIn)
{
    runUntil(100, [] {});
    // The jump from 100 to 3100 overshoots the fade-in's end at 2000 by 1100 ms, yet the hold
    // starts at 3100 with its full 1800.
    pass(3000);
    EXPECT_EQ(splash->phase(), SplashWidget::Hold);
    EXPECT_EQ(splash->msLeft(), 1800) << "the overshoot is dropped";
    EXPECT_EQ(runToEnd(), 3100 + 1800 + 500 + 200);
}

TEST_F(SplashTest, AfterTheEndItStaysHiddenAndIgnoresInput)
{
    runToEnd();
    click(QPoint(2000, 1500));
    pass(5000);
    EXPECT_TRUE(splash->isHidden());
    EXPECT_FALSE(splash->isRunning());
    EXPECT_EQ(splash->phase(), SplashWidget::DarkGap);
}

} // namespace
