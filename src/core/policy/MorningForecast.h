#pragma once

#include <optional>

#include <QDateTime>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/time/Calendar.h"

/// What the next-morning forecast announces.
struct MorningForecast
{
    enum class Status
    {
        /// No emergency code yet: nothing can be switched on.
        noCode,
        /// Switched off and no commitment runs.
        paused,
        /// No morning within the year looked at.
        noMorning,
        /// The next morning is already due.
        dueNow,
        /// The next morning comes at `next`.
        upcoming,
    };

    Status status = Status::noCode;
    /// Set for `dueNow` and `upcoming`.
    std::optional<QDateTime> next;
    /// The reason for the next morning is worth explaining: a code is set and the ritual is on or
    /// committed.
    bool explains = false;

    bool operator==(const MorningForecast&) const = default;

    static MorningForecast make(const QDateTime& now,
                                const Config& config,
                                const AppState& state,
                                const std::optional<Engagement>& engagement,
                                const Calendar& calendar);
};
