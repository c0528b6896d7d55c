/*
 * Checks the chain of rings that wakes the user, from the spacing of the rings to the morning they
 * fall on and the identifiers they carry. The planning cases start from one shared configuration,
 * change a single circumstance and compare the first ring, the last ring and the count. They cover
 * unlocked days, pauses, rings that fall before the reset time and clock changes. Identifiers are
 * derived from the ring's moment alone, which lets a ring be recognised later without a stored
 * list.
 */
#include "core/policy/WakeChain.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "support/TestTimes.h"

namespace {

TEST(WakeChainTest, RingsStepFromTheFirstUpToTheLengthAndTheCap)
{
    const QDateTime t = isoMoment("2026-03-29T06:30:00+02:00");

    struct Case
    {
        int interval;
        int maxMinutes;
        int count;
        int step;  // minutes between rings
    };

    // The count is the length divided by the interval, plus one for the first ring: 20 minutes at
    // 7 gives 2 + 1 = 3. An interval below 1 acts as 1, and the chain stops at 40 rings, so 180
    // minutes at 1 gives 40 and not 181. Division cuts toward zero, which is why a length of -2
    // still rings once while -3 gives 0 + nothing: -1 + 1 = 0.
    const Case cases[] = {
        {3, 60, 21, 3},
        {0, 5, 6, 1},
        {-4, 2, 3, 1},
        {1, 180, 40, 1},
        {3, 0, 1, 3},
        {3, -2, 1, 3},
        {3, -3, 0, 3},
        {10, 120, 13, 10},
        {7, 20, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " every, " << c.maxMinutes << " long");
        const std::vector<QDateTime> rings = WakeChain::rings(t, c.interval, c.maxMinutes);
        ASSERT_EQ(rings.size(), static_cast<std::size_t>(c.count));
        for (std::size_t k = 0; k < rings.size(); ++k) {
            EXPECT_EQ(rings[k], t.addSecs(static_cast<qint64>(k) * c.step * 60));
        }
    }
}

// A morning ritual on weekdays Monday to Friday, reset 05:00, with an alarm at 06:30 ringing every 3 minutes
// for an hour.
Config alarmed()
{
    Config config;
    // A plan needs an emergency code as well as the enabled ritual; the case that clears this hash
    // gets no rings.
    config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$600000$00");
    config.enabled = true;
    config.resetHour = 5;
    config.resetMinute = 0;
    // Weekdays count from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek(), where Monday is
    // 1.
    config.activeWeekdays = {2, 3, 4, 5, 6};
    config.wakeAlarm = WakeAlarm{true, 6, 30, 3, 60};
    return config;
}

TEST(WakeChainTest, PlansTheNextMorningThatQualifies)
{
    struct Case
    {
        const char* name;
        const char* now;
        // Applied to a fresh configuration and state, so no case sees the changes of another.
        std::function<void(Config&, AppState&)> change;
        const Calendar& calendar;
        // Empty when no ring at all is expected.
        std::optional<const char*> first;
        std::size_t count;
    };

    const auto none = [](Config&, AppState&) {
    };
    // The full chain runs from 06:30 to 07:30 with 21 rings. At 06:40 the rings at 06:30, 06:33,
    // 06:36 and 06:39 are past, so 17 remain and the first is at 06:42. At 07:31 none is left and
    // the plan moves to the next morning.
    const Case cases[] = {
        {"during today's chain",
         "2026-03-24T06:40:00+01:00",
         none,
         parisCalendar(),
         "2026-03-24T06:42:00+01:00",
         17},
        {"after today's chain",
         "2026-03-24T07:31:00+01:00",
         none,
         parisCalendar(),
         "2026-03-25T06:30:00+01:00",
         21},
        {"Friday evening skips the weekend into summer time",
         "2026-03-27T20:00:00+01:00",
         none,
         parisCalendar(),
         "2026-03-30T06:30:00+02:00",
         21},
        {"today already unlocked",
         "2026-03-24T06:00:00+01:00",
         [](Config&, AppState& s) { s.lastUnlockedDay = QStringLiteral("2026-03-24"); },
         parisCalendar(),
         "2026-03-25T06:30:00+01:00",
         21},
        {"a pause over Tuesday and Wednesday, declared late",
         "2026-03-23T20:00:00+01:00",
         [](Config& c, AppState&) {
             // The pause was created only five hours before it starts, yet both days are skipped:
             // planning does not check the notice again.
             c.pauses = {Pause::make(QStringLiteral("2026-03-24"),
                                     QStringLiteral("2026-03-25"),
                                     isoMoment("2026-03-23T19:00:00+01:00"))};
         },
         parisCalendar(),
         "2026-03-26T06:30:00+01:00",
         21},
        // A 05:00 ring before a 06:00 reset wakes the user for the previous ritual day: Saturday's ring is
        // Friday's, Monday's is Sunday's.
        {"early ring belongs to the day before",
         "2026-03-27T20:00:00+01:00",
         [](Config& c, AppState&) {
             c.resetHour = 6;
             c.wakeAlarm.hour = 5;
             c.wakeAlarm.minute = 0;
         },
         parisCalendar(),
         "2026-03-28T05:00:00+01:00",
         21},
        {"early ring of an unlocked previous day",
         "2026-03-27T20:00:00+01:00",
         [](Config& c, AppState& s) {
             c.resetHour = 6;
             c.wakeAlarm.hour = 5;
             c.wakeAlarm.minute = 0;
             // Friday's unlock cancels the ring on Saturday morning. Sunday's and Monday's rings
             // belong to Saturday and Sunday, which are not active, so the next one is on Tuesday,
             // for Monday.
             s.lastUnlockedDay = QStringLiteral("2026-03-27");
         },
         parisCalendar(),
         "2026-03-31T05:00:00+02:00",
         21},
        {"a ring in the spring-forward gap",
         "2026-03-28T12:00:00+01:00",
         [](Config& c, AppState&) {
             // With the reset at midnight the ring belongs to its own date. 02:30 does not exist
             // that Sunday, and the ring moves to the first moment after the gap, 03:00, not on by
             // a full hour to 03:30.
             c.resetHour = 0;
             c.activeWeekdays = {1};
             c.wakeAlarm.hour = 2;
             c.wakeAlarm.minute = 30;
         },
         parisCalendar(),
         "2026-03-29T03:00:00+02:00",
         21},
        {"Lord Howe's half-hour gap",
         "2026-10-03T12:00:00+10:30",
         [](Config& c, AppState&) {
             // Here the clock jumps only from 02:00 to 02:30, so 02:15 becomes 02:30. Code that
             // assumed a gap of one hour would fail this case.
             c.resetHour = 0;
             c.activeWeekdays = {1};
             c.wakeAlarm.hour = 2;
             c.wakeAlarm.minute = 15;
         },
         lordHoweCalendar(),
         "2026-10-04T02:30:00+11:00",
         21},
        {"no morning in eight days",
         "2026-03-24T06:40:00+01:00",
         [](Config& c, AppState&) { c.activeWeekdays = {}; },
         parisCalendar(),
         std::nullopt,
         0},
        {"alarm off",
         "2026-03-24T06:00:00+01:00",
         [](Config& c, AppState&) { c.wakeAlarm.enabled = false; },
         parisCalendar(),
         std::nullopt,
         0},
        {"no emergency code",
         "2026-03-24T06:00:00+01:00",
         [](Config& c, AppState&) { c.emergencyCodeHash.clear(); },
         parisCalendar(),
         std::nullopt,
         0},
        {"ritual off",
         "2026-03-24T06:00:00+01:00",
         [](Config& c, AppState&) { c.enabled = false; },
         parisCalendar(),
         std::nullopt,
         0},
        {"an alarm hour no day has",
         "2026-03-24T06:00:00+01:00",
         [](Config& c, AppState&) { c.wakeAlarm.hour = 24; },
         parisCalendar(),
         std::nullopt,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config = alarmed();
        AppState state;
        c.change(config, state);
        const std::vector<QDateTime> plan = WakeChain::plan(isoMoment(c.now), config, state, c.calendar);
        // The size must match before anything else is read, since front() and back() need a plan
        // that is not empty.
        ASSERT_EQ(plan.size(), c.count);
        if (c.first) {
            EXPECT_EQ(plan.front(), isoMoment(*c.first));
            // 180 is the three-minute interval in seconds, so the last of 21 rings comes 3600
            // seconds after the first.
            EXPECT_EQ(plan.back(), plan.front().addSecs(static_cast<qint64>(c.count - 1) * 180));
        }
    }
}

TEST(WakeChainTest, IdentifiersNameTheRingSecondAndOnlyThemAreOurs)
{
    const QDateTime sixteen = QDateTime::fromSecsSinceEpoch(16, QTimeZone::utc());
    const QUuid id = WakeChain::id(sixteen);
    // The last group is the ring's epoch second in hexadecimal, so 16 ends in 10. QUuid prints
    // lower case, hence the toUpper().
    EXPECT_EQ(id.toString(QUuid::WithoutBraces).toUpper(),
              QStringLiteral("5EA1A12A-0000-4000-8000-000000000010"));
    // Fractions of a second and the time zone do not count: the same second gives the same
    // identifier.
    EXPECT_EQ(WakeChain::id(sixteen.addMSecs(900)), id);
    EXPECT_EQ(WakeChain::id(sixteen.toTimeZone(QTimeZone("Australia/Lord_Howe"))), id);
    EXPECT_TRUE(WakeChain::isOurs(id));

    const QDateTime ring = isoMoment("2026-03-29T03:00:00+02:00");
    EXPECT_EQ(WakeChain::id(ring).toString(QUuid::WithoutBraces),
              QStringLiteral("5ea1a12a-0000-4000-8000-")
                  + QString::number(ring.toSecsSinceEpoch(), 16).rightJustified(12, QLatin1Char('0')));
    EXPECT_NE(WakeChain::id(ring), WakeChain::id(ring.addSecs(1)));

    // Before 1970 counts as 0; past twelve hex digits no identifier can be formed, so the ring gets one
    // that is not ours.
    EXPECT_EQ(WakeChain::id(QDateTime::fromSecsSinceEpoch(-90, QTimeZone::utc())),
              WakeChain::id(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())));
    // This second needs thirteen hex digits, one more than the last group holds.
    EXPECT_FALSE(
        WakeChain::isOurs(WakeChain::id(QDateTime::fromSecsSinceEpoch(0x1000000000000LL, QTimeZone::utc()))));

    EXPECT_FALSE(WakeChain::isOurs(QUuid::createUuid()));
    // Every group before the last has to match; 8001 in place of 8000 is enough to be refused.
    EXPECT_FALSE(
        WakeChain::isOurs(QUuid::fromString(QStringLiteral("5EA1A12A-0000-4000-8001-000000000010"))));
    EXPECT_TRUE(WakeChain::isOurs(QUuid::fromString(QStringLiteral("5ea1a12a-0000-4000-8000-00000000abcd"))));
}

TEST(WakeChainTest, DefaultAlarmStartsWithTheRitualDay)
{
    struct Case
    {
        qint64 resetHour;
        qint64 resetMinute;
        int hour;
        int minute;
    };

    // Only a reset at exactly 00:00 falls back to 07:00. A reset at 00:15 is kept as it is, so the
    // minute matters too.
    const Case cases[] = {{0, 0, 7, 0}, {5, 30, 5, 30}, {0, 15, 0, 15}, {23, 0, 23, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resetHour << ":" << c.resetMinute);
        Config config;
        config.resetHour = c.resetHour;
        config.resetMinute = c.resetMinute;
        EXPECT_EQ(WakeAlarm::defaultFor(config), (WakeAlarm{false, c.hour, c.minute, 3, 60}));
    }
}

}  // namespace
