#pragma once

#include <optional>

#include <QDateTime>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/policy/Emergency.h"
#include "core/time/Calendar.h"

/// The emergency-code rules fed from the stored settings and the running commitment. Stored counts are
/// 64-bit; they are bound to the allowed range before they become the rules' `int`, so that a huge frozen
/// count means the maximum rather than whatever its low bits say.
namespace EmergencyInputs {

/// The commitment's part that bears on passes; nothing without a running commitment.
std::optional<Emergency::Commitment> commitment(const std::optional<Engagement>& active);

/// The settings' monthly allowance, or the one the running commitment froze.
int allowance(const Config& config, const std::optional<Engagement>& active, const QDateTime& now);

/// Passes left this month.
int remaining(const Config& config,
              const AppState& state,
              const std::optional<Engagement>& active,
              const QDateTime& now,
              const Calendar& calendar);

}  // namespace EmergencyInputs
