/*
 * Prepares stored counts and the commitment for the `Emergency` rules. Whether the commitment
 * still runs is not checked here, so `until` travels along with its count.
 */
#include "core/policy/EmergencyInputs.h"

#include <algorithm>

namespace EmergencyInputs {

namespace {

// Clamps before the cast: 4294967297 gives 31, where casting first would leave 1.
int bounded(qint64 passes)
{
    return static_cast<int>(std::clamp<qint64>(passes, 1, Emergency::maximumPerMonth));
}

}  // namespace

std::optional<Emergency::Commitment> commitment(const std::optional<Engagement>& active)
{
    if (!active) {
        return std::nullopt;
    }
    Emergency::Commitment out;
    out.until = active->until;
    // An absent count stays absent, so the rules take their default, not the settings' count.
    if (active->emergencyPerMonth) {
        out.perMonth = bounded(*active->emergencyPerMonth);
    }
    return out;
}

int allowance(const Config& config, const std::optional<Engagement>& active, const QDateTime& now)
{
    return Emergency::allowance(bounded(config.emergencyPerMonth), now, commitment(active));
}

int remaining(const Config& config,
              const AppState& state,
              const std::optional<Engagement>& active,
              const QDateTime& now,
              const Calendar& calendar)
{
    return Emergency::remaining(
        bounded(config.emergencyPerMonth), state.emergencyUses, now, calendar, commitment(active));
}

}  // namespace EmergencyInputs
