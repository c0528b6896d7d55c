#include "core/records/DayState.h"

#include <gtest/gtest.h>

#include "support/TestTimes.h"

namespace {

const Calendar& paris()
{
    static const Calendar calendar{QTimeZone("Europe/Paris")};
    return calendar;
}

TEST(DayStateTest, TheFirstCountedDayIsTheFirstRitualDayThatStartsAfterTheInstall)
{
    struct Case
    {
        const char* installed;
        int hour;
        const char* first;
    };

    const Case cases[] = {
        {"2026-12-17T02:00:00+01:00", 7, "2026-12-17"},  // before the day's time: the day before is none
        {"2026-12-17T10:00:00+01:00", 7, "2026-12-18"},  // after it: today never locks
        {"2026-12-17T10:00:00+01:00", 0, "2026-12-18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed);
        AppState state;
        state.firstLaunch = isoMoment(c.installed);
        EXPECT_EQ(DayState::firstCounted(state, c.hour, 0, paris()), QString::fromLatin1(c.first));
    }
    EXPECT_TRUE(DayState::firstCounted(AppState{}, 7, 0, paris()).isEmpty());
}

TEST(DayStateTest, ADayBeforeTheFirstCountedOneIsNoDayInTheMarksOrTheRate)
{
    const std::set<QString> done{QStringLiteral("2026-12-10"), QStringLiteral("2026-12-16")};
    const std::set<QString> passes{QStringLiteral("2026-12-15")};
    const QString today = QStringLiteral("2026-12-18");
    const QString since = QStringLiteral("2026-12-14");
    using Kind = DayState::Kind;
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
        EXPECT_NE(DayState::of(QString::fromLatin1(day), today, done, passes, QString()), Kind::missed)
            << day;
    }

    // Four days counted before today (14 … 17), one done; today counts once done.
    EXPECT_DOUBLE_EQ(DayState::rate(done, 30, today, since), 1.0 / 4);
    std::set<QString> withToday = done;
    withToday.insert(today);
    EXPECT_DOUBLE_EQ(DayState::rate(withToday, 30, today, since), 2.0 / 5);
    EXPECT_DOUBLE_EQ(DayState::rate(withToday, 30, today, today), 1.0);
    EXPECT_DOUBLE_EQ(DayState::rate(done, 30, today, today), 0.0);
    EXPECT_DOUBLE_EQ(DayState::rate(done, 30, today, QString()), 0.0);
}

}  // namespace
