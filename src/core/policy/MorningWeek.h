#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "core/json/Json.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/time/Calendar.h"

/// One calendar day of the morning week: when the ritual shows that day and
/// what becomes of it.
struct MorningWeekDay
{
    /// The case names are the raw texts.
    enum class Status
    {
        scheduled,
        completed,
        passed,
        rest,
        pause,
        disabled,
        noCode,
    };

    /// Day key of the calendar day.
    QString id;
    /// Start of that day.
    QDateTime date;
    /// The reset moment of that day under the schedule in force; the start of the
    /// day when it has none.
    QDateTime time;
    Status status = Status::scheduled;

    bool operator==(const MorningWeekDay&) const = default;
};

template <>
struct Json::EnumTable<MorningWeekDay::Status>
{
    static constexpr std::pair<MorningWeekDay::Status, const char*> entries[] = {
        {MorningWeekDay::Status::scheduled, "scheduled"},
        {MorningWeekDay::Status::completed, "completed"},
        {MorningWeekDay::Status::passed, "passed"},
        {MorningWeekDay::Status::rest, "rest"},
        {MorningWeekDay::Status::pause, "pause"},
        {MorningWeekDay::Status::disabled, "disabled"},
        {MorningWeekDay::Status::noCode, "noCode"},
    };
};

/// The morning ritual over today and the six following calendar days.
namespace MorningWeek {

/// At most seven days, today first; a day the calendar cannot place is left
/// out.
std::vector<MorningWeekDay> days(const QDateTime& now,
                                 const Config& config,
                                 const AppState& state,
                                 const std::optional<Engagement>& engagement,
                                 const Calendar& calendar);

}  // namespace MorningWeek
