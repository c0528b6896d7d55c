#pragma once

#include <optional>

#include <QDateTime>
#include <QTimeZone>

#include "core/json/Json.h"
#include "core/model/Step.h"

struct Config;

/// The last step changed on a statistics proposal: the step before and after the change, kept so that the
/// change can be put back.
struct StepAdjustment
{
    Step original;
    Step applied;
    QDateTime createdAt = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());

    /// True only while no commitment runs, both steps share one id, and the settings' first step with that
    /// id is still exactly `applied`.
    bool canUndo(const Config& config, bool engaged) const;

    /// Every key is required; nothing when one is missing or of the wrong type.
    static std::optional<StepAdjustment> fromJson(const QJsonValue& value,
                                                  Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const StepAdjustment&) const = default;
};

namespace StepAdjustments {

/// The first of `steps` with the given id, or nothing.
const Step* firstWithId(const std::vector<Step>& steps, const QUuid& id);

}  // namespace StepAdjustments
