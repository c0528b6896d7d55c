#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

/// Every computation on the home calendar: days, wall times and weekdays in one given time zone, never the
/// machine's. Weekdays are numbered 1 (Sunday) to 7 (Saturday).
class Calendar
{
public:
    /// Which moment a wall time that occurs twice (the hour repeated when clocks go back) stands for.
    enum class Repeated
    {
        earlier,
        later,
    };

    explicit Calendar(QTimeZone zone);

    const QTimeZone& zone() const { return m_zone; }

    /// The moment at `hour`:`minute` (seconds 0) on `day`. A wall time skipped by a clock change gives the
    /// first moment after the gap. Out-of-range hours or minutes give an invalid moment. The `QTime` form
    /// keeps seconds and milliseconds, except in a gap, which resolves to the moment of the change.
    QDateTime at(QDate day, int hour, int minute, Repeated repeated = Repeated::earlier) const;
    QDateTime at(QDate day, QTime time, Repeated repeated = Repeated::earlier) const;

    /// The first moment of `day` (midnight, or the end of a gap that swallows it).
    QDateTime startOfDay(QDate day) const;

    /// The calendar day and the wall time of `moment` in the zone.
    QDate dayOf(const QDateTime& moment) const;
    QTime timeOf(const QDateTime& moment) const;
    QDateTime local(const QDateTime& moment) const;

    /// The same wall time, milliseconds included, `days` calendar days later (never a multiple of 86,400 s);
    /// a wall time that does not exist on the target day resolves as in `at`, to the moment of the change.
    QDateTime addDays(const QDateTime& moment, int days) const;

    /// 1 = Sunday … 7 = Saturday.
    static int weekday(QDate day);
    int weekday(const QDateTime& moment) const;

private:
    QTimeZone m_zone;
};
