#include "core/time/Calendar.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr qint64 kDaySeconds = 86400;

}  // namespace

Calendar::Calendar(QTimeZone zone)
    : m_zone(std::move(zone))
{}

QDateTime Calendar::at(QDate day, int hour, int minute, Repeated repeated) const
{
    if (!day.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return {};
    }
    return at(day, QTime(hour, minute), repeated);
}

QDateTime Calendar::at(QDate day, QTime time, Repeated repeated) const
{
    if (!day.isValid() || !time.isValid()) {
        return {};
    }
    // The wall time read as if it were UTC; a real moment is that minus the zone's offset at the moment.
    // Offsets change on whole seconds, so the milliseconds ride along unchanged.
    const QTime wholeSeconds(time.hour(), time.minute(), time.second());
    const qint64 wall = QDateTime(day, wholeSeconds, QTimeZone::utc()).toSecsSinceEpoch();
    const auto offsetAt = [this](qint64 secs) {
        return static_cast<qint64>(
            m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(secs, QTimeZone::utc())));
    };
    // Offsets in force a day either side cover the one transition a wall time can straddle.
    const std::array<qint64, 2> offsets{offsetAt(wall - kDaySeconds), offsetAt(wall + kDaySeconds)};
    std::optional<qint64> earliest;
    std::optional<qint64> latest;
    for (const qint64 offset : offsets) {
        const qint64 moment = wall - offset;
        if (offsetAt(moment) == offset) {
            earliest = earliest ? std::min(*earliest, moment) : moment;
            latest = latest ? std::max(*latest, moment) : moment;
        }
    }
    if (!earliest) {
        // Skipped by a clock change: the first moment after the gap is the transition itself.
        const QTimeZone::OffsetData transition = m_zone.nextTransition(
            QDateTime::fromSecsSinceEpoch(wall - offsets[0] - kDaySeconds, QTimeZone::utc()));
        if (!transition.atUtc.isValid()) {
            return {};
        }
        return transition.atUtc.toTimeZone(m_zone);
    }
    const qint64 chosen = repeated == Repeated::later ? *latest : *earliest;
    return QDateTime::fromMSecsSinceEpoch(chosen * 1000 + time.msec(), m_zone);
}

QDateTime Calendar::startOfDay(QDate day) const
{
    return at(day, 0, 0);
}

QDate Calendar::dayOf(const QDateTime& moment) const
{
    return local(moment).date();
}

QTime Calendar::timeOf(const QDateTime& moment) const
{
    return local(moment).time();
}

QDateTime Calendar::local(const QDateTime& moment) const
{
    return moment.toTimeZone(m_zone);
}

QDateTime Calendar::addDays(const QDateTime& moment, int days) const
{
    const QDateTime here = local(moment);
    return at(here.date().addDays(days), here.time());
}

int Calendar::weekday(QDate day)
{
    // Qt counts Monday 1 … Sunday 7.
    return day.dayOfWeek() % 7 + 1;
}

int Calendar::weekday(const QDateTime& moment) const
{
    return weekday(dayOf(moment));
}
