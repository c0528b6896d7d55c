/*
 * Checks which days count for the user and how each is marked. The first counted day is worked out
 * from the install moment and the records left in the state; that day then bounds both the mark
 * given to a single day and the share of days done. The tests pass the bound as plain text, so the
 * marks and the rate are checked apart from the way it is found.
 */
#include "core/records/DayState.h"

#include <gtest/gtest.h>

#include "support/TestTimes.h"

namespace {

// Built on the first call and shared by the tests after that. The zone matters because the install
// moment has to be turned into a local calendar day.
const Calendar& paris()
{
    static const Calendar calendar{QTimeZone("Europe/Paris")};
    return calendar;
}

// The install's own day never locks unless its morning came after the install and the ritual was on by then;
// whatever the morning time is now, that is read from what the lock left behind.
TEST(DayStateTest, TheFirstCountedDayIsTheFirstMorningTheLockCouldComeAfterTheInstall)
{
    struct Case
    {
        const char* what;
        const char* installed;
        std::vector<const char*> done;
        std::vector<const char*> passed;
        const char* first;
    };

    // Without a record for the install day itself, the count starts the day after, even if the
    // install came at 02:00. A completed day or an emergency pass on 2026-12-17 shows that the
    // lock did come that morning, so that day is then the first.
    const Case cases[] = {
        {"installed after the morning time", "2026-12-17T10:00:00+01:00", {}, {}, "2026-12-18"},
        // 11:29 under the 07:00 default, moved to 11:36 after the code was set: the install day never locked.
        {"morning moved after the install to just after it",
         "2026-12-17T11:29:00+01:00",
         {"2026-12-18", "2026-12-19"},
         {},
         "2026-12-18"},
        {"installed before the morning time, not locked that day",
         "2026-12-17T02:00:00+01:00",
         {},
         {},
         "2026-12-18"},
        {"installed before the morning time, done that morning",
         "2026-12-17T02:00:00+01:00",
         {"2026-12-17"},
         {},
         "2026-12-17"},
        {"installed before the morning time, passed that morning",
         "2026-12-17T02:00:00+01:00",
         {},
         {"2026-12-17"},
         "2026-12-17"},
        {"a restored record of an earlier morning is no later install",
         "2026-12-17T10:00:00+01:00",
         {"2026-12-01"},
         {},
         "2026-12-18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppState state;
        state.firstLaunch = isoMoment(c.installed);
        for (const char* day : c.done) {
            state.completedDays.append(QString::fromLatin1(day));
        }
        for (const char* day : c.passed) {
            DayRecord record;
            record.day = QString::fromLatin1(day);
            // Marks the record as a pass; the case relies on it as evidence that the install day
            // had locked.
            record.emergency = true;
            state.history.push_back(record);
        }
        EXPECT_EQ(DayState::firstCounted(state, paris()), QString::fromLatin1(c.first));
    }
    // With no install moment set there is no first day, and the answer is an empty key.
    EXPECT_TRUE(DayState::firstCounted(AppState{}, paris()).isEmpty());
}

TEST(DayStateTest, ADayBeforeTheFirstCountedOneIsNoDayInTheMarksOrTheRate)
{
    const std::set<QString> done{QStringLiteral("2026-12-10"), QStringLiteral("2026-12-16")};
    const std::set<QString> passes{QStringLiteral("2026-12-15")};
    const QString today = QStringLiteral("2026-12-18");
    const QString since = QStringLiteral("2026-12-14");
    using Kind = DayState::Kind;
    // Records are looked at before the bound, so 12-10 stays done although it precedes 12-14. A
    // day without a record is missed only from the bound up to yesterday; today and later days are
    // still open.
    const std::pair<const char*, Kind> cases[] = {
        {"2026-12-10", Kind::done},  // a record stays what it is
        {"2026-12-13", Kind::none},
        {"2026-12-14", Kind::missed},
        {"2026-12-15", Kind::emergency},
        {"2026-12-16", Kind::done},
        {"2026-12-17", Kind::missed},
        {"2026-12-18", Kind::none},
        {"2026-12-19", Kind::none},
    };
    for (const auto& [day, kind] : cases) {
        EXPECT_EQ(DayState::of(QString::fromLatin1(day), today, done, passes, since), kind) << day;
        // An empty bound means no counted day is known, so nothing may be called missed.
        EXPECT_NE(DayState::of(QString::fromLatin1(day), today, done, passes, QString()), Kind::missed)
            << day;
    }

    // Four days counted before today (14 … 17), one done; today counts once done.
    EXPECT_DOUBLE_EQ(DayState::rate(done, 30, today, since), 1.0 / 4);
    // Adding today puts it in both parts of the fraction: 12-14 to 12-18 makes five days, with
    // 12-16 and 12-18 done. The 12-10 record stays out because it lies before the bound.
    std::set<QString> withToday = done;
    withToday.insert(today);
    EXPECT_DOUBLE_EQ(DayState::rate(withToday, 30, today, since), 2.0 / 5);
    EXPECT_DOUBLE_EQ(DayState::rate(withToday, 30, today, today), 1.0);
    // No day is counted yet here, so the rate has to be 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(DayState::rate(done, 30, today, today), 0.0);
    EXPECT_DOUBLE_EQ(DayState::rate(done, 30, today, QString()), 0.0);
}

}  // namespace
