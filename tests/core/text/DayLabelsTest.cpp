/*
 * Checks the wording that DayLabels gives to weekday numbers, day keys and moments, with expected
 * texts spelled out in full. Weekdays are numbered from 1 for Sunday to 7 for Saturday, yet lists
 * and labels run from Monday to Sunday. Keys are plain `yyyy-MM-dd` strings that need no zone,
 * while moments are UTC instants that take their day and hour from the zone passed in.
 */
#include "core/text/DayLabels.h"

#include <gtest/gtest.h>

#include "support/TestTimes.h"

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

TEST(DayLabelsTest, WeekdaysRunFromMonday)
{
    const std::vector<DayLabels::Weekday> days = DayLabels::weekdays();
    ASSERT_EQ(days.size(), 7U);
    EXPECT_EQ(days.front(), (DayLabels::Weekday{2, QStringLiteral("Lun")}));
    EXPECT_EQ(days.back(), (DayLabels::Weekday{1, QStringLiteral("Dim")}));
}

TEST(DayLabelsTest, DaysLabel)
{
    // Duplicates count once: the first row has eight entries but seven distinct numbers. Seven
    // distinct numbers give the label for the whole week, even in the second row where 0 and 8 are
    // no weekdays. {0, 8} is not empty, so it does not read "Aucun jour", but neither number has a
    // name and the label is empty.
    const std::pair<std::vector<qint64>, const char*> cases[] = {
        {{7, 1, 2, 3, 4, 5, 6, 3}, "Tous les jours"},
        {{0, 2, 3, 4, 5, 6, 8}, "Tous les jours"},
        {{6, 5, 4, 3, 2}, "En semaine"},
        {{7, 1}, "Le week-end"},
        {{2, 3, 4, 5}, "Lun Mar Mer Jeu"},
        {{1, 3}, "Mar Dim"},
        {{}, "Aucun jour"},
        {{0, 8}, ""},
    };
    for (const auto& [days, label] : cases) {
        EXPECT_EQ(DayLabels::daysLabel(days), QString::fromUtf8(label)) << label;
    }
}

TEST(DayLabelsTest, KeysAsDatesInTheLocaleAndUnreadableKeysUnchanged)
{
    const QString tuesday = QStringLiteral("2026-12-15");
    EXPECT_EQ(DayLabels::dayLabel(tuesday, frenchLocale()), QStringLiteral("mardi 15 décembre 2026"));
    EXPECT_EQ(DayLabels::longDay(tuesday, DayLabels::weekdayDayMonth, frenchLocale()),
              QStringLiteral("mardi 15 décembre"));
    EXPECT_EQ(DayLabels::longDay(tuesday, DayLabels::shortWeekdayDay, frenchLocale()),
              QStringLiteral("mar. 15"));
    EXPECT_TRUE(DayLabels::dayLabel(tuesday, english).contains(QStringLiteral("Tuesday")));
    EXPECT_EQ(DayLabels::longDay(tuesday, DayLabels::shortWeekdayDay, english), QStringLiteral("Tue 15"));
    EXPECT_EQ(DayLabels::letter(tuesday, frenchLocale()), QStringLiteral("M"));
    EXPECT_EQ(DayLabels::letter(QStringLiteral("2026-12-17"), frenchLocale()), QStringLiteral("J"));
    // A null key, a day that does not exist and another date format are all unreadable. The labels
    // hand the key back as it came, while the letter becomes empty.
    for (const QString& key : {QString(), QStringLiteral("2026-02-30"), QStringLiteral("15/12/2026")}) {
        EXPECT_EQ(DayLabels::dayLabel(key, frenchLocale()), key);
        EXPECT_EQ(DayLabels::longDay(key, DayLabels::weekdayDayMonth, frenchLocale()), key);
        EXPECT_EQ(DayLabels::letter(key, frenchLocale()), QString());
    }
}

TEST(DayLabelsTest, MomentsAreWrittenInTheHomeZone)
{
    const QTimeZone paris("Europe/Paris");
    // 05:30 UTC is 06:30 in Paris before the clock change and 07:30 after it.
    const QDateTime winter(QDate(2026, 3, 28), QTime(5, 30), Qt::UTC);
    const QDateTime summer(QDate(2026, 3, 29), QTime(5, 30), Qt::UTC);
    EXPECT_EQ(DayLabels::longDate(winter, frenchLocale(), paris),
              QStringLiteral("samedi 28 mars 2026 06:30"));
    EXPECT_EQ(DayLabels::dayAndTime(summer, frenchLocale(), paris), QStringLiteral("dimanche 29 mars 07:30"));
    EXPECT_EQ(DayLabels::shortDateAndTime(summer, frenchLocale(), paris),
              QStringLiteral("29 mars 2026 07:30"));
    // Chatham is at UTC+13:45 on that date, so 05:30 UTC reads 19:15: offsets that are not whole
    // hours must survive.
    EXPECT_EQ(DayLabels::time(summer, frenchLocale(), QTimeZone("Pacific/Chatham")), QStringLiteral("19:15"));
}

}  // namespace
