/*
 * Checks the seven-day view from MorningWeek::days and the explanation from
 * MorningExplanation::make, both computed from the same settings, state and optional commitment.
 * The status test turns each week into a seven-letter string, so a row states its expected week at
 * a glance and a failure shows every day at once. Another test looks at what those letters hide:
 * each day's key, its start and the time in force on that day. The explanation table then checks
 * which schedule is described and which flags say why the next showing comes when it does.
 */
#include "core/policy/MorningWeek.h"

#include <functional>

#include <gtest/gtest.h>

#include "MorningFixtures.h"
#include "core/policy/MorningExplanation.h"

namespace {

using namespace MorningFixtures;
using WeekStatus = MorningWeekDay::Status;

// Starting point for a row: a ritual at 07:00 on every weekday, nothing unlocked and no
// commitment.
struct WeekInputs
{
    Config config = morningRitual(7, 0);
    AppState state;
    std::optional<Engagement> engagement;
};

// One letter per day: S scheduled, C completed, P passed, R rest, Z pause, D disabled, N no code.
QString letters(const std::vector<MorningWeekDay>& week)
{
    QString text;
    for (const MorningWeekDay& day : week) {
        // Stays in place if no case matches, so an unknown status makes the string comparison fail
        // visibly.
        const char* letter = "?";
        // There is no default branch, so a compiler that checks enum switches can point out a
        // newly added status that has no letter here.
        switch (day.status) {
        case WeekStatus::scheduled:
            letter = "S";
            break;
        case WeekStatus::completed:
            letter = "C";
            break;
        case WeekStatus::passed:
            letter = "P";
            break;
        case WeekStatus::rest:
            letter = "R";
            break;
        case WeekStatus::pause:
            letter = "Z";
            break;
        case WeekStatus::disabled:
            letter = "D";
            break;
        case WeekStatus::noCode:
            letter = "N";
            break;
        }
        text += QLatin1String(letter);
    }
    return text;
}

// Replaces all pauses with one over Tuesday and Wednesday. The creation moment is the parameter
// because a commitment honours a pause only if it was declared early enough.
void setPause(Config& config, const char* createdAt)
{
    config.pauses = {
        Pause::make(QStringLiteral("2026-03-24"), QStringLiteral("2026-03-25"), isoMoment(createdAt))};
}

// Each day is judged by the schedule in force at its own start, so one commitment can split a week
// in two.
TEST(MorningWeekTest, StatusOfEachDayOfTheWeek)
{
    // The week from Monday 2026-03-23 to Sunday 2026-03-29, when Paris moves to summer time.
    struct Case
    {
        const char* name;
        const char* now;
        std::function<void(WeekInputs&)> change;
        const char* statuses;
    };

    // Thursday's 05:00 start comes before the noon end, so the commitment covers Monday to
    // Thursday. With the ritual switched off that gives SSSS, and Friday to Sunday fall back to D.
    const auto commitUntilThursdayNoon = [](WeekInputs& s) {
        s.engagement = commitmentUntil("2026-03-26T12:00:00+01:00", 5, 0, {1, 2, 3, 4, 5, 6, 7});
    };
    // An empty step list gives D for each day, while a list holding just a disabled step still
    // gives S: the week asks whether steps exist, not whether one is enabled.
    const Case cases[] = {
        {"plain week", "2026-03-23T03:00:00+01:00", [](WeekInputs&) {}, "SSSSSSS"},
        {"no emergency code",
         "2026-03-23T03:00:00+01:00",
         [](WeekInputs& s) { s.config.emergencyCodeHash.clear(); },
         "NNNNNNN"},
        {"switched off",
         "2026-03-23T03:00:00+01:00",
         [](WeekInputs& s) { s.config.enabled = false; },
         "DDDDDDD"},
        {"no steps at all",
         "2026-03-23T03:00:00+01:00",
         [](WeekInputs& s) { s.config.steps.clear(); },
         "DDDDDDD"},
        {"only disabled steps still count",
         "2026-03-23T03:00:00+01:00",
         [](WeekInputs& s) { s.config.steps.front().enabled = false; },
         "SSSSSSS"},
        {"switched off during a commitment",
         "2026-03-23T03:00:00+01:00",
         [&](WeekInputs& s) {
             s.config.enabled = false;
             commitUntilThursdayNoon(s);
         },
         "SSSSDDD"},
        {"weekend rest",
         "2026-03-23T03:00:00+01:00",
         [](WeekInputs& s) {
             // Weekday 1 is Sunday and 7 is Saturday, so leaving both out puts the two R at the
             // end of the string.
             s.config.activeWeekdays = {2, 3, 4, 5, 6};
         },
         "SSSSSRR"},
        {"pause declared late",
         "2026-03-23T03:00:00+01:00",
         [](WeekInputs& s) { setPause(s.config, "2026-03-23T02:00:00+01:00"); },
         "SZZSSSS"},
        {"pause declared late during a commitment",
         "2026-03-23T03:00:00+01:00",
         [&](WeekInputs& s) {
             // Declared on Monday at 02:00, 22 hours before Tuesday begins. That is too late under
             // a commitment, so both paused days stay scheduled.
             setPause(s.config, "2026-03-23T02:00:00+01:00");
             commitUntilThursdayNoon(s);
         },
         "SSSSSSS"},
        {"pause declared ahead during a commitment",
         "2026-03-23T03:00:00+01:00",
         [&](WeekInputs& s) {
             // Declared on Saturday at noon, 60 hours before Tuesday begins. That is early enough,
             // so the pause holds even though the commitment is running.
             setPause(s.config, "2026-03-21T12:00:00+01:00");
             commitUntilThursdayNoon(s);
         },
         "SZZSSSS"},
        {"completed this morning",
         "2026-03-23T09:00:00+01:00",
         [](WeekInputs& s) {
             s.state.lastUnlockedDay = QStringLiteral("2026-03-23");
             // The unlock alone gives P, as the next row shows. The day must also be listed as
             // completed to give C.
             s.state.completedDays = {QStringLiteral("2026-03-23")};
         },
         "CSSSSSS"},
        {"passed this morning",
         "2026-03-23T09:00:00+01:00",
         [](WeekInputs& s) { s.state.lastUnlockedDay = QStringLiteral("2026-03-23"); },
         "PSSSSSS"},
        {"before today's reset",
         "2026-03-23T06:00:00+01:00",
         [](WeekInputs& s) {
             // At 06:00 the 07:00 start is still ahead and the ritual day is Sunday the 22nd.
             // Sunday's unlock and completion must not colour Monday, the first day of the string.
             s.state.lastUnlockedDay = QStringLiteral("2026-03-22");
             s.state.completedDays = {QStringLiteral("2026-03-22")};
         },
         "SSSSSSS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeekInputs inputs;
        c.change(inputs);
        const std::vector<MorningWeekDay> week = MorningWeek::days(
            isoMoment(c.now), inputs.config, inputs.state, inputs.engagement, parisCalendar());
        EXPECT_EQ(letters(week), QString::fromLatin1(c.statuses));
    }
}

TEST(MorningWeekTest, DaysCarryTheirKeyStartAndTimeInForce)
{
    WeekInputs inputs;
    // Ends in the middle of the week, so the start times have to change from 05:00 to 07:00
    // between Thursday and Friday.
    inputs.engagement = commitmentUntil("2026-03-26T12:00:00+01:00", 5, 0, {1, 2, 3, 4, 5, 6, 7});
    const std::vector<MorningWeekDay> week = MorningWeek::days(isoMoment("2026-03-23T03:00:00+01:00"),
                                                               inputs.config,
                                                               inputs.state,
                                                               inputs.engagement,
                                                               parisCalendar());
    // The loop below runs to week.size() and indexes the seven expected times, so a longer list
    // must stop here.
    ASSERT_EQ(week.size(), 7u);
    // Friday is the first start after the commitment, and Sunday's offset changes to +02:00 while
    // its wall time stays 07:00.
    const char* const times[] = {
        "2026-03-23T05:00:00+01:00",
        "2026-03-24T05:00:00+01:00",
        "2026-03-25T05:00:00+01:00",
        "2026-03-26T05:00:00+01:00",
        "2026-03-27T07:00:00+01:00",
        "2026-03-28T07:00:00+01:00",
        "2026-03-29T07:00:00+02:00",
    };
    for (std::size_t i = 0; i < week.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(week[i].time, isoMoment(times[i]));
        // The key is the calendar date as text. For i from 0 to 6 the last digit runs from 3 to 9,
        // giving 2026-03-23 to 2026-03-29.
        EXPECT_EQ(week[i].id, QStringLiteral("2026-03-2%1").arg(3 + i));
        // The date is midnight in the home zone, which differs from the start time checked above.
        EXPECT_EQ(week[i].date, parisCalendar().startOfDay(QDate(2026, 3, 23 + static_cast<int>(i))));
    }
    // The status text must match exactly, including capitals: "nocode" is refused instead of being
    // mapped to a near match.
    EXPECT_EQ(Json::enumFromText<WeekStatus>(u"noCode"), WeekStatus::noCode);
    EXPECT_EQ(Json::enumFromText<WeekStatus>(u"nocode"), std::nullopt);
}

TEST(MorningExplanationTest, ExplainsTheScheduleInForceAndWhyTheNextShowingComes)
{
    struct Case
    {
        const char* name;
        const char* now;
        std::function<void(WeekInputs&)> change;
        MorningExplanation expected;
    };

    // Expected values read as next showing, today's status, weekdays, hour and minute, then four
    // flags: a commitment is in force, the exact-time lock is on, the showing is a relock, the
    // showing waits for a night block.
    const Case cases[] = {
        {"stored weekdays are cleaned and sorted",
         "2026-03-23T09:00:00+01:00",
         [](WeekInputs& s) {
             // Sorting and dropping 9, which is no weekday, gives {2, 2, 6}; the duplicate 2
             // stays. With Monday done, the next active day is Friday the 27th.
             s.config.activeWeekdays = {6, 2, 9, 2};
             s.config.lockAtExactTime = true;
             s.state.lastUnlockedDay = QStringLiteral("2026-03-23");
         },
         {isoMoment("2026-03-27T07:00:00+01:00"),
          WeekStatus::passed,
          {2, 2, 6},
          7,
          0,
          false,
          true,
          false,
          false}},
        {"no emergency code",
         "2026-03-23T09:00:00+01:00",
         [](WeekInputs& s) { s.config.emergencyCodeHash.clear(); },
         {std::nullopt, WeekStatus::noCode, {1, 2, 3, 4, 5, 6, 7}, 7, 0, false, false, false, false}},
        {"a commitment sets the schedule",
         "2026-03-23T09:00:00+01:00",
         [](WeekInputs& s) {
             // The commitment's own days and its 05:15 are reported in place of the settings, and
             // the first flag is set.
             s.engagement = commitmentUntil("2026-03-26T12:00:00+01:00", 5, 15, {2, 3, 4});
             s.state.lastUnlockedDay = QStringLiteral("2026-03-23");
         },
         {isoMoment("2026-03-24T05:15:00+01:00"),
          WeekStatus::passed,
          {2, 3, 4},
          5,
          15,
          true,
          false,
          false,
          false}},
        {"the next showing falls after the commitment",
         "2026-03-26T09:00:00+01:00",
         [](WeekInputs& s) {
             // Asked on Thursday at 09:00, while the commitment still runs until noon. The next
             // showing is on Friday, so the explanation describes the settings that will apply
             // then, and the commitment flag is false.
             s.engagement = commitmentUntil("2026-03-26T12:00:00+01:00", 5, 15, {2, 3, 4, 5});
             s.state.lastUnlockedDay = QStringLiteral("2026-03-26");
         },
         {isoMoment("2026-03-27T07:00:00+01:00"),
          WeekStatus::passed,
          {1, 2, 3, 4, 5, 6, 7},
          7,
          0,
          false,
          false,
          false,
          false}},
        {"relock",
         "2026-03-23T09:10:00+01:00",
         [](WeekInputs& s) {
             // 09:00 plus 30 minutes gives 09:30 the same day, and the third flag marks it as a
             // relock.
             s.config.relockAfterMinutes = 30;
             s.state.lastUnlockedDay = QStringLiteral("2026-03-23");
             s.state.unlockedAt = isoMoment("2026-03-23T09:00:00+01:00");
         },
         {isoMoment("2026-03-23T09:30:00+01:00"),
          WeekStatus::passed,
          {1, 2, 3, 4, 5, 6, 7},
          7,
          0,
          false,
          false,
          true,
          false}},
        {"after a night block",
         "2026-03-23T09:00:00+01:00",
         [](WeekInputs& s) {
             // The block runs half an hour past the 07:00 start, so the showing moves to 07:30
             // while the explanation still reports hour 7, minute 0.
             s.config.programs = {blockBetween(23, 0, 7, 30)};
             s.state.lastUnlockedDay = QStringLiteral("2026-03-23");
             s.state.completedDays = {QStringLiteral("2026-03-23")};
         },
         {isoMoment("2026-03-24T07:30:00+01:00"),
          WeekStatus::completed,
          {1, 2, 3, 4, 5, 6, 7},
          7,
          0,
          false,
          false,
          false,
          true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeekInputs inputs;
        c.change(inputs);
        // The whole explanation is compared, so a flag set by mistake fails even in rows about
        // something else.
        EXPECT_EQ(MorningExplanation::make(
                      isoMoment(c.now), inputs.config, inputs.state, inputs.engagement, parisCalendar()),
                  c.expected);
    }
}

}  // namespace
