/*
 * Decides whether a changed step can still be put back, and stores the two versions as JSON.
 * `canUndo` only answers; it leaves the settings as they are.
 */
#include "core/records/StepAdjustment.h"

#include "core/model/Config.h"

namespace StepAdjustments {

// The pointer leads into `steps` itself, so it holds only as long as that vector lives and is not
// modified.
const Step* firstWithId(const std::vector<Step>& steps, const QUuid& id)
{
    for (const Step& step : steps) {
        if (step.id == id) {
            return &step;
        }
    }
    return nullptr;
}

}  // namespace StepAdjustments

bool StepAdjustment::canUndo(const Config& config, bool engaged) const
{
    if (engaged || original.id != applied.id) {
        return false;
    }
    const Step* current = StepAdjustments::firstWithId(config.steps, applied.id);
    // The whole step is compared, so an edit made after the change rules out the undo, as does a
    // removed step.
    return current != nullptr && *current == applied;
}

std::optional<StepAdjustment> StepAdjustment::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader read(value, form);
    std::optional<Step> original = read.required<Step>("original");
    std::optional<Step> applied = read.required<Step>("applied");
    std::optional<QDateTime> createdAt = read.required<QDateTime>("createdAt");
    if (!read.ok() || !original || !applied || !createdAt) {
        return std::nullopt;
    }
    return StepAdjustment{std::move(*original), std::move(*applied), std::move(*createdAt)};
}

QJsonObject StepAdjustment::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("original", original)
        .put("applied", applied)
        .put("createdAt", createdAt)
        .object();
}
