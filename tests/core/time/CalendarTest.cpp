/*
 * Checks how Calendar turns wall times of a zone into moments and back, above all around clock
 * changes, and how DayKey writes and reads dates. Expected moments are given in UTC, so they do
 * not depend on the conversion under test or on the machine's own zone. A wall time skipped by a
 * change resolves to the first moment after the gap, and one that occurs twice resolves to the
 * occurrence the caller asks for.
 */
#include "core/time/Calendar.h"

#include <gtest/gtest.h>

#include "core/time/DayKey.h"
#include "support/TestTimes.h"

namespace {

TEST(Calendar, WallTimesAcrossClockChanges)
{
    const Calendar calendar(parisZone());

    struct Case
    {
        const char* name;
        QDate day;
        int hour;
        int minute;
        Calendar::Repeated repeated;
        QDateTime expected;
    };

    // Paris is one hour ahead of UTC in winter and two in summer, so 06:30 is 05:30 or 04:30 UTC.
    // In the overlap, the earlier 02:30 is still summer time (00:30 UTC) and the later one is
    // winter time (01:30 UTC). Midnight of that day occurs once, so asking for the later one
    // changes nothing.
    const Case cases[] = {
        {"winter", QDate(2026, 1, 15), 6, 30, Calendar::Repeated::earlier, utcAt(2026, 1, 15, 5, 30)},
        {"summer", QDate(2026, 7, 15), 6, 30, Calendar::Repeated::earlier, utcAt(2026, 7, 15, 4, 30)},
        // 02:30 does not exist on 29 March 2026: the first moment after the gap is 03:00 summer time.
        {"gap", QDate(2026, 3, 29), 2, 30, Calendar::Repeated::earlier, utcAt(2026, 3, 29, 1, 0)},
        {"gap start", QDate(2026, 3, 29), 2, 0, Calendar::Repeated::earlier, utcAt(2026, 3, 29, 1, 0)},
        {"after gap", QDate(2026, 3, 29), 3, 0, Calendar::Repeated::earlier, utcAt(2026, 3, 29, 1, 0)},
        // 02:30 happens twice on 25 October 2026.
        {"overlap earlier",
         QDate(2026, 10, 25),
         2,
         30,
         Calendar::Repeated::earlier,
         utcAt(2026, 10, 25, 0, 30)},
        {"overlap later", QDate(2026, 10, 25), 2, 30, Calendar::Repeated::later, utcAt(2026, 10, 25, 1, 30)},
        {"midnight", QDate(2026, 10, 25), 0, 0, Calendar::Repeated::later, utcAt(2026, 10, 24, 22, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calendar.at(c.day, c.hour, c.minute, c.repeated), c.expected);
    }
    // Hour 24, minute 60 and a null date give an invalid moment; they do not roll over into the
    // next day or hour.
    EXPECT_FALSE(calendar.at(QDate(2026, 1, 1), 24, 0).isValid());
    EXPECT_FALSE(calendar.at(QDate(2026, 1, 1), 0, 60).isValid());
    EXPECT_FALSE(calendar.at(QDate(), 0, 0).isValid());
}

TEST(Calendar, MidnightInAGapStartsTheDayAfterIt)
{
    // Santiago springs forward at midnight: 6 September 2026 begins at 01:00.
    const Calendar santiago(QTimeZone("America/Santiago"));
    const QDateTime start = santiago.startOfDay(QDate(2026, 9, 6));
    EXPECT_EQ(santiago.dayOf(start), QDate(2026, 9, 6));
    EXPECT_EQ(santiago.timeOf(start), QTime(1, 0));
}

TEST(Calendar, AddDaysKeepsWallTimeAcrossClockChanges)
{
    const Calendar calendar(parisZone());
    const QDateTime saturday = calendar.at(QDate(2026, 3, 28), 7, 0);
    const QDateTime sunday = calendar.addDays(saturday, 1);
    EXPECT_EQ(calendar.timeOf(sunday), QTime(7, 0));
    // 07:00 is 06:00 UTC on Saturday and 05:00 UTC on Sunday. Adding 24 hours instead of a
    // calendar day would land on 08:00.
    EXPECT_EQ(saturday.secsTo(sunday), 23 * 3600);
    EXPECT_EQ(calendar.addDays(sunday, -1), saturday);
    // 22:00 UTC is 23:00 in Paris, still 31 December, so one day later is New Year's Day.
    EXPECT_EQ(calendar.dayOf(calendar.addDays(utcAt(2026, 12, 31, 22, 0), 1)), QDate(2027, 1, 1));
}

TEST(Calendar, AddDaysKeepsMillisecondsUnlessTheWallTimeFallsInAGap)
{
    const Calendar calendar(parisZone());

    struct Case
    {
        const char* name;
        QDateTime from;
        int days;
        QDateTime expected;
    };

    // Milliseconds travel with the wall time, except into the gap, where the result is the exact
    // moment of the change and the 750 ms are dropped. Into the repeated hour, the first 02:30 is
    // taken (00:30 UTC). The 1969 row ends before the Unix epoch, where the millisecond count is
    // negative and rounding towards zero would shift the result.
    const Case cases[] = {
        {"plain day", utcAt(2026, 1, 15, 5, 30).addMSecs(1), 1, utcAt(2026, 1, 16, 5, 30).addMSecs(1)},
        {"into summer time",
         utcAt(2026, 3, 28, 6, 0).addMSecs(999),
         1,
         utcAt(2026, 3, 29, 5, 0).addMSecs(999)},
        {"backwards", utcAt(2026, 3, 29, 5, 0).addMSecs(500), -1, utcAt(2026, 3, 28, 6, 0).addMSecs(500)},
        {"repeated hour, first",
         utcAt(2026, 10, 24, 0, 30).addMSecs(42),
         1,
         utcAt(2026, 10, 25, 0, 30).addMSecs(42)},
        // 02:30:00.750 on 28 March lands in the gap of the 29th: the moment of the change itself.
        {"gap", utcAt(2026, 3, 28, 1, 30).addMSecs(750), 1, utcAt(2026, 3, 29, 1, 0)},
        {"into 1969", utcAt(1970, 1, 1, 23, 0).addMSecs(-250), -1, utcAt(1969, 12, 31, 23, 0).addMSecs(-250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calendar.addDays(c.from, c.days), c.expected);
    }
    // The QTime overload keeps seconds and milliseconds: 12 s and 345 ms are the 12345 ms added.
    EXPECT_EQ(calendar.at(QDate(2026, 1, 15), QTime(6, 30, 12, 345)),
              utcAt(2026, 1, 15, 5, 30).addMSecs(12345));
}

TEST(Calendar, DayAndWeekdayFollowTheZoneNotTheMachine)
{
    const Calendar tokyo(QTimeZone("Asia/Tokyo"));
    const QDateTime moment = utcAt(2026, 12, 19, 20, 0);  // Sunday 05:00 in Tokyo
    EXPECT_EQ(tokyo.dayOf(moment), QDate(2026, 12, 20));
    EXPECT_EQ(tokyo.weekday(moment), 1);
    // With a plain date no zone is involved. Saturday is 7 and Monday is 2, the same numbering as
    // for moments.
    EXPECT_EQ(Calendar::weekday(QDate(2026, 12, 19)), 7);
    EXPECT_EQ(Calendar::weekday(QDate(2026, 12, 21)), 2);
}

TEST(DayKey, FormatAndStrictParse)
{
    EXPECT_EQ(DayKey::format(QDate(2026, 3, 7)), QStringLiteral("2026-03-07"));
    EXPECT_EQ(DayKey::parse(u"2024-02-29"), QDate(2024, 2, 29));
    // Only the exact ten-character form of an existing day is accepted. Unpadded numbers, slashes,
    // a trailing space, full-width digits and 29 February of a common year are all refused.
    for (const char16_t* bad :
         {u"2026-3-7", u"2026-02-30", u"2025-02-29", u"2026/03/07", u"2026-03-07 ", u"", u"２０２６-03-07"}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        EXPECT_FALSE(DayKey::parse(bad).has_value());
    }
}

}  // namespace
