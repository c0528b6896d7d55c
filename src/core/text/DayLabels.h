#pragma once

#include <vector>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

/// How the pages write weekdays, day keys and moments: the weekday chips, a set of weekdays in words, a day
/// key as a date, a moment as a date and time. Names and orders come from the locale given (the
/// application's); moments are written in the zone given (the home zone). Weekdays are numbered 1 (Sunday)
/// to 7 (Saturday) and listed from Monday.
namespace DayLabels {

/// Qt forms of the two day patterns the pages use.
inline constexpr char weekdayDayMonth[] = "dddd d MMMM";  ///< "mardi 15 décembre"
inline constexpr char shortWeekdayDay[] = "ddd d";        ///< "mar. 15"

struct Weekday
{
    int number = 0;
    /// French short name, translated.
    QString name;

    bool operator==(const Weekday&) const = default;
};

/// The seven weekdays, Monday first: "Lun" … "Dim".
std::vector<Weekday> weekdays();

/// A set of weekdays (duplicates count once): "Tous les jours" for seven distinct numbers, "En semaine",
/// "Le week-end", "Aucun jour" for none, else the short names Monday first, numbers outside 1 … 7 left out.
QString daysLabel(const std::vector<qint64>& days);

/// The weekdays among `days` (1 Sunday … 7 Saturday), each once, in the order of a week of `locale`: from
/// Monday in French, from Sunday in American English. Numbers outside 1 … 7 are left out.
std::vector<qint64> inWeekOrder(const std::vector<qint64>& days, const QLocale& locale);

/// Qt's number of a weekday numbered 1 (Sunday) … 7 (Saturday): 1 (Monday) … 7 (Sunday).
int qtDay(qint64 day);

/// A "yyyy-MM-dd" key as a full date ("mardi 15 décembre 2026"); the key itself when it does not read.
QString dayLabel(const QString& key, const QLocale& locale);

/// A key in one of the Qt date formats above; the key itself when it does not read.
QString longDay(const QString& key, const char* format, const QLocale& locale);

/// A moment as its full date and its time ("mardi 15 décembre 2026 07:30"), in `zone`.
QString longDate(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone);

/// A moment as its weekday, day, month and time ("mardi 15 décembre 07:30"), in `zone`.
QString dayAndTime(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone);

/// A moment as its short date and time ("15 déc. 2026 07:30"), in `zone`.
QString shortDateAndTime(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone);

/// A moment's time alone, in the locale's short form, in `zone`.
QString time(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone);

/// The upper-case narrow weekday of a key ("L", "M" …); empty when the key does not read.
QString letter(const QString& key, const QLocale& locale);

}  // namespace DayLabels
