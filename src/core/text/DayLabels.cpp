/*
 * Turns weekday numbers, day keys and moments into text for a locale. Weekday lists are first
 * reduced to distinct numbers, then matched against fixed sets or walked in week order. Keys go
 * through DayKey::parse, and one that does not parse comes back unchanged, or empty from letter().
 * Moments are moved into the caller's zone before their date or time is read.
 */
#include "core/text/DayLabels.h"

#include <algorithm>
#include <set>

#include <QCoreApplication>

#include "core/time/DayKey.h"

namespace {

class DayLabelsTexts
{
    // Gives tr() the context "DayLabels", the one the table's QT_TRANSLATE_NOOP entries are marked
    // with; if the two differed, lookups would miss and the French source text would show.
    Q_DECLARE_TR_FUNCTIONS(DayLabels)
};

struct WeekdayName
{
    int number;
    const char* name;
};

// Row order is the order weekdays() returns and daysLabel() lists names in, so Sunday, number 1,
// stays last.
constexpr WeekdayName names[] = {
    {2, QT_TRANSLATE_NOOP("DayLabels", "Lun")},
     {3, QT_TRANSLATE_NOOP("DayLabels", "Mar")},
      {4, QT_TRANSLATE_NOOP("DayLabels", "Mer")},
       {5, QT_TRANSLATE_NOOP("DayLabels", "Jeu")},
        {6, QT_TRANSLATE_NOOP("DayLabels", "Ven")},
         {7, QT_TRANSLATE_NOOP("DayLabels", "Sam")},
          {1, QT_TRANSLATE_NOOP("DayLabels", "Dim")},
};

QDateTime inZone(const QDateTime& moment, const QTimeZone& zone)
{
    return moment.toTimeZone(zone);
}

}  // namespace

namespace DayLabels {

std::vector<Weekday> weekdays()
{
    std::vector<Weekday> list;
    for (const WeekdayName& entry : names) {
        list.push_back({entry.number, DayLabelsTexts::tr(entry.name)});
    }
    return list;
}

std::vector<qint64> inWeekOrder(const std::vector<qint64>& days, const QLocale& locale)
{
    // Qt numbers the locale's first day 1 (Monday) … 7 (Sunday); here Sunday is 1.
    const int first = static_cast<int>(locale.firstDayOfWeek()) % 7 + 1;
    const std::set<qint64> chosen(days.begin(), days.end());
    std::vector<qint64> ordered;
    for (int offset = 0; offset < 7; ++offset) {
        // Walks seven days from the locale's first, wrapping after 7: a Monday start has first = 2
        // and gives 2, 3 … 7, 1; a Sunday start has first = 1 and gives 1 … 7.
        const qint64 day = (first - 1 + offset) % 7 + 1;
        if (chosen.contains(day)) {
            ordered.push_back(day);
        }
    }
    return ordered;
}

int qtDay(qint64 day)
{
    return day == 1 ? 7 : static_cast<int>(day) - 1;
}

QString daysLabel(const std::vector<qint64>& days)
{
    const std::set<qint64> chosen(days.begin(), days.end());
    if (chosen.size() == 7) {
        return DayLabelsTexts::tr("Tous les jours");
    }
    // The match is exact: {2, 3, 4, 5} is not "En semaine" and ends up as "Lun Mar Mer Jeu".
    if (chosen == std::set<qint64>{2, 3, 4, 5, 6}) {
        return DayLabelsTexts::tr("En semaine");
    }
    if (chosen == std::set<qint64>{1, 7}) {
        return DayLabelsTexts::tr("Le week-end");
    }
    if (chosen.empty()) {
        return DayLabelsTexts::tr("Aucun jour");
    }
    QStringList shown;
    for (const Weekday& day : weekdays()) {
        if (chosen.contains(day.number)) {
            shown.push_back(day.name);
        }
    }
    return shown.join(QLatin1Char(' '));
}

QString dayLabel(const QString& key, const QLocale& locale)
{
    const std::optional<QDate> day = DayKey::parse(key);
    return day ? locale.toString(*day, QLocale::LongFormat) : key;
}

QString longDay(const QString& key, const char* format, const QLocale& locale)
{
    const std::optional<QDate> day = DayKey::parse(key);
    return day ? locale.toString(*day, QString::fromLatin1(format)) : key;
}

QString longDate(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone)
{
    // The date has to come from the zoned moment: 23:30 UTC on 14 December is already the 15th at
    // UTC+1.
    const QDateTime local = inZone(moment, zone);
    return locale.toString(local.date(), QLocale::LongFormat) + QLatin1Char(' ') + time(moment, locale, zone);
}

QString dayAndTime(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone)
{
    const QDateTime local = inZone(moment, zone);
    return locale.toString(local.date(), QString::fromLatin1(weekdayDayMonth)) + QLatin1Char(' ')
           + time(moment, locale, zone);
}

QString shortDateAndTime(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone)
{
    const QDateTime local = inZone(moment, zone);
    return locale.toString(local.date(), QStringLiteral("d MMM yyyy")) + QLatin1Char(' ')
           + time(moment, locale, zone);
}

QString time(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone)
{
    return locale.toString(inZone(moment, zone).time(), QLocale::ShortFormat);
}

QString letter(const QString& key, const QLocale& locale)
{
    const std::optional<QDate> day = DayKey::parse(key);
    // dayOfWeek() and dayName() both count Monday as 1, so qtDay() is not needed here.
    return day ? locale.dayName(day->dayOfWeek(), QLocale::NarrowFormat).toUpper() : QString();
}

}  // namespace DayLabels
