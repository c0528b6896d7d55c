/*
 * Pins down when the morning screen shows next, when the ritual may be switched on and when the
 * first-morning tip appears. The main table gives MorningSchedule::next a moment, settings, state
 * and perhaps a commitment, and expects an exact instant or nothing. Its rows show how the answer
 * is reached: a due or relocking ritual comes first, otherwise later days are tried in turn, and a
 * showing that falls in a night block moves to the block's end. A separate test fixes how far
 * ahead that search goes. Rows build their own inputs, so their order does not matter.
 */
#include "core/policy/MorningSchedule.h"

#include <functional>

#include <gtest/gtest.h>

#include "MorningFixtures.h"

namespace {

using namespace MorningFixtures;

// Starting point for a row: a ritual at 05:30 with nothing unlocked, so any moment after 05:30 is
// due unless the row says otherwise.
struct ScheduleInputs
{
    Config config = morningRitual(5, 30);
    AppState state;
    std::optional<Engagement> engagement;
};

TEST(MorningScheduleTest, NextShowingAcrossUnlocksBlocksCommitmentsAndClockChanges)
{
    struct Case
    {
        const char* name;
        const char* now;
        std::function<void(ScheduleInputs&)> change;
        // Empty means that no showing is expected at all, which differs from one that is due now.
        std::optional<const char*> next;
        // Rows that leave this out run in Paris. The Lord Howe row names its own calendar because
        // its clocks move by half an hour.
        const Calendar& calendar = parisCalendar();
    };

    // A ritual already due answers with the moment asked about, so 09:00 gives 09:00. If a block
    // covers that moment, the answer is the block's end: 05:45 inside a 23:00 to 06:00 block gives
    // 06:00.
    const Case cases[] = {
        {"no emergency code",
         "2026-03-24T09:00:00+01:00",
         [](ScheduleInputs& s) { s.config.emergencyCodeHash.clear(); },
         std::nullopt},
        {"ritual switched off",
         "2026-03-24T09:00:00+01:00",
         [](ScheduleInputs& s) { s.config.enabled = false; },
         std::nullopt},
        {"due now", "2026-03-24T09:00:00+01:00", [](ScheduleInputs&) {}, "2026-03-24T09:00:00+01:00"},
        {"due now inside a night block that ends when it is still due",
         "2026-03-24T05:45:00+01:00",
         [](ScheduleInputs& s) { s.config.programs = {blockBetween(23, 0, 6, 0)}; },
         "2026-03-24T06:00:00+01:00"},
        {"relock",
         "2026-03-24T07:10:00+01:00",
         [](ScheduleInputs& s) {
             // Unlocked at 07:00 plus 45 minutes is 07:45, which comes before tomorrow's 05:30 and
             // so wins.
             s.config.relockAfterMinutes = 45;
             s.state.lastUnlockedDay = QStringLiteral("2026-03-24");
             s.state.unlockedAt = isoMoment("2026-03-24T07:00:00+01:00");
         },
         "2026-03-24T07:45:00+01:00"},
        {"after Friday's unlock, Monday in summer time",
         "2026-03-27T09:00:00+01:00",
         [](ScheduleInputs& s) {
             // Weekdays count from Sunday as 1, so 2 to 6 is Monday to Friday. The search passes
             // the weekend, and Monday's 05:30 carries the +02:00 that began on Sunday.
             s.config.activeWeekdays = {2, 3, 4, 5, 6};
             s.state.lastUnlockedDay = QStringLiteral("2026-03-27");
         },
         "2026-03-30T05:30:00+02:00"},
        {"a reset time skipped by the clock change",
         "2026-03-28T09:00:00+01:00",
         [](ScheduleInputs& s) {
             // 02:30 falls in the skipped hour of 29 March, so the ritual shows at 03:00+02:00,
             // the first moment after the gap.
             s.config.resetHour = 2;
             s.config.resetMinute = 30;
             s.state.lastUnlockedDay = QStringLiteral("2026-03-28");
         },
         "2026-03-29T03:00:00+02:00"},
        {"a pause over the next three active days",
         "2026-03-23T09:00:00+01:00",
         [](ScheduleInputs& s) {
             s.config.activeWeekdays = {2, 3, 4, 5, 6};
             s.state.lastUnlockedDay = QStringLiteral("2026-03-23");
             // Both ends of the pause are included: 24, 25 and 26 March drop out and Friday the
             // 27th remains.
             s.config.pauses = {Pause::make(QStringLiteral("2026-03-24"),
                                            QStringLiteral("2026-03-26"),
                                            isoMoment("2026-03-20T12:00:00+01:00"))};
         },
         "2026-03-27T05:30:00+01:00"},
        {"commitment's 05:00 before its end",
         "2026-03-25T09:00:00+01:00",
         [](ScheduleInputs& s) {
             s.config.resetHour = 7;
             s.config.resetMinute = 0;
             // Thursday 05:00 comes before the commitment's noon end, so its time applies rather
             // than the 07:00 of the settings.
             s.engagement = commitmentUntil("2026-03-26T12:00:00+01:00", 5, 0, {1, 2, 3, 4, 5, 6, 7});
             s.state.lastUnlockedDay = QStringLiteral("2026-03-25");
         },
         "2026-03-26T05:00:00+01:00"},
        {"settings' 07:00 after its end",
         "2026-03-26T09:00:00+01:00",
         [](ScheduleInputs& s) {
             s.config.resetHour = 7;
             s.config.resetMinute = 0;
             // The commitment is still running at 09:00, but tomorrow's start falls after its end.
             // The schedule is therefore chosen by the candidate's own moment, not by the moment
             // of asking.
             s.engagement = commitmentUntil("2026-03-26T12:00:00+01:00", 5, 0, {1, 2, 3, 4, 5, 6, 7});
             s.state.lastUnlockedDay = QStringLiteral("2026-03-26");
         },
         "2026-03-27T07:00:00+01:00"},
        // Thursday 05:00 is due under the commitment but its block ends at 06:00, after the commitment,
        // when the settings rest on Thursdays: that candidate is dropped and Friday 07:00 follows.
        {"a block ending when the ritual is no longer due",
         "2026-03-25T09:00:00+01:00",
         [](ScheduleInputs& s) {
             s.config.resetHour = 7;
             s.config.resetMinute = 0;
             // Weekday 5, Thursday, is left out, so once the commitment ends on that day the
             // settings ask for nothing.
             s.config.activeWeekdays = {1, 2, 3, 4, 6, 7};
             s.config.programs = {blockBetween(23, 0, 6, 0)};
             // 05:45 lies between the 05:00 start and the 06:00 end of the block, so the ritual is
             // due when the day begins and no longer due when the block lets it show.
             s.engagement = commitmentUntil("2026-03-26T05:45:00+01:00", 5, 0, {1, 2, 3, 4, 5, 6, 7});
             s.state.lastUnlockedDay = QStringLiteral("2026-03-25");
         },
         "2026-03-27T07:00:00+01:00"},
        {"a relock inside a night block shows at its end",
         "2026-03-24T22:40:00+01:00",
         [](ScheduleInputs& s) {
             // 22:30 plus 50 minutes is 23:20, inside the block. The showing waits for 06:00, and
             // by then the next day's 05:30 start has passed too.
             s.config.relockAfterMinutes = 50;
             s.config.programs = {blockBetween(23, 0, 6, 0)};
             s.state.lastUnlockedDay = QStringLiteral("2026-03-24");
             s.state.unlockedAt = isoMoment("2026-03-24T22:30:00+01:00");
         },
         "2026-03-25T06:00:00+01:00"},
        {"a block ending in Lord Howe's half-hour gap",
         "2026-10-03T21:00:00+10:30",
         [](ScheduleInputs& s) {
             s.config.resetHour = 1;
             s.config.resetMinute = 0;
             // On 4 October the clocks jump from 02:00+10:30 to 02:30+11:00, so an end at 02:15
             // does not exist and becomes 02:30. The 01:00 start lies inside the block and waits
             // for that same moment.
             s.config.programs = {blockBetween(23, 0, 2, 15)};
             s.state.lastUnlockedDay = QStringLiteral("2026-10-03");
         },
         "2026-10-04T02:30:00+11:00",
         lordHoweCalendar()},
        {"no active weekday for a whole year",
         "2026-03-24T09:00:00+01:00",
         [](ScheduleInputs& s) { s.config.activeWeekdays = {}; },
         std::nullopt},
        {"a commitment with no active weekday either",
         "2026-03-24T09:00:00+01:00",
         [](ScheduleInputs& s) {
             s.config.activeWeekdays = {};
             // Neither the settings nor the commitment offers a weekday, so the search has to stop
             // by itself and return nothing.
             s.engagement = commitmentUntil("2027-03-24T12:00:00+01:00", 5, 0, {});
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleInputs inputs;
        c.change(inputs);
        const std::optional<QDateTime> next = MorningSchedule::next(
            isoMoment(c.now), inputs.config, inputs.state, inputs.engagement, c.calendar);
        // Both sides must agree on whether there is a showing before either is dereferenced. A
        // mismatch ends the whole test, so later rows do not run.
        ASSERT_EQ(next.has_value(), c.next.has_value());
        if (next) {
            EXPECT_EQ(*next, isoMoment(*c.next));
        }
    }
}

TEST(MorningScheduleTest, ScansAYearAndNoMore)
{
    // A pause covers every day but the last of the scan, then every day of it.
    ScheduleInputs inputs;
    // With today done, the search begins at tomorrow, 25 March.
    inputs.state.lastUnlockedDay = QStringLiteral("2026-03-24");
    // The pause covers offsets 1 to 365 and leaves the last day looked at free.
    inputs.config.pauses = {Pause::make(
        QStringLiteral("2026-03-25"), QStringLiteral("2027-03-24"), isoMoment("2026-01-01T00:00:00Z"))};
    const QDateTime now = isoMoment("2026-03-24T09:00:00+01:00");
    // Offset 366 from 2026-03-24 is 2027-03-25, the last day looked at.
    EXPECT_EQ(MorningSchedule::next(now, inputs.config, inputs.state, std::nullopt, parisCalendar()),
              std::optional(isoMoment("2027-03-25T05:30:00+01:00")));
    // One more day of pause fills the range. 26 March 2027 would be free but is no longer looked
    // at, hence no result.
    inputs.config.pauses.front().end = QStringLiteral("2027-03-25");
    EXPECT_EQ(MorningSchedule::next(now, inputs.config, inputs.state, std::nullopt, parisCalendar()),
              std::nullopt);
}

// Every row but the first starts from a complete setup and changes one thing, so a failing row
// points at a single condition.
TEST(MorningScheduleTest, CanActivateOnlyWithEverythingInPlace)
{
    // This step stands for one with an issue. The copy below differs in its enabled flag alone,
    // which shows that issues count just for enabled steps.
    Step terminal = Step::make(StepKind::openApp);
    terminal.bundleID = QStringLiteral("org.gnome.Terminal");
    terminal.appName = QStringLiteral("Terminal");
    Step disabledTerminal = terminal;
    disabledTerminal.enabled = false;

    struct Case
    {
        const char* name;
        std::function<void(Config&, AppState&)> change;
        bool can;
    };

    const Case cases[] = {
        {"everything in place", [](Config&, AppState&) {}, true},
        {"no test run yet", [](Config&, AppState& s) { s.trialPassed = false; }, false},
        {"no code", [](Config& c, AppState&) { c.emergencyCodeHash.clear(); }, false},
        {"no weekday", [](Config& c, AppState&) { c.activeWeekdays.clear(); }, false},
        {"no enabled step", [](Config& c, AppState&) { c.steps.front().enabled = false; }, false},
        {"an enabled step with an issue",
         [terminal](Config& c, AppState&) { c.steps.push_back(terminal); },
         false},
        {"a disabled step with an issue",
         [disabledTerminal](Config& c, AppState&) { c.steps.push_back(disabledTerminal); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config = morningRitual(5, 30);
        AppState state;
        // Set before the row's change runs, so that the "no test run yet" row can take it back.
        state.trialPassed = true;
        c.change(config, state);
        EXPECT_EQ(MorningSchedule::canActivate(config, state), c.can);
    }
}

// The tip belongs to the time after exactly one completed day: none is too early, two different
// days too late, and a dismissal hides it.
TEST(MorningScheduleTest, FirstMorningTipAfterTheFirstDayOnly)
{
    struct Case
    {
        QStringList completed;
        bool dismissed;
        bool shown;
    };

    const QString monday = QStringLiteral("2026-03-23");
    const QString tuesday = QStringLiteral("2026-03-24");
    // Monday listed twice still shows the tip, so different days are counted rather than list
    // entries.
    const Case cases[] = {
        {{}, false, false},
        {{monday}, false, true},
        {{monday, monday}, false, true},
        {{monday, tuesday}, false, false},
        {{monday}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed.join(QLatin1Char(',')).toStdString());
        AppState state;
        state.completedDays = c.completed;
        state.firstMorningTipDismissed = c.dismissed;
        EXPECT_EQ(MorningSchedule::showFirstMorningTip(state), c.shown);
    }
}

}  // namespace
