#pragma once

#include <optional>

#include <QStringList>

#include "core/json/Json.h"
#include "core/records/PracticePeriod.h"
#include "core/records/StepAdjustment.h"

class Calendar;
struct AppState;
struct Config;

/// The before-and-after measure of one step adjustment: the seven ritual days before the change, measured
/// when it was applied, and the seven days after it, observed as they pass.
struct AdjustmentExperiment
{
    StepAdjustment change;
    PracticePeriod baseline;
    QStringList followupDays;
    qint64 resetHour = 0;
    qint64 resetMinute = 0;

    /// Starts the measure of `change`: its ritual day is found with the given reset time in `calendar`; the
    /// baseline counts the seven days before it in `state`, and the seven days after it are followed. The
    /// change's own day belongs to neither.
    static AdjustmentExperiment make(const StepAdjustment& change,
                                     const AppState& state,
                                     const Calendar& calendar,
                                     qint64 resetHour,
                                     qint64 resetMinute);

    /// The follow-up days already over on `today` (strictly before it), measured in `state`.
    PracticePeriod observed(const AppState& state, const QString& today) const;

    /// True while the settings' first step with the applied id is still the applied step and their reset time
    /// is still the one the experiment started with.
    bool isCurrent(const Config& config) const;

    /// Every key is required, in the nested records too; nothing when one is missing or of the wrong type.
    static std::optional<AdjustmentExperiment> fromJson(const QJsonValue& value,
                                                        Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const AdjustmentExperiment&) const = default;
};
