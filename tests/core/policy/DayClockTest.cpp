/*
 * Checks which ritual day a moment belongs to when the day turns at a reset time on a zone's wall
 * clock. A table passes the same moment, reset time and calendar to `dayKey` and `weekday`, so
 * both answers have to describe the same day. Two shorter tests cover one instant read in distant
 * zones and the result for an invalid moment.
 */
#include "core/policy/DayClock.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

struct DayClockCase
{
    const char* what;
    const char* zone;
    const char* moment;  // ISO 8601 with the zone's offset at that moment
    // Wall-clock reset time in `zone`. Until it is reached the previous day is still running:
    // 05:29:59 with a 5:30 reset gives the day before.
    int resetHour;
    int resetMinute;
    const char* key;
    // Runs from 1 for Sunday to 7 for Saturday, unlike `QDate::dayOfWeek()`, where Monday is 1. It
    // belongs to the day in `key`, not to the date in `moment`.
    int weekday;
};

// Paris springs forward on 2026-03-29 (02:00 → 03:00) and falls back on 2026-10-25 (03:00 → 02:00);
// Auckland springs forward on 2026-09-27 (02:00 → 03:00); Kiritimati is UTC+14 all year.
const DayClockCase dayClockCases[] = {
    {"one second before the reset", "Europe/Paris", "2026-03-07T05:29:59+01:00", 5, 30, "2026-03-06", 6},
    {"the reset time exactly", "Europe/Paris", "2026-03-07T05:30:00+01:00", 5, 30, "2026-03-07", 7},
    {"midnight reset, last second", "Europe/Paris", "2026-03-06T23:59:59+01:00", 0, 0, "2026-03-06", 6},
    {"midnight reset, first second", "Europe/Paris", "2026-03-07T00:00:00+01:00", 0, 0, "2026-03-07", 7},
    {"just after midnight is still Friday",
     "Europe/Paris",
     "2026-03-07T00:10:00+01:00",
     5,
     30,
     "2026-03-06",
     6},
    {"new year before the reset", "Europe/Paris", "2026-01-01T03:00:00+01:00", 5, 30, "2025-12-31", 4},
    {"month end, common year", "Europe/Paris", "2026-03-01T03:00:00+01:00", 5, 30, "2026-02-28", 7},
    {"month end, leap year", "Europe/Paris", "2024-03-01T03:00:00+01:00", 5, 30, "2024-02-29", 5},
    {"spring forward, reset in the gap, before it",
     "Europe/Paris",
     "2026-03-29T01:59:59+01:00",
     2,
     30,
     "2026-03-28",
     7},
    {"spring forward, reset in the gap, right after it",
     "Europe/Paris",
     "2026-03-29T03:00:00+02:00",
     2,
     30,
     "2026-03-29",
     1},
    {"spring forward, reset after the gap, before it",
     "Europe/Paris",
     "2026-03-29T05:15:00+02:00",
     5,
     30,
     "2026-03-28",
     7},
    {"spring forward, reset after the gap, after it",
     "Europe/Paris",
     "2026-03-29T05:45:00+02:00",
     5,
     30,
     "2026-03-29",
     1},
    {"fall back, repeated reset, before the first pass",
     "Europe/Paris",
     "2026-10-25T02:29:59+02:00",
     2,
     30,
     "2026-10-24",
     7},
    {"fall back, repeated reset, first pass",
     "Europe/Paris",
     "2026-10-25T02:30:00+02:00",
     2,
     30,
     "2026-10-25",
     1},
    {"fall back, second pass before the repeated reset",
     "Europe/Paris",
     "2026-10-25T02:15:00+01:00",
     2,
     30,
     "2026-10-25",
     1},
    {"fall back, reset after the change",
     "Europe/Paris",
     "2026-10-25T05:29:00+01:00",
     5,
     30,
     "2026-10-24",
     7},
    {"far east zone, before the reset",
     "Pacific/Kiritimati",
     "2026-03-07T05:29:59+14:00",
     5,
     30,
     "2026-03-06",
     6},
    {"far east zone, year end at midnight",
     "Pacific/Kiritimati",
     "2027-01-01T00:00:00+14:00",
     0,
     0,
     "2027-01-01",
     6},
    {"far east zone, year end before the reset",
     "Pacific/Kiritimati",
     "2027-01-01T04:00:00+14:00",
     5,
     30,
     "2026-12-31",
     5},
    {"southern spring forward, before the gap",
     "Pacific/Auckland",
     "2026-09-27T01:59:00+12:00",
     2,
     30,
     "2026-09-26",
     7},
    {"southern spring forward, after the gap",
     "Pacific/Auckland",
     "2026-09-27T03:00:00+13:00",
     2,
     30,
     "2026-09-27",
     1},
};

// On 2026-03-29 a 02:30 reset doesn't exist in Paris, so the new day has already begun at 03:00.
// On 2026-10-25 that time comes twice and the first pass starts the day; 02:15 on the second pass
// must not fall back to the 24th, although the clock again reads less than 02:30.
TEST(DayClockTest, RitualDayFollowsTheResetTimeInTheHomeZone)
{
    for (const DayClockCase& c : dayClockCases) {
        SCOPED_TRACE(c.what);
        // The offset in the text keeps the repeated hour unambiguous: 02:30+02:00 is 00:30 UTC,
        // while 02:15+01:00 is the later 01:15 UTC.
        const QDateTime moment = QDateTime::fromString(QString::fromLatin1(c.moment), Qt::ISODate);
        ASSERT_TRUE(moment.isValid());
        const Calendar calendar(QTimeZone(c.zone));
        EXPECT_EQ(DayClock::dayKey(moment, c.resetHour, c.resetMinute, calendar).toStdString(), c.key);
        EXPECT_EQ(DayClock::weekday(moment, c.resetHour, c.resetMinute, calendar), c.weekday);
    }
}

TEST(DayClockTest, SameMomentGivesDifferentDaysInDifferentZones)
{
    // Noon UTC is 02:00 on the 8th at UTC+14 and 01:00 on the 7th at UTC-11.
    const QDateTime moment = QDateTime::fromString(QStringLiteral("2026-03-07T12:00:00Z"), Qt::ISODate);
    EXPECT_EQ(DayClock::dayKey(moment, 0, 0, Calendar(QTimeZone("Pacific/Kiritimati"))),
              QStringLiteral("2026-03-08"));
    EXPECT_EQ(DayClock::dayKey(moment, 0, 0, Calendar(QTimeZone("Pacific/Pago_Pago"))),
              QStringLiteral("2026-03-07"));
}

// The fallback key is no calendar date and 0 lies outside the weekday range 1 to 7, so neither can
// match a real day.
TEST(DayClockTest, InvalidMomentNeverNamesARealDay)
{
    const Calendar calendar(QTimeZone("Europe/Paris"));
    EXPECT_EQ(DayClock::dayKey(QDateTime(), 5, 30, calendar), QStringLiteral("0000-00-00"));
    EXPECT_EQ(DayClock::weekday(QDateTime(), 5, 30, calendar), 0);
}

}  // namespace
