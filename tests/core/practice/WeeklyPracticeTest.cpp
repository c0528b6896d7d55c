/*
 * Checks how completed days and ritual records are read as a week of practice: whether a milestone
 * day was met, which action an answer suggests, which step to lighten, and whether someone is
 * coming back after a break. The functions take today's key as an argument where they need it, so
 * the dates here are fixed and no clock is read. Lightening a step builds on the insights: a
 * skipped step comes first, and a slow ritual is considered after that. Day keys that are
 * malformed or lie after today must not shift a result.
 */
#include "core/practice/WeeklyPractice.h"

#include <gtest/gtest.h>

#include "PracticeBuilders.h"
#include "core/model/Config.h"
#include "core/practice/PracticeMilestones.h"

using namespace PracticeBuilders;

namespace {

using MilestoneOutcome = PracticeMilestones::Outcome;
using Action = PracticeFeedbackAction;

TEST(PracticeMilestones, OutcomeCountsFromTheFirstCompletedDay)
{
    struct Case
    {
        const char* name;
        QStringList completed;
        int day;
        MilestoneOutcome outcome;
    };

    // The earlier key is listed second, so the first day has to be the minimum and not the first
    // entry. Day n is that date plus n − 1.
    const QStringList some = dayKeys({"2025-03-03", "2025-03-01"});
    // With today at 5 March, day 2 is 2 March, over and not done, so it is missed; day 5 is today
    // and can still be met. If "2025-3-1" were read as 1 March, day 2 would be 2 March and
    // completed, but ignoring it makes day 2 the 3rd, which is missed. The last row asks for the
    // largest int, which must not overflow the date arithmetic.
    const Case cases[] = {
        {"nothing completed", {}, 1, MilestoneOutcome::pending},
        {"day 0", some, 0, MilestoneOutcome::pending},
        {"negative day", some, -2, MilestoneOutcome::pending},
        {"day 1 is the first", some, 1, MilestoneOutcome::completed},
        {"a past gap", some, 2, MilestoneOutcome::missed},
        {"day 3", some, 3, MilestoneOutcome::completed},
        {"today, not yet done", some, 5, MilestoneOutcome::pending},
        {"the future", some, 7, MilestoneOutcome::pending},
        {"a key after today is no first day",
         dayKeys({"2025-02-20", "2025-03-06"}),
         1,
         MilestoneOutcome::completed},
        {"a later key alone", dayKeys({"2025-03-06"}), 1, MilestoneOutcome::pending},
        {"a key without leading zeros is ignored",
         dayKeys({"2025-3-1", "2025-03-02"}),
         2,
         MilestoneOutcome::missed},
        {"an impossible date is ignored",
         dayKeys({"2025-02-30", "2025-03-02"}),
         1,
         MilestoneOutcome::completed},
        {"far beyond any date", some, std::numeric_limits<int>::max(), MilestoneOutcome::pending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PracticeMilestones::outcome(c.day, done(c.completed), QStringLiteral("2025-03-05")),
                  c.outcome);
    }
    EXPECT_EQ(PracticeMilestones::fromId(u"missed"), MilestoneOutcome::missed);
    // Ids are matched with their exact case, and an unknown one gives no value instead of a
    // default.
    EXPECT_EQ(PracticeMilestones::fromId(u"Missed"), std::nullopt);
    EXPECT_EQ(PracticeMilestones::label(MilestoneOutcome::completed), QStringLiteral("Zelmar fait"));
}

TEST(PracticeFeedbackActions, FirstMatchingRowWins)
{
    struct Case
    {
        const char* choice;
        const char* friction;
        std::optional<Action> free;
        std::optional<Action> engaged;
    };

    // The order of the rules shows where two apply: "stop" wins over "technical", and "technical"
    // wins over "adjust". A commitment turns pause, schedule and ritual into the engagement page,
    // while the guide stays reachable. An empty answer does not block the other one, and
    // capitalised ids match nothing.
    const Case cases[] = {
        {"stop", "technical", Action::pause, Action::engagement},
        {"adjust", "technical", Action::guide, Action::guide},
        {"continue", "schedule", Action::schedule, Action::engagement},
        {"continue", "duration", Action::ritual, Action::engagement},
        {"", "repetition", Action::ritual, Action::engagement},
        {"adjust", "", Action::ritual, Action::engagement},
        {"continue", "other", std::nullopt, std::nullopt},
        {"continue", "", std::nullopt, std::nullopt},
        {"Stop", "Technical", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + "/" + c.friction);
        const QString choice = QString::fromUtf8(c.choice);
        const QString friction = QString::fromUtf8(c.friction);
        EXPECT_EQ(PracticeFeedbackActions::suggested(choice, friction, false), c.free);
        EXPECT_EQ(PracticeFeedbackActions::suggested(choice, friction, true), c.engaged);
    }
}

TEST(WeeklyPractice, CompletedAndRecentStateKeepTheLastSevenDays)
{
    const QString today = QStringLiteral("2026-03-10");
    AppState state = done(dayKeys({"2026-03-10", "2026-03-03", "2026-03-04", "2026-03-02", "2026-03-04"}));
    // The week ending 10 March starts on 4 March, so the 2nd and 3rd are out. The 4th is listed
    // twice but counts once, which leaves 2.
    EXPECT_EQ(WeeklyPractice::completed(state, today), 2);

    // The record's ritual day comes from its lock moment and the reset time, not from its stored day.
    Config config;
    config.resetHour = 4;
    const Calendar calendar(QTimeZone::utc());
    // Locked at 03:00, before the 04:00 reset, so it belongs to 3 March and drops out although its
    // stored day is in the week.
    const DayRecord beforeReset{
        QStringLiteral("2026-03-04"), utc(2026, 3, 4, 3), utc(2026, 3, 4, 3, 20), false};
    // The opposite case: the stored day is in January, but the lock at 05:00 on 4 March puts it in
    // the week.
    const DayRecord inWeek{QStringLiteral("2026-01-01"), utc(2026, 3, 4, 5), utc(2026, 3, 4, 5, 20), false};
    // Locked at 02:00 on 11 March, still before the reset, so it belongs to 10 March, the last day
    // of the week.
    const DayRecord lastOfWeek{
        QStringLiteral("2026-03-10"), utc(2026, 3, 11, 2), utc(2026, 3, 11, 2, 20), true};
    state.history = {beforeReset, inWeek, lastOfWeek};
    state.firstWeekChoice = QStringLiteral("adjust");

    // Starting from a copy means that everything except the two filtered lists, such as the
    // first-week choice, must come through unchanged. The repeated 4 March stays twice here,
    // unlike in the count above, and the days are expected in date order.
    AppState expected = state;
    expected.completedDays = dayKeys({"2026-03-04", "2026-03-04", "2026-03-10"});
    expected.history = {inWeek, lastOfWeek};
    EXPECT_EQ(WeeklyPractice::recentState(state, config, today, calendar), expected);
}

TEST(WeeklyPractice, RecentlySkippedLeavesOutStepsAddedLater)
{
    Config config;
    const Step old = practiceStep(StepKind::write);
    const Step added = practiceStep(StepKind::timer);
    const Step never = practiceStep(StepKind::signal);
    config.steps = {old, added, never};
    const QStringList days = dayKeys({"2026-03-01", "2026-03-02", "2026-03-03", "2026-03-04"});
    // Both recorded steps miss three of the four days. What separates them is that `old` was done
    // on the first day, so it was there all along, while `added` first shows up on the second and
    // `never` not at all.
    const AppState state = done(days, {{&old, dayKeys({"2026-03-01"})}, {&added, dayKeys({"2026-03-02"})}});

    const std::vector<RitualInsights::Skipped> skipped = WeeklyPractice::recentlySkipped(config, state);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].step, old);
    // With no completed days there is no period to judge, so nothing is reported.
    EXPECT_TRUE(WeeklyPractice::recentlySkipped(config, done({})).empty());
}

TEST(WeeklyPractice, ShorterStepPrefersTheSkippedStepThenTheLongest)
{
    const QStringList days = dayKeys({"2026-03-01", "2026-03-02", "2026-03-03", "2026-03-04"});
    const Step skippedWrite = practiceStep(StepKind::write, 5, 45);
    Step lighterWrite = skippedWrite;
    lighterWrite.minWords = 22;

    Config skipping;
    skipping.steps = {skippedWrite};
    const AppState skippedState = done(days, {{&skippedWrite, dayKeys({"2026-03-01"})}});
    // Missed on three of four days, the writing step is halved from 45 words to 22. With the last
    // argument true the same state proposes nothing.
    EXPECT_EQ(WeeklyPractice::shorterStep(skipping, skippedState, false), lighterWrite);
    EXPECT_EQ(WeeklyPractice::shorterStep(skipping, skippedState, true), std::nullopt);

    // Planned 1 + 3 + 3 = 7 minutes; a typical 16 minutes asks to lighten the longest step that can be.
    Config slow;
    const Step signal = practiceStep(StepKind::signal);
    const Step firstTimer = practiceStep(StepKind::timer, 3);
    const Step secondTimer = practiceStep(StepKind::timer, 3);
    slow.steps = {signal, firstTimer, secondTimer};
    // Each step is done every day, so no skipped step can take precedence and length alone
    // decides.
    AppState slowState = done(days, {{&signal, days}, {&firstTimer, days}, {&secondTimer, days}});
    // The 40-minute emergency is left out, and the other three give 16, which just reaches 2 × 7 +
    // 2.
    slowState.history = {lasting("a", 16), lasting("b", 16), lasting("c", 40, true), lasting("d", 16)};
    // Both timers last 3 minutes and the first one wins the tie; half of 3 is 1 in whole minutes.
    // The signal step cannot be shortened.
    Step lighterTimer = firstTimer;
    lighterTimer.minutes = 1;
    EXPECT_EQ(WeeklyPractice::shorterStep(slow, slowState, false), lighterTimer);

    AppState tooFew = slowState;
    // Without the last record two usable ones remain, one short of a typical length.
    tooFew.history = {lasting("a", 16), lasting("b", 16), lasting("c", 40, true)};
    EXPECT_EQ(WeeklyPractice::shorterStep(slow, tooFew, false), std::nullopt);

    AppState notSlow = slowState;
    notSlow.history = {lasting("a", 15), lasting("b", 15), lasting("d", 15)};
    EXPECT_EQ(WeeklyPractice::shorterStep(slow, notSlow, false), std::nullopt);
}

TEST(PracticeReturn, ThreeMissedScheduledMorningsMakeAReturn)
{
    const QString today = QStringLiteral("2026-03-10");  // a Tuesday
    Config everyDay;
    Config off = everyDay;
    off.enabled = false;
    Config noWeekday = everyDay;
    noWeekday.activeWeekdays.clear();
    // The pause starts and ends on the same day, and that one day is covered.
    Config paused = everyDay;
    paused.pauses = {
        Pause::make(QStringLiteral("2026-03-07"), QStringLiteral("2026-03-07"), utc(2026, 3, 1))};
    Config weekdaysOnly = everyDay;
    weekdaysOnly.activeWeekdays = {2, 3, 4, 5, 6};

    struct Case
    {
        const char* name;
        const Config& config;
        QStringList completed;
        bool returning;
    };

    // The days strictly between the last completed one and today are counted, and three scheduled
    // ones are needed. After 6 March these are the 7th, 8th and 9th; the pause takes the 7th away
    // and leaves two. After 5 March, with the weekend out, Friday and Monday remain, again two.
    // Someone who never completed a day has nothing to return to. Reading "2026-3-9" as a date
    // would leave no missed day, but it is ignored and 1 March counts.
    const Case cases[] = {
        {"three missed days", everyDay, dayKeys({"2026-03-06"}), true},
        {"two missed days", everyDay, dayKeys({"2026-03-07"}), false},
        {"never completed", everyDay, {}, false},
        {"today already done", everyDay, dayKeys({"2026-03-01", "2026-03-10"}), false},
        {"ritual off", off, dayKeys({"2026-03-06"}), false},
        {"no active weekday", noWeekday, dayKeys({"2026-03-06"}), false},
        {"a pause covers one of them", paused, dayKeys({"2026-03-06"}), false},
        {"weekend days are not scheduled", weekdaysOnly, dayKeys({"2026-03-05"}), false},
        {"a break beyond the window", everyDay, dayKeys({"2025-01-01"}), true},
        {"an unreadable key is no last day", everyDay, dayKeys({"2026-03-01", "2026-3-9"}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PracticeReturn::isReturning(c.config, done(c.completed), today), c.returning);
    }
}

}  // namespace
