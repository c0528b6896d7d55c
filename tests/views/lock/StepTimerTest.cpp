/*
 * Checks the timer step at two levels. TimerFrame is tested as a plain calculation from a step, an
 * optional deadline, two preview flags and a given instant, with no window or clock.
 * BreathingTimer is then hosted in the fixture's window, where the deadline comes from the model
 * and time from the fake clock. Starting is a request to the actions, and the countdown begins
 * when the model receives a deadline.
 */
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include "StepFixture.h"
#include "app/views/lock/steps/BreathingTimer.h"

namespace {

using namespace std::chrono_literals;

const QDateTime kTimerNow(QDate(2026, 3, 2), QTime(6, 0), Qt::UTC);

// Passes the minutes on unchecked, so values out of range reach TimerFrame, which has to clamp
// them.
Step timerStep(qint64 minutes, bool guide = true)
{
    Step step = Step::make(StepKind::timer);
    step.minutes = minutes;
    step.breathingGuide = guide;
    return step;
}

TEST(StepTimerFrameTest, DurationIsClampedAndTheClockCountsDownToZero)
{
    struct Case
    {
        qint64 minutes;
        qint64 duration;
    };

    // The duration is in seconds and held between 1 and 60 minutes: 0 and -5 both give 60, and 90
    // gives 3600 instead of 5400.
    for (const Case c : {Case{0, 60}, Case{1, 60}, Case{2, 120}, Case{90, 3600}, Case{-5, 60}}) {
        SCOPED_TRACE(c.minutes);
        const TimerFrame frame = TimerFrame::at(timerStep(c.minutes), std::nullopt, false, false, kTimerNow);
        EXPECT_EQ(frame.duration, c.duration);
        EXPECT_EQ(frame.remaining, c.duration) << "not started: the full time";
    }
    const TimerFrame past = TimerFrame::at(timerStep(5), kTimerNow.addSecs(-3), false, false, kTimerNow);
    EXPECT_EQ(past.remaining, 0);
    // Three seconds replace the step's own 300. The 2.5 seconds left are rounded up to 3, so the
    // clock reaches 0 only when the time is really over.
    const TimerFrame driven = TimerFrame::at(timerStep(5), kTimerNow.addMSecs(2500), true, true, kTimerNow);
    EXPECT_EQ(driven.duration, 3) << "a walked-through preview lasts three seconds";
    EXPECT_EQ(driven.remaining, 3);
}

TEST(StepTimerFrameTest, BreathingTurnsFromInToOutAtFourSeconds)
{
    const Step step = timerStep(1);
    // A deadline 56.1 s away in a 60 s step means 3.9 s have passed, just short of the turn, so
    // the circle is almost full. The next frame is at exactly 4 s: full, and already breathing
    // out.
    const TimerFrame in = TimerFrame::at(step, kTimerNow.addMSecs(60'000 - 3'900), false, false, kTimerNow);
    EXPECT_TRUE(in.inhaling);
    EXPECT_NEAR(in.fill, 1.0, 0.01);
    const TimerFrame out = TimerFrame::at(step, kTimerNow.addMSecs(60'000 - 4'000), false, false, kTimerNow);
    EXPECT_FALSE(out.inhaling);
    EXPECT_NEAR(out.fill, 1.0, 1e-9);
    // A deadline further away than the duration (a clock set back) is before the start: empty, breathing in.
    const TimerFrame early = TimerFrame::at(step, kTimerNow.addSecs(90), false, false, kTimerNow);
    // With 90 s left of 60 the elapsed time would be -30 s; the frame must rest at the start
    // instead of taking a phase from a negative time.
    EXPECT_TRUE(early.inhaling);
    EXPECT_EQ(early.fill, 0);
}

TEST(StepTimerFrameTest, AStaticPreviewKeepsTheFullTimeAndBreathesOnTheWallClock)
{
    const Step step = timerStep(4);
    const TimerFrame a = TimerFrame::at(step, std::nullopt, true, false, kTimerNow);
    // Without a deadline the breath can only follow the instant passed in, so two seconds change
    // the fill while the time left stays at 4 × 60 = 240.
    const TimerFrame b = TimerFrame::at(step, std::nullopt, true, false, kTimerNow.addMSecs(2000));
    EXPECT_EQ(a.remaining, 240);
    EXPECT_EQ(b.remaining, 240);
    EXPECT_NE(a.fill, b.fill);
}

TEST(StepTimerFrameTest, TheCircleRedrawsSmoothlyOnlyWhileItMoves)
{
    // The 33 ms pace, about 30 redraws a second, needs the guide on and the second flag off;
    // otherwise twice a second is enough for the digits.
    EXPECT_EQ(TimerFrame::refresh(timerStep(5, true), false), 33ms);
    EXPECT_EQ(TimerFrame::refresh(timerStep(5, true), true), 500ms);
    EXPECT_EQ(TimerFrame::refresh(timerStep(5, false), false), 500ms);
}

class StepTimerTest : public StepFixture
{};

TEST_F(StepTimerTest, StartsOnReturnThenCountsDownWithTheClock)
{
    Step step = timerStep(2, false);
    setSteps({step});
    auto* timer = host(new BreathingTimer(model, &actions, step, platform.clock(), palette, false, nullptr));
    EXPECT_EQ(find<QLabel>(QStringLiteral("timerExplanation"))->text(),
              QStringLiteral("2 min de calme. L'étape se valide à la fin du temps."));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(actions.calls, QStringList{QStringLiteral("startCurrent")});
    // The recorder only notes the request, so the widget must not count itself as running before
    // the model has a deadline.
    EXPECT_FALSE(timer->running());

    model.setTimerEnd(platform.clock().now().addSecs(120));
    EXPECT_TRUE(timer->running());
    auto* clock = find<QLabel>(QStringLiteral("timerClock"));
    EXPECT_EQ(clock->text(), QStringLiteral("2:00"));
    // 120 − 30.5 leaves 89.5 s, rounded up to 90, hence 1:30. The label is read straight away, so
    // the refresh has to run while the clock advances.
    platform.clock().advance(30'500ms);
    EXPECT_EQ(clock->text(), QStringLiteral("1:30"));
    // Goes well past the deadline: the clock must stop at zero and the bar at its maximum.
    platform.clock().advance(200s);
    EXPECT_EQ(clock->text(), QStringLiteral("0:00"));
    auto* bar = find<QProgressBar>(QStringLiteral("timerBar"));
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(StepTimerTest, BreathingStepExplainsTheCircleAndAStaticPreviewShowsItRunning)
{
    Step step = timerStep(3);
    model.setIsPreview(true);
    setSteps({step});
    auto* timer = host(new BreathingTimer(model, &actions, step, platform.clock(), palette, true, nullptr));
    EXPECT_TRUE(timer->running()) << "a preview without a driver always shows the running view";
    // No deadline was ever set, so the frame reports the full 3 × 60 seconds.
    EXPECT_EQ(timer->frame().remaining, 180);
    EXPECT_NE(find<QWidget>(QStringLiteral("breathingCircle")), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("timerExplanation"))->text(),
              QStringLiteral("3 min à suivre le cercle : inspire quand il grandit, expire quand il se vide. "
                             "L'étape se valide à la fin du temps."));
}

}  // namespace
