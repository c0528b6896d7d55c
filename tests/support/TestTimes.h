#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/time/Calendar.h"

// Zones and moments that many tests use. Paris springs forward on Sunday 2026-03-29 (02:00 → 03:00) and falls
// back on Sunday 2026-10-25; Lord Howe moves by half an hour, 02:00 → 02:30 on Sunday 2026-10-04.
// Functions returning statics rather than namespace-scope objects: a zone is then built on first use, after
// the test main has set the process up, whatever the order files are compiled and linked in.

inline const QTimeZone& parisZone()
{
    static const QTimeZone zone("Europe/Paris");
    return zone;
}

inline const Calendar& parisCalendar()
{
    static const Calendar calendar(parisZone());
    return calendar;
}

inline const Calendar& lordHoweCalendar()
{
    static const Calendar calendar(QTimeZone("Australia/Lord_Howe"));
    return calendar;
}

/// The moment ISO 8601 text names, with the offset it is written with ("2026-03-29T06:30:00+02:00"); text
/// that does not read fails the test.
inline QDateTime isoMoment(const char* iso)
{
    const QDateTime parsed = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    EXPECT_TRUE(parsed.isValid()) << iso;
    return parsed;
}

/// The moment ISO 8601 text names, expressed in UTC ("2026-03-29T06:00:00Z").
inline QDateTime utcMoment(const char* iso)
{
    return isoMoment(iso).toUTC();
}

/// A wall-clock time in Paris written without offset ("2026-03-02T10:00"), placed as the Paris calendar
/// places it (the earlier of a repeated hour, the end of the gap for a skipped one).
inline QDateTime parisMoment(const char* wallClock)
{
    const QDateTime read = QDateTime::fromString(QString::fromLatin1(wallClock), Qt::ISODate);
    return parisCalendar().at(read.date(), read.time());
}

inline QDateTime utcAt(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

inline QDateTime parisAt(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), parisZone());
}

/// The locale day names and dates are written in.
inline const QLocale& frenchLocale()
{
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}
