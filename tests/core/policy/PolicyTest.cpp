/*
 * Tests the rules that decide whether the morning locks, and the calculations around them:
 * schedule in force, relock moment, next boundary, share of elapsed time, steps and due programs.
 * The lock table feeds named situations to Policy::shouldLock, while another table follows a
 * changed start time through carriedUnlock and checks the lock at now, one second before the
 * expected moment and on that moment. A ritual day starts at the reset time, so earlier hours
 * belong to the day before. Cases around clock changes, midnight and year ends rely on that, and
 * explicit offsets keep each expected instant unambiguous.
 */
#include "core/policy/Policy.h"

#include <array>
#include <functional>
#include <limits>

#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/policy/MorningFixtures.h"
#include "core/policy/MorningWeek.h"
#include "core/policy/TodayCard.h"
#include "core/practice/PhoneRitual.h"
#include "core/shell/PageRules.h"
#include "support/TestTimes.h"

namespace {

using MorningFixtures::commitmentUntil;

// Kiritimati is UTC+14 all year, so its calendar day is often not the machine's.
const Calendar kiritimati(QTimeZone("Pacific/Kiritimati"));

// A morning ritual that locks every day from 05:30, with a code set and nothing unlocked yet.
Config lockingConfig()
{
    Config config;
    // Must not be empty: without a code nothing locks, and rows clear this field to test exactly
    // that.
    config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$600000$00");
    config.emergencySalt = QStringLiteral("SALT");
    config.enabled = true;
    config.resetHour = 5;
    config.resetMinute = 30;
    // Weekdays count from Sunday as 1 to Saturday as 7, in the settings as well as in commitments
    // and programs.
    config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    // One enabled step is needed, since outside a commitment an empty or fully disabled list keeps
    // the morning from locking.
    config.steps = {Step::defaultWrite()};
    return config;
}

// A home zone around Paris, unchanged for months.
VacationZone parisVacationZone()
{
    VacationZone zone;
    zone.enabled = true;
    zone.latitude = 48.8566;
    zone.longitude = 2.3522;
    // Lyon, some 390 km away, lies well outside this radius.
    zone.radiusKm = 100;
    zone.label = QStringLiteral("Paris");
    // Long before the rows that use it. During a commitment a recent change of zone does not
    // count, so the row about that overwrites this value.
    zone.changedAt = isoMoment("2026-01-01T00:00:00Z");
    return zone;
}

// A reading in Lyon, about 390 km from Paris.
LocationFix lyonFix(const char* date)
{
    LocationFix fix;
    fix.latitude = 45.764;
    fix.longitude = 4.8357;
    fix.accuracy = 50;
    // The moment of the reading is the parameter because an old reading must not prove that
    // someone is away.
    fix.date = isoMoment(date);
    return fix;
}

// The unmodified inputs lock at any moment after 05:30, so a row that expects false has to name
// the reason in its setup.
struct PolicyInputs
{
    Config config = lockingConfig();
    AppState state;
    std::optional<Engagement> engagement;
    std::optional<LocationFix> fix;
};

struct LockCase
{
    const char* what;
    const char* now;
    std::function<void(PolicyInputs&)> setup;
    bool locks;
};

const std::vector<LockCase>& lockCases()
{
    // Many rows ask about Saturday 7 March 2026 at 06:00, half an hour after the reset. The
    // oversized weekday is 2^32 + 7: cut to 32 bits it would become 7, Saturday, and lock by
    // accident.
    static const std::vector<LockCase> cases = {
        {"a plain active morning", "2026-03-07T06:00:00+01:00", [](PolicyInputs&) {}, true},
        {"no emergency code",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) { in.config.emergencyCodeHash.clear(); },
         false},
        {"no emergency code, even during a commitment",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) {
             in.config.emergencyCodeHash.clear();
             // The commitment runs until June and would lock on its own, yet the missing code
             // still wins. Without a code there would be no emergency way out.
             in.engagement = commitmentUntil("2026-06-01T00:00:00Z", 5, 30, {1, 2, 3, 4, 5, 6, 7});
         },
         false},
        {"ritual switched off",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) { in.config.enabled = false; },
         false},
        {"every step disabled",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) {
             // The list is not empty but holds no enabled step, which must count the same as no
             // step.
             Step off = Step::make(StepKind::timer);
             off.enabled = false;
             in.config.steps = {off};
         },
         false},
        {"no step at all",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) { in.config.steps.clear(); },
         false},
        {"a commitment locks with the switch off and no step",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) {
             in.config.enabled = false;
             // Two reasons not to lock at once. A running commitment overrides both, so neither
             // the switch nor an emptied list gets around it.
             in.config.steps.clear();
             in.engagement = commitmentUntil("2026-06-01T00:00:00Z", 5, 30, {1, 2, 3, 4, 5, 6, 7});
         },
         true},
        {"an expired commitment changes nothing",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) {
             in.config.enabled = false;
             // Ended six days earlier, so the switched-off setting decides again.
             in.engagement = commitmentUntil("2026-03-01T00:00:00Z", 5, 30, {1, 2, 3, 4, 5, 6, 7});
         },
         false},
        {"a commitment ending exactly now is over",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) {
             in.config.enabled = false;
             // 05:00 UTC is 06:00 in Paris, the very moment asked about. The end is exclusive: the
             // commitment no longer holds at that instant.
             in.engagement = commitmentUntil("2026-03-07T05:00:00Z", 5, 30, {1, 2, 3, 4, 5, 6, 7});
         },
         false},
        {"the commitment's weekdays replace the settings'",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) {
             // Days 2 to 6 are Monday to Friday. The settings would lock on this Saturday, but the
             // commitment's list replaces theirs rather than adding to it.
             in.engagement = commitmentUntil("2026-06-01T00:00:00Z", 5, 30, {2, 3, 4, 5, 6});
         },
         false},
        {"the commitment's reset time replaces the settings'",
         "2026-03-07T07:00:00+01:00",
         [](PolicyInputs& in) {
             // Under the commitment's 08:00 reset it is still Friday, which was unlocked.
             in.state.lastUnlockedDay = QStringLiteral("2026-03-06");
             // 07:00 lies after the 05:30 of the settings but before this 08:00, so the two
             // schedules disagree on which ritual day it is.
             in.engagement = commitmentUntil("2026-06-01T00:00:00Z", 8, 0, {1, 2, 3, 4, 5, 6, 7});
         },
         false},
        {"the settings' reset time once the commitment is over",
         "2026-03-07T07:00:00+01:00",
         [](PolicyInputs& in) {
             in.state.lastUnlockedDay = QStringLiteral("2026-03-06");
             // The same moment and unlock as the row above, with the commitment already over. At
             // 05:30 Saturday began, so Friday's unlock no longer helps.
             in.engagement = commitmentUntil("2026-03-01T00:00:00Z", 8, 0, {1, 2, 3, 4, 5, 6, 7});
         },
         true},
        {"the reset time exactly, yesterday unlocked",
         "2026-03-07T05:30:00+01:00",
         [](PolicyInputs& in) { in.state.lastUnlockedDay = QStringLiteral("2026-03-06"); },
         true},
        {"one second before the reset, yesterday unlocked",
         "2026-03-07T05:29:59+01:00",
         [](PolicyInputs& in) { in.state.lastUnlockedDay = QStringLiteral("2026-03-06"); },
         false},
        {"Saturday 00:10 belongs to Friday, an active day",
         "2026-03-07T00:10:00+01:00",
         [](PolicyInputs& in) { in.config.activeWeekdays = {6}; },
         true},
        {"Saturday 00:10 belongs to Friday, not Saturday",
         "2026-03-07T00:10:00+01:00",
         [](PolicyInputs& in) { in.config.activeWeekdays = {7}; },
         false},
        {"no active weekday never locks",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) { in.config.activeWeekdays.clear(); },
         false},
        {"a weekday too large for an int does not wrap to Saturday",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) { in.config.activeWeekdays = {(qint64(1) << 32) + 7}; },
         false},
        {"new year's morning before the reset belongs to 31 December",
         "2027-01-01T03:00:00+01:00",
         [](PolicyInputs& in) { in.state.lastUnlockedDay = QStringLiteral("2026-12-31"); },
         false},
        {"new year's morning at the reset",
         "2027-01-01T05:30:00+01:00",
         [](PolicyInputs& in) { in.state.lastUnlockedDay = QStringLiteral("2026-12-31"); },
         true},
        {"1 March before the reset belongs to 28 February",
         "2026-03-01T05:00:00+01:00",
         [](PolicyInputs& in) { in.state.lastUnlockedDay = QStringLiteral("2026-02-28"); },
         false},
        {"spring forward, reset in the skipped hour, before the gap",
         "2026-03-29T01:59:59+01:00",
         [](PolicyInputs& in) {
             // The minute stays 30, so the reset is 02:30, which does not exist on 29 March. One
             // second before the gap it is still the 28th, already unlocked.
             in.config.resetHour = 2;
             in.state.lastUnlockedDay = QStringLiteral("2026-03-28");
         },
         false},
        {"spring forward, reset in the skipped hour, right after the gap",
         "2026-03-29T03:00:00+02:00",
         [](PolicyInputs& in) {
             // 03:00+02:00 follows 01:59:59+01:00 by one second. The new day starts there, without
             // waiting for 03:30.
             in.config.resetHour = 2;
             in.state.lastUnlockedDay = QStringLiteral("2026-03-28");
         },
         true},
        {"fall back, the first 02:30 starts the day",
         "2026-10-25T02:30:00+02:00",
         [](PolicyInputs& in) {
             // On 25 October 02:30 comes twice, first with +02:00 and an hour later with +01:00.
             // The first one starts the day.
             in.config.resetHour = 2;
             in.state.lastUnlockedDay = QStringLiteral("2026-10-24");
         },
         true},
        {"fall back, the repeated 02:15 is still the new day",
         "2026-10-25T02:15:00+01:00",
         [](PolicyInputs& in) {
             // This 02:15 reads earlier than 02:30 but comes 45 minutes after the first 02:30.
             // Comparing wall times instead of instants would put it back on the 24th.
             in.config.resetHour = 2;
             in.state.lastUnlockedDay = QStringLiteral("2026-10-24");
         },
         true},
        {"fall back, 02:29 of the first pass is the day before",
         "2026-10-25T02:29:00+02:00",
         [](PolicyInputs& in) {
             // One minute before the first 02:30, so the unlocked day of the 24th still holds.
             in.config.resetHour = 2;
             in.state.lastUnlockedDay = QStringLiteral("2026-10-24");
         },
         false},
        {"a pause protects its first day",
         "2026-07-01T06:00:00+02:00",
         [](PolicyInputs& in) {
             // Declared a month ahead, so the row depends on the dates of the pause and not on how
             // early it was created.
             in.config.pauses = {Pause::make(QStringLiteral("2026-07-01"),
                                             QStringLiteral("2026-07-14"),
                                             isoMoment("2026-06-01T10:00:00Z"))};
         },
         false},
        {"a pause protects its last day",
         "2026-07-14T23:00:00+02:00",
         [](PolicyInputs& in) {
             in.config.pauses = {Pause::make(QStringLiteral("2026-07-01"),
                                             QStringLiteral("2026-07-14"),
                                             isoMoment("2026-06-01T10:00:00Z"))};
         },
         false},
        {"the morning after a pause before the reset still belongs to it",
         "2026-07-15T05:00:00+02:00",
         [](PolicyInputs& in) {
             // At 05:00 the 15 July reset has not come, so the ritual day is still the 14th, the
             // last day of the pause.
             in.config.pauses = {Pause::make(QStringLiteral("2026-07-01"),
                                             QStringLiteral("2026-07-14"),
                                             isoMoment("2026-06-01T10:00:00Z"))};
         },
         false},
        {"the day after a pause locks again",
         "2026-07-15T06:00:00+02:00",
         [](PolicyInputs& in) {
             // The same pause an hour later: past 05:30 the ritual day is the 15th, which the
             // pause does not cover.
             in.config.pauses = {Pause::make(QStringLiteral("2026-07-01"),
                                             QStringLiteral("2026-07-14"),
                                             isoMoment("2026-06-01T10:00:00Z"))};
         },
         true},
        {"a late pause protects the day without a commitment",
         "2026-07-01T06:00:00+02:00",
         [](PolicyInputs& in) {
             // Created at 22:00 Paris time, two hours before the day it covers. Without a
             // commitment, how late it was declared does not matter.
             in.config.pauses = {Pause::make(QStringLiteral("2026-07-01"),
                                             QStringLiteral("2026-07-01"),
                                             isoMoment("2026-06-30T20:00:00Z"))};
         },
         false},
        {"a late pause does not protect the day during a commitment",
         "2026-07-01T06:00:00+02:00",
         [](PolicyInputs& in) {
             in.config.pauses = {Pause::make(QStringLiteral("2026-07-01"),
                                             QStringLiteral("2026-07-01"),
                                             isoMoment("2026-06-30T20:00:00Z"))};
             // The same late pause as above. The commitment makes the lead time count, so a pause
             // added the evening before cannot cancel the morning.
             in.engagement = commitmentUntil("2026-09-01T00:00:00Z", 5, 30, {1, 2, 3, 4, 5, 6, 7});
         },
         true},
        {"a pause declared 48 hours ahead protects the day during a commitment",
         "2026-07-01T06:00:00+02:00",
         [](PolicyInputs& in) {
             // The first pause is over and does not cover the day, so the check has to look past
             // it. The second was created at midnight on 29 June Paris time, exactly 48 hours
             // before 1 July begins, which is just enough.
             in.config.pauses = {
                 Pause::make(QStringLiteral("2026-06-20"),
                             QStringLiteral("2026-06-25"),
                             isoMoment("2026-06-01T10:00:00Z")),
                 Pause::make(QStringLiteral("2026-07-01"),
                             QStringLiteral("2026-07-03"),
                             isoMoment("2026-06-28T22:00:00Z")),
             };
             in.engagement = commitmentUntil("2026-09-01T00:00:00Z", 5, 30, {1, 2, 3, 4, 5, 6, 7});
         },
         false},
        {"away from the vacation zone with a fresh fix",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) {
             in.config.vacationZone = parisVacationZone();
             // 04:00 UTC is 05:00 in Paris, one hour before the moment asked about, so the reading
             // is fresh enough to show someone away.
             in.fix = lyonFix("2026-03-07T04:00:00Z");
         },
         false},
        {"away, but the fix is stale",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) {
             in.config.vacationZone = parisVacationZone();
             // Nine hours before the moment asked about. A reading that old is ignored and the
             // morning locks as usual.
             in.fix = lyonFix("2026-03-06T20:00:00Z");
         },
         true},
        {"a vacation zone without a fix",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) { in.config.vacationZone = parisVacationZone(); },
         true},
        {"away during a commitment, zone changed yesterday",
         "2026-03-07T06:00:00+01:00",
         [](PolicyInputs& in) {
             in.config.vacationZone = parisVacationZone();
             // Changed 17 hours earlier. The reading is as fresh as in the first away row, but
             // during a commitment such a recent change gives no exemption.
             in.config.vacationZone.changedAt = isoMoment("2026-03-06T12:00:00Z");
             in.fix = lyonFix("2026-03-07T04:00:00Z");
             in.engagement = commitmentUntil("2026-06-01T00:00:00Z", 5, 30, {1, 2, 3, 4, 5, 6, 7});
         },
         true},
        {"today unlocked, no relock",
         "2026-03-07T23:59:00+01:00",
         [](PolicyInputs& in) {
             in.state.lastUnlockedDay = QStringLiteral("2026-03-07");
             // The relock delay is left unset, so the unlock holds until the next reset, here
             // right up to 23:59.
             in.state.unlockedAt = isoMoment("2026-03-07T07:00:00+01:00");
         },
         false},
        {"today unlocked, relock after 30 minutes, one second early",
         "2026-03-07T07:29:59+01:00",
         [](PolicyInputs& in) {
             in.config.relockAfterMinutes = 30;
             in.state.lastUnlockedDay = QStringLiteral("2026-03-07");
             // 07:00 plus 30 minutes is 07:30, so at 07:29:59 the unlock still holds.
             in.state.unlockedAt = isoMoment("2026-03-07T07:00:00+01:00");
         },
         false},
        {"today unlocked, relock after 30 minutes, on time",
         "2026-03-07T07:30:00+01:00",
         [](PolicyInputs& in) {
             in.config.relockAfterMinutes = 30;
             in.state.lastUnlockedDay = QStringLiteral("2026-03-07");
             // The relock moment itself already locks, even though the day is still marked as
             // unlocked.
             in.state.unlockedAt = isoMoment("2026-03-07T07:00:00+01:00");
         },
         true},
        {"yesterday unlocked, the new day locks without relock",
         "2026-03-08T05:30:00+01:00",
         [](PolicyInputs& in) {
             // An unlock belongs to one ritual day. At 05:30 on the 8th a new one begins, and no
             // relock delay is needed to lock.
             in.state.lastUnlockedDay = QStringLiteral("2026-03-07");
             in.state.unlockedAt = isoMoment("2026-03-07T07:00:00+01:00");
         },
         true},
    };
    return cases;
}

TEST(PolicyTest, ShouldLockInParis)
{
    for (const LockCase& c : lockCases()) {
        SCOPED_TRACE(c.what);
        // Built anew for each row, so no setup leaks into the next one.
        PolicyInputs in;
        c.setup(in);
        EXPECT_EQ(
            Policy::shouldLock(isoMoment(c.now), in.config, in.state, in.engagement, in.fix, parisCalendar()),
            c.locks);
    }
}

// The same instant is asked in two zones, so a calendar day taken from the machine's clock or from
// UTC would fail here.
TEST(PolicyTest, ShouldLockReadsTheWeekdayInTheHomeZone)
{
    // 10:00 UTC on Saturday 7 March is Sunday 00:00 in Kiritimati, but still Saturday in Chatham and Paris.
    Config config = lockingConfig();
    // With the reset at midnight the ritual day equals the calendar day, which leaves the zone as
    // the only thing that shifts the weekday.
    config.resetHour = 0;
    config.resetMinute = 0;
    config.activeWeekdays = {1};
    const QDateTime now = isoMoment("2026-03-07T10:00:00Z");
    EXPECT_TRUE(Policy::shouldLock(now, config, AppState(), std::nullopt, std::nullopt, kiritimati));
    // One second earlier it is Saturday 23:59:59 there, and weekday 1 has not begun.
    EXPECT_FALSE(
        Policy::shouldLock(now.addSecs(-1), config, AppState(), std::nullopt, std::nullopt, kiritimati));
    EXPECT_FALSE(Policy::shouldLock(now, config, AppState(), std::nullopt, std::nullopt, parisCalendar()));

    AppState unlocked;
    // The unlocked day is a date in the home zone: the 8th, although UTC still says the 7th.
    unlocked.lastUnlockedDay = QStringLiteral("2026-03-08");
    EXPECT_FALSE(Policy::shouldLock(now, config, unlocked, std::nullopt, std::nullopt, kiritimati));
}

TEST(PolicyTest, ScheduleInForceIsTheRunningCommitmentsOnly)
{
    const Config config = lockingConfig();
    const std::optional<Engagement> engagement = commitmentUntil("2026-06-01T00:00:00Z", 8, 15, {2, 3});
    // Read as hour, minute, weekdays and whether a commitment sets them.
    const Policy::Schedule committed{8, 15, {2, 3}, true};
    const Policy::Schedule own{5, 30, {1, 2, 3, 4, 5, 6, 7}, false};
    EXPECT_EQ(Policy::scheduleInForce(isoMoment("2026-05-31T23:59:59Z"), config, engagement), committed);
    // The end instant itself already belongs to the settings. One second earlier, in the line
    // above, the commitment still holds.
    EXPECT_EQ(Policy::scheduleInForce(isoMoment("2026-06-01T00:00:00Z"), config, engagement), own);
    EXPECT_EQ(Policy::scheduleInForce(isoMoment("2026-03-01T00:00:00Z"), config, std::nullopt), own);
}

TEST(PolicyTest, RelockDateCountsFromTheLastUnlock)
{
    Config config = lockingConfig();
    AppState state;
    // Nothing has been unlocked, so there is nothing to count from.
    EXPECT_EQ(Policy::relockDate(config, state), std::nullopt);
    state.unlockedAt = isoMoment("2026-03-29T01:45:00+01:00");
    // There is an unlock now, but the default settings have no relock delay, so still no date.
    EXPECT_EQ(Policy::relockDate(config, state), std::nullopt);

    // Minutes are elapsed time: 30 minutes after 01:45 on the spring-forward night is 03:15 summer time.
    config.relockAfterMinutes = 30;
    EXPECT_EQ(Policy::relockDate(config, state), isoMoment("2026-03-29T03:15:00+02:00"));
    // The date is inclusive: not due at 03:14:59, due at 03:15:00.
    EXPECT_FALSE(Policy::relockDue(isoMoment("2026-03-29T03:14:59+02:00"), config, state));
    EXPECT_TRUE(Policy::relockDue(isoMoment("2026-03-29T03:15:00+02:00"), config, state));

    // A negative delay counts as none. Added as it stands, it would give a moment before the
    // unlock and lock at once.
    config.relockAfterMinutes = -5;
    EXPECT_EQ(Policy::relockDate(config, state), std::nullopt);
    EXPECT_FALSE(Policy::relockDue(isoMoment("2027-01-01T00:00:00Z"), config, state));

    // A delay no calendar can hold never comes, rather than wrapping into the past.
    config.relockAfterMinutes = std::numeric_limits<qint64>::max();
    EXPECT_EQ(Policy::relockDate(config, state), std::nullopt);
    EXPECT_FALSE(Policy::relockDue(isoMoment("2027-01-01T00:00:00Z"), config, state));
}

// One change of the morning time: when it happens, the old and new times, the progress before it,
// and what must hold afterwards.
struct ResetChangeCase
{
    /// The progress before the change: the last unlocked day, its moment (none for the day the first code
    /// was set), the relock delay in minutes and whether that day's morning was done.
    struct Unlock
    {
        const char* day;
        const char* at;
        int relockMinutes;
    };

    /// The progress's day once the change is followed, whether the unlock moment stays, and the first moment
    /// the morning locks under the new time (none: due at once).
    struct Outcome
    {
        const char* day;
        bool keepsUnlockedAt;
        const char* nextLock;
    };

    const char* what;
    const char* now;
    std::array<int, 4> change;  // from hour, from minute, to hour, to minute
    Unlock before;
    Outcome after;
};

// A morning time moved later never makes a lock due before the new time; one moved earlier past the present
// moment starts a ritual day that is due at once, unless the day it leaves was the one the first code was set
// on, which never locks. Under a commitment, whose time may only move earlier, the same holds.
TEST(PolicyTest, AChangedResetTimeKeepsEveryDayItStartsDue)
{
    // Take the older unlock: at 11:44 the time moves from 07:00 to 11:46, so under the new time it
    // is still 15 December. The last unlock was on the 10th, which would make the 15th due at
    // once. The day is therefore moved to the 15th without its unlock moment, so no relock starts
    // from it, and the lock waits for 11:46 on the 16th.
    const ResetChangeCase cases[] = {
        {"later the same day, today done: the new time today is done too",
         "2026-12-16T11:44:00+01:00",
         {7, 0, 11, 46},
         {"2026-12-16", "2026-12-16T11:41:00+01:00", 0},
         {"2026-12-16", true, "2026-12-17T11:46:00+01:00"}},
        {"later the same day, today done: its relock delay still runs",
         "2026-12-16T11:44:00+01:00",
         {7, 0, 11, 46},
         {"2026-12-16", "2026-12-16T11:41:00+01:00", 30},
         {"2026-12-16", true, "2026-12-16T12:11:00+01:00"}},
        {"later the same day, today done, a relock delay ending before the new time",
         "2026-12-16T07:20:00+01:00",
         {7, 0, 11, 0},
         {"2026-12-16", "2026-12-16T07:05:00+01:00", 30},
         {"2026-12-16", true, "2026-12-16T07:35:00+01:00"}},
        {"later, before today's morning was done: yesterday's done day holds until the new time",
         "2026-12-16T07:20:00+01:00",
         {7, 0, 11, 0},
         {"2026-12-15", "2026-12-15T07:05:00+01:00", 0},
         {"2026-12-15", true, "2026-12-16T11:00:00+01:00"}},
        {"later, an older unlock: the day before ended under the old time and starts no relock",
         "2026-12-16T11:44:00+01:00",
         {7, 0, 11, 46},
         {"2026-12-10", "2026-12-10T07:20:00+01:00", 30},
         {"2026-12-15", false, "2026-12-16T11:46:00+01:00"}},
        {"later, back across midnight",
         "2026-12-17T00:20:00+01:00",
         {0, 0, 0, 30},
         {"2026-12-17", "2026-12-17T00:05:00+01:00", 0},
         {"2026-12-17", true, "2026-12-18T00:30:00+01:00"}},
        {"earlier past now, yesterday done: today's ritual is due at once",
         "2026-12-16T06:59:00+01:00",
         {7, 0, 6, 0},
         {"2026-12-15", "2026-12-15T07:10:00+01:00", 0},
         {"2026-12-15", true, nullptr}},
        {"earlier past now, yesterday done in today's small hours",
         "2026-12-16T11:44:00+01:00",
         {12, 0, 8, 0},
         {"2026-12-15", "2026-12-16T11:20:00+01:00", 30},
         {"2026-12-15", true, nullptr}},
        {"earlier, across midnight",
         "2026-12-17T00:20:00+01:00",
         {23, 0, 0, 10},
         {"2026-12-16", "2026-12-16T23:05:00+01:00", 0},
         {"2026-12-16", true, nullptr}},
        {"earlier past now, no unlock at all",
         "2026-12-16T06:59:00+01:00",
         {7, 0, 6, 0},
         {"", nullptr, 0},
         {"", false, nullptr}},
        {"earlier past now, the day the first code was set: it never locks",
         "2026-12-16T07:30:00+01:00",
         {8, 0, 7, 0},
         {"2026-12-15", nullptr, 0},
         {"2026-12-16", false, "2026-12-17T07:00:00+01:00"}},
        {"earlier, after today's morning was done: nothing changes",
         "2026-12-16T07:20:00+01:00",
         {7, 0, 6, 0},
         {"2026-12-16", "2026-12-16T07:05:00+01:00", 0},
         {"2026-12-16", true, "2026-12-17T06:00:00+01:00"}},
        {"within the same ritual day nothing changes",
         "2026-12-16T11:44:00+01:00",
         {7, 0, 8, 0},
         {"2026-12-16", "2026-12-16T07:20:00+01:00", 0},
         {"2026-12-16", true, "2026-12-17T08:00:00+01:00"}},
        {"spring forward: a time in the gap is the end of the gap",
         "2026-03-29T03:10:00+02:00",
         {2, 30, 3, 30},
         {"2026-03-29", "2026-03-29T03:05:00+02:00", 0},
         {"2026-03-29", true, "2026-03-30T03:30:00+02:00"}},
        {"fall back: a repeated time is its first occurrence",
         "2026-10-25T02:30:00+02:00",
         {2, 15, 2, 45},
         {"2026-10-25", "2026-10-25T02:20:00+02:00", 0},
         {"2026-10-25", true, "2026-10-26T02:45:00+01:00"}},
    };
    // Each row runs twice, once with the new time in the settings and once with it in a
    // commitment, since both must carry progress in the same way.
    for (const bool engaged : {false, true}) {
        for (const ResetChangeCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (engaged ? " (commitment)" : ""));
            const QDateTime now = isoMoment(c.now);
            Config config = lockingConfig();
            config.relockAfterMinutes = c.before.relockMinutes;
            std::optional<Engagement> engagement;
            if (engaged) {
                // The settings keep their 05:30 here, so reading the time from them instead of the
                // commitment would give wrong results. The end lies beyond all moments in the
                // table.
                engagement =
                    commitmentUntil("2027-06-01T00:00:00Z", c.change[2], c.change[3], {1, 2, 3, 4, 5, 6, 7});
            } else {
                config.resetHour = c.change[2];
                config.resetMinute = c.change[3];
            }
            // Written out by hand because the config and the commitment already hold the new time.
            // Weekdays and the commitment flag match the later schedule, so the time is all that
            // differs.
            const Policy::Schedule before{c.change[0], c.change[1], {1, 2, 3, 4, 5, 6, 7}, engaged};
            const Policy::Schedule after = Policy::scheduleInForce(now, config, engagement);
            // Confirms that the intended source is in force. Otherwise the second pass could test
            // the settings again without anyone noticing.
            ASSERT_EQ(after.engaged, engaged);
            AppState state;
            state.lastUnlockedDay = QString::fromLatin1(c.before.day);
            // A row without an unlock moment stands for the day the first code was set, or for no
            // unlock at all, so no completed day and no history are recorded for it.
            if (c.before.at != nullptr) {
                state.unlockedAt = isoMoment(c.before.at);
                // A real unlock leaves the day both in the completed list and in the history,
                // which is the trace that tells it apart from the day a code was first set.
                state.completedDays = {state.lastUnlockedDay};
                DayRecord record;
                record.day = state.lastUnlockedDay;
                state.history = {record};
            }

            // carriedUnlock returns a state only when the progress has to move to another day.
            // Empty means that the old state still holds.
            const std::optional<AppState> carried =
                Policy::carriedUnlock(now, before, after, state, parisCalendar());
            // The rest of the loop works on the state that is in use after the change, whether it
            // was carried or kept.
            const AppState followed = carried.value_or(state);
            // A returned state must differ in its day, so callers never receive a copy that
            // changes nothing there.
            EXPECT_EQ(carried.has_value(), followed.lastUnlockedDay != state.lastUnlockedDay);
            EXPECT_EQ(followed.lastUnlockedDay, QString::fromLatin1(c.after.day));
            EXPECT_EQ(followed.unlockedAt.has_value(), c.after.keepsUnlockedAt);

            // No later moment is expected: the new day must lock right now, and the card must name
            // the present moment.
            if (c.after.nextLock == nullptr) {
                EXPECT_TRUE(
                    Policy::shouldLock(now, config, followed, engagement, std::nullopt, parisCalendar()));
                EXPECT_EQ(TodayCard::nextLock(now, config, followed, engagement, parisCalendar()), now);
                continue;
            }
            const QDateTime nextLock = isoMoment(c.after.nextLock);
            // Checking now and the last second before the expected lock, then the lock itself,
            // fixes the edge to the second. A lock that came early or late would fail.
            for (const QDateTime& at : {now, nextLock.addSecs(-1)}) {
                EXPECT_FALSE(
                    Policy::shouldLock(at, config, followed, engagement, std::nullopt, parisCalendar()))
                    << at.toString(Qt::ISODate).toStdString();
            }
            EXPECT_TRUE(
                Policy::shouldLock(nextLock, config, followed, engagement, std::nullopt, parisCalendar()));
            // Today's "next morning" tells the same moment.
            EXPECT_EQ(TodayCard::nextLock(now, config, followed, engagement, parisCalendar()), nextLock);
        }
    }
}

// The morning done at 07:05, then moved to 11:00: until 11:00 the moment belongs to the day before under the
// new time, yet every view reads today as done, and the week shows today's morning done.
TEST(PolicyTest, AMorningDoneThenMovedLaterReadsAsDoneBeforeAndAfterTheNewTime)
{
    // The config already holds the new time. The state below was earned under the old one and is
    // used as it is, without carriedUnlock.
    Config config = lockingConfig();
    config.resetHour = 11;
    config.resetMinute = 0;
    AppState state;
    // At 07:20 the new 11:00 reset puts the moment on the 15th, while the last unlocked day is the
    // 16th. A plain test for equal days would call today undone.
    state.lastUnlockedDay = QStringLiteral("2026-12-16");
    state.unlockedAt = isoMoment("2026-12-16T07:05:00+01:00");
    state.completedDays = {QStringLiteral("2026-12-16")};
    // The first moment lies before the new time and the second after it; all views must answer the
    // same at both.
    for (const char* moment : {"2026-12-16T07:20:00+01:00", "2026-12-16T11:30:00+01:00"}) {
        SCOPED_TRACE(moment);
        const QDateTime now = isoMoment(moment);
        EXPECT_TRUE(PageRules::unlockedNow(now, config, state, std::nullopt, parisCalendar()));
        EXPECT_EQ(PageRules::status(now, config, state, std::nullopt, parisCalendar()).title,
                  QStringLiteral("Zelmar fait aujourd'hui"));
        EXPECT_EQ(PhoneRitual::status(now, config, state, std::nullopt, parisCalendar()), DayStatus::done);
        const std::vector<MorningWeekDay> week =
            MorningWeek::days(now, config, state, std::nullopt, parisCalendar());
        // Guards the two indexes below.
        ASSERT_GE(week.size(), 2U);
        // 16 December 2026 is a Wednesday, so the list opens with the current day rather than with
        // Monday.
        EXPECT_EQ(week[0].status, MorningWeekDay::Status::completed);
        EXPECT_EQ(week[1].status, MorningWeekDay::Status::scheduled);
    }
}

// One call to nextBoundary: the calendar, the moment to search from, the time of day and the
// weekdays allowed.
struct BoundaryCase
{
    const char* what;
    const Calendar* calendar;
    // The boundary must be strictly later than this moment.
    const char* after;
    int hour;
    int minute;
    // An empty list means that any day will do. This differs from a list in which no entry is a
    // real weekday.
    std::vector<int> weekdays;
    const char* expected;
};

TEST(PolicyTest, NextBoundaryIsTheNextResetOnAnActiveDay)
{
    // Monday to Friday, given that 1 is Sunday.
    const std::vector<int> weekdaysOnly{2, 3, 4, 5, 6};
    const std::vector<int> everyDay{1, 2, 3, 4, 5, 6, 7};
    // Starting exactly on a boundary gives the following one: 9 March 07:00 leads to 10 March
    // 07:00. If no day or time fits, as with weekday 9 or hour 24, the answer is seven calendar
    // days later at the same wall time. From 25 March 12:00 that is 1 April 12:00, only 167 hours
    // on because of the clock change.
    const BoundaryCase cases[] = {
        {"Saturday evening, weekdays only",
         &parisCalendar(),
         "2026-03-07T22:00:00+01:00",
         7,
         0,
         weekdaysOnly,
         "2026-03-09T07:00:00+01:00"},
        {"Saturday evening, no weekday list",
         &parisCalendar(),
         "2026-03-07T22:00:00+01:00",
         7,
         0,
         {},
         "2026-03-08T07:00:00+01:00"},
        {"earlier the same day",
         &parisCalendar(),
         "2026-03-09T06:59:59+01:00",
         7,
         0,
         everyDay,
         "2026-03-09T07:00:00+01:00"},
        {"exactly at the boundary",
         &parisCalendar(),
         "2026-03-09T07:00:00+01:00",
         7,
         0,
         everyDay,
         "2026-03-10T07:00:00+01:00"},
        {"reset in the skipped hour",
         &parisCalendar(),
         "2026-03-28T23:00:00+01:00",
         2,
         30,
         everyDay,
         "2026-03-29T03:00:00+02:00"},
        {"across the spring change, the wall time stays",
         &parisCalendar(),
         "2026-03-28T08:00:00+01:00",
         7,
         0,
         {2},
         "2026-03-30T07:00:00+02:00"},
        {"repeated hour: the first occurrence",
         &parisCalendar(),
         "2026-10-24T23:00:00+02:00",
         2,
         30,
         everyDay,
         "2026-10-25T02:30:00+02:00"},
        {"repeated hour: the second pass is not a boundary",
         &parisCalendar(),
         "2026-10-25T02:30:00+02:00",
         2,
         30,
         everyDay,
         "2026-10-26T02:30:00+01:00"},
        {"year end", &parisCalendar(), "2026-12-31T23:00:00+01:00", 5, 30, {6}, "2027-01-01T05:30:00+01:00"},
        {"month end", &parisCalendar(), "2026-02-28T12:00:00+01:00", 5, 30, {1}, "2026-03-01T05:30:00+01:00"},
        {"the same weekday a week later",
         &parisCalendar(),
         "2026-03-09T08:00:00+01:00",
         7,
         0,
         {2},
         "2026-03-16T07:00:00+01:00"},
        {"no day qualifies: a week later on the calendar",
         &parisCalendar(),
         "2026-03-25T12:00:00+01:00",
         7,
         0,
         {9},
         "2026-04-01T12:00:00+02:00"},
        {"the week-later fallback keeps the milliseconds",
         &parisCalendar(),
         "2026-03-25T12:00:00.250+01:00",
         7,
         0,
         {9},
         "2026-04-01T12:00:00.250+02:00"},
        {"an impossible hour: a week later",
         &parisCalendar(),
         "2026-03-09T08:00:00+01:00",
         24,
         0,
         {},
         "2026-03-16T08:00:00+01:00"},
        {"far from UTC, the zone's own weekday",
         &kiritimati,
         "2026-03-07T10:00:00Z",
         6,
         0,
         {1},
         "2026-03-08T06:00:00+14:00"},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Policy::nextBoundary(isoMoment(c.after), c.hour, c.minute, c.weekdays, *c.calendar),
                  isoMoment(c.expected));
    }
}

TEST(PolicyTest, NextLockTakesTheRelockWhenItComesFirst)
{
    const std::vector<int> everyDay{1, 2, 3, 4, 5, 6, 7};
    Config config = lockingConfig();
    AppState state;
    const QDateTime boundary = isoMoment("2026-03-08T05:30:00+01:00");
    // Captures config and state by reference, so each call sees the changes made just before it.
    const auto nextLock = [&](const char* now) {
        return Policy::nextLock(isoMoment(now), config, state, 5, 30, everyDay, parisCalendar());
    };

    // Nothing has been unlocked, so the next reset, 05:30 on the 8th, is the answer.
    EXPECT_EQ(nextLock("2026-03-07T07:10:00+01:00"), boundary);

    state.unlockedAt = isoMoment("2026-03-07T07:00:00+01:00");
    EXPECT_EQ(nextLock("2026-03-07T07:10:00+01:00"), boundary);  // no relock delay

    config.relockAfterMinutes = 30;
    // 07:00 plus 30 minutes is 07:30, well before tomorrow's reset.
    EXPECT_EQ(nextLock("2026-03-07T07:10:00+01:00"), isoMoment("2026-03-07T07:30:00+01:00"));
    // At 09:00 the relock of 07:30 has passed, so the answer is the present moment and never a
    // past one.
    EXPECT_EQ(nextLock("2026-03-07T09:00:00+01:00"), isoMoment("2026-03-07T09:00:00+01:00"));

    // A relock after the next boundary is not shown.
    config.relockAfterMinutes = 24 * 60;
    EXPECT_EQ(nextLock("2026-03-07T07:10:00+01:00"), boundary);
}

TEST(PolicyTest, ElapsedShareStaysWithinZeroAndOne)
{
    struct Case
    {
        const char* what;
        const char* now;
        const char* from;
        const char* to;
        double share;
    };

    // A period with no length or with its ends reversed counts as finished, so it gives 1 instead
    // of dividing by zero or going negative. Inside a normal period, 15 of 60 minutes gives 0.25,
    // and moments outside it are held at 0 or 1.
    const Case cases[] = {
        {"empty period", "2026-03-07T07:00:00Z", "2026-03-07T07:00:00Z", "2026-03-07T07:00:00Z", 1},
        {"reversed period", "2026-03-07T07:00:00Z", "2026-03-07T08:00:00Z", "2026-03-07T07:00:00Z", 1},
        {"before the start", "2026-03-07T06:00:00Z", "2026-03-07T07:00:00Z", "2026-03-07T08:00:00Z", 0},
        {"at the start", "2026-03-07T07:00:00Z", "2026-03-07T07:00:00Z", "2026-03-07T08:00:00Z", 0},
        {"a quarter", "2026-03-07T07:15:00Z", "2026-03-07T07:00:00Z", "2026-03-07T08:00:00Z", 0.25},
        {"after the end", "2026-03-07T09:00:00Z", "2026-03-07T07:00:00Z", "2026-03-07T08:00:00Z", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(Policy::elapsedShare(isoMoment(c.now), isoMoment(c.from), isoMoment(c.to)), c.share);
    }
    // An invalid date for now reads as not started.
    EXPECT_DOUBLE_EQ(Policy::elapsedShare(
                         QDateTime(), isoMoment("2026-03-07T07:00:00Z"), isoMoment("2026-03-07T08:00:00Z")),
                     0);
}

TEST(PolicyTest, EffectiveStepsFallBackToWritingOnlyDuringACommitment)
{
    Config config = lockingConfig();
    Step off = Step::make(StepKind::checklist);
    off.enabled = false;
    // The disabled step stays in the list that comes back: effectiveSteps passes a configured list
    // through whole and leaves filtering to its callers.
    config.steps = {off, Step::make(StepKind::timer)};
    EXPECT_EQ(Policy::effectiveSteps(config, false), config.steps);
    EXPECT_EQ(Policy::effectiveSteps(config, true), config.steps);

    // Emptying the list is what brings in the fallback, and a commitment is needed as well.
    config.steps.clear();
    EXPECT_TRUE(Policy::effectiveSteps(config, false).empty());
    const std::vector<Step> committed = Policy::effectiveSteps(config, true);
    // front() on an empty vector is undefined, so the size must be settled first.
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed.front().kind, StepKind::write);
    EXPECT_EQ(committed.front().title, QStringLiteral("Intention du jour"));
}

TEST(PolicyTest, DueProgramIsTheFirstUnfinishedCoveringRitual)
{
    // Whole-hour rituals with one timer step. Without weekdays set, they run on the day used here.
    const auto ritual = [](const QString& name, int startHour, int endHour) {
        return Program::make(name,
                             startHour,
                             0,
                             endHour,
                             0,
                             {Step::make(StepKind::timer)},
                             QStringLiteral("sun.max.fill"),
                             QStringLiteral("yellow"));
    };
    Config config = lockingConfig();
    const Program reading = ritual(QStringLiteral("Lecture"), 18, 20);
    const Program evening = ritual(QStringLiteral("Soirée"), 19, 21);
    // The two overlap between 19:00 and 20:00. The list order decides which one is due then.
    config.programs = {reading, evening};
    AppState state;
    const QDateTime now = isoMoment("2026-03-07T19:30:00+01:00");
    // Returns the name of the due program, or an empty string for none, and reads config and state
    // at the time of the call.
    const auto due = [&](const QDateTime& at, const Calendar& calendar = parisCalendar()) {
        const std::optional<Program> program = Policy::dueProgram(at, config, state, calendar);
        return program ? program->name : QString();
    };

    EXPECT_EQ(due(now), QStringLiteral("Lecture"));
    // The end is exclusive: at 20:00 the first ritual is over, although it was never finished, and
    // the second one takes over.
    EXPECT_EQ(due(isoMoment("2026-03-07T20:00:00+01:00")), QStringLiteral("Soirée"));
    EXPECT_EQ(due(isoMoment("2026-03-07T21:00:00+01:00")), QString());
    // The same wall time in a zone far from Paris is another moment, outside both windows.
    EXPECT_EQ(due(now, kiritimati), QString());

    // A done key ties a program to one day, so finishing the first ritual uncovers the second for
    // the rest of the overlap.
    state.programsDone = {reading.doneKey(QStringLiteral("2026-03-07"))};
    EXPECT_EQ(due(now), QStringLiteral("Soirée"));
    state.programsDone.append(evening.doneKey(QStringLiteral("2026-03-07")));
    EXPECT_EQ(due(now), QString());
    // Yesterday's done keys do not finish today's occurrences.
    EXPECT_EQ(due(isoMoment("2026-03-08T19:30:00+01:00")), QStringLiteral("Lecture"));

    // The finished marks are removed first, so the missing code is the one remaining reason for no
    // program.
    state.programsDone.clear();
    config.emergencyCodeHash.clear();
    EXPECT_EQ(due(now), QString());
}

TEST(PolicyTest, DueProgramSkipsWhatCannotRun)
{
    struct Case
    {
        const char* what;
        std::function<void(Program&)> change;
        const char* now;
        // Decides which occurrence was finished: the day is the one on which the window started,
        // not the one on which it ends.
        const char* doneDay;  // nullptr: nothing finished
        bool due;
    };

    const auto unchanged = [](Program&) {
    };
    // The window runs from 23:00 to 01:00, so 00:30 on the 8th belongs to the occurrence of
    // Saturday the 7th. Its weekday and its done key are both taken from that Saturday. Likewise,
    // 00:30 on 1 January 2027 needs weekday 5, because 31 December is a Thursday.
    const Case cases[] = {
        {"an ordinary covering ritual", unchanged, "2026-03-07T23:30:00+01:00", nullptr, true},
        {"switched off", [](Program& p) { p.enabled = false; }, "2026-03-07T23:30:00+01:00", nullptr, false},
        {"every step disabled",
         [](Program& p) { p.steps.front().enabled = false; },
         "2026-03-07T23:30:00+01:00",
         nullptr,
         false},
        {"a night block, which has no step",
         [](Program& p) {
             // Steps are cleared along with the kind, so the row matches a real block. It covers
             // the moment but offers nothing to do.
             p.steps.clear();
             p.kind = QLatin1String(Program::kindBlock);
         },
         "2026-03-07T23:30:00+01:00",
         nullptr,
         false},
        {"not one of its weekdays",
         [](Program& p) { p.weekdays = {2}; },
         "2026-03-07T23:30:00+01:00",
         nullptr,
         false},
        {"after midnight, the occurrence started on an active Saturday",
         [](Program& p) { p.weekdays = {7}; },
         "2026-03-08T00:30:00+01:00",
         nullptr,
         true},
        {"after midnight, finished the evening before",
         unchanged,
         "2026-03-08T00:30:00+01:00",
         "2026-03-07",
         false},
        {"after midnight, only the night before finished",
         unchanged,
         "2026-03-08T00:30:00+01:00",
         "2026-03-06",
         true},
        {"new year's night belongs to 31 December",
         [](Program& p) { p.weekdays = {5}; },
         "2027-01-01T00:30:00+01:00",
         nullptr,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program program = Program::make(QStringLiteral("Nuit"),
                                        23,
                                        0,
                                        1,
                                        0,
                                        {Step::make(StepKind::write)},
                                        QStringLiteral("moon.stars.fill"),
                                        QStringLiteral("indigo"));
        // Applied before the program is copied into the config below; a later change would not
        // reach that copy.
        c.change(program);
        Config config = lockingConfig();
        config.programs = {program};
        AppState state;
        if (c.doneDay != nullptr) {
            // The key is made from the same program that went into the config, so a row fails on
            // the day and not on a mismatched program.
            state.programsDone = {program.doneKey(QString::fromLatin1(c.doneDay))};
        }
        EXPECT_EQ(Policy::dueProgram(isoMoment(c.now), config, state, parisCalendar()).has_value(), c.due);
    }
}

}  // namespace
