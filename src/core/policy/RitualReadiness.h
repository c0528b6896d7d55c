#pragma once

#include <optional>
#include <vector>

#include <QDateTime>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/shell/Page.h"
#include "core/time/Calendar.h"

/// The checklist that says whether the morning lock can be trusted.
struct RitualReadiness
{
    /// The checks a user can set right, in the order they are shown.
    enum class Check
    {
        stepsAndDays,
        trial,
        code,
        localSaves,
        activation,
    };

    struct CheckState
    {
        Check check = Check::stepsAndDays;
        bool ok = false;

        bool operator==(const CheckState&) const = default;
    };

    /// At least one enabled step, and no enabled step lacks anything.
    bool ritualValid = false;
    /// At least one active weekday, each between 1 and 7.
    bool scheduleValid = false;
    bool emergencyReady = false;
    bool trialPassed = false;
    /// No settings or progress write is owed.
    bool writesSaved = false;
    /// The morning lock is on, or a commitment runs.
    bool active = false;
    /// Nothing when not known.
    std::optional<bool> loginAgentLoaded;
    std::optional<QDateTime> nextMorning;

    bool operator==(const RitualReadiness&) const = default;

    static RitualReadiness make(const QDateTime& now,
                                const Config& config,
                                const AppState& state,
                                const std::optional<Engagement>& engagement,
                                bool pendingWrites,
                                std::optional<bool> loginAgentLoaded,
                                const Calendar& calendar);

    /// The ritual, the schedule, the code, the test run and the saved writes are
    /// all in order.
    bool preparationComplete() const;

    /// Every check holds, the login agent is known to be loaded, and a next
    /// morning exists.
    bool readyFromKnownChecks() const;

    /// Every check with its state, in the order shown.
    std::vector<CheckState> checks() const;

    /// Where the steps-and-days check is set right: the ritual while it lacks a runnable step, else the
    /// schedule.
    Page stepsAndDaysPage() const;

    /// The next morning is already due: it shows at the next wake, unlock or idle delay (or at once).
    static bool dueAt(const QDateTime& next, const QDateTime& now) { return next <= now; }
};
