#pragma once

#include <optional>

#include <QString>

#include "core/json/Json.h"

struct AppState;

/// How the first days of practice went, counted from the first completed morning.
namespace PracticeMilestones {

/// The case names are the stored and reported texts.
enum class Outcome
{
    pending,
    completed,
    missed,
};

/// Practice day `day` (1 for the first completed morning): completed when that calendar day is completed,
/// missed once it has passed without completion, pending until then or while nothing is completed. Completed
/// keys after today or not written as strict day keys are ignored.
Outcome outcome(int day, const AppState& state, const QString& today);

/// The outcome's text, translated.
QString label(Outcome outcome);

}  // namespace PracticeMilestones

template <>
struct Json::EnumTable<PracticeMilestones::Outcome>
{
    static constexpr std::pair<PracticeMilestones::Outcome, const char*> entries[] = {
        {PracticeMilestones::Outcome::pending, "pending"},
        {PracticeMilestones::Outcome::completed, "completed"},
        {PracticeMilestones::Outcome::missed, "missed"},
    };
};

namespace PracticeMilestones {

/// The stored text of the outcome.
QString id(Outcome outcome);
/// Exactly one of the three stored texts; nothing for any other text.
std::optional<Outcome> fromId(QStringView id);

}  // namespace PracticeMilestones

/// What the first-week feedback page offers next.
enum class PracticeFeedbackAction
{
    /// Review the ritual's steps.
    ritual,
    /// Change the ritual's hours.
    schedule,
    /// Open the guide.
    guide,
    /// Look at the running commitment.
    engagement,
    /// Open the Today page to switch the ritual off for a while.
    pause,
};

namespace PracticeFeedbackActions {

/// The action for the user's choice ("continue", "adjust", "stop") and friction ("duration", "schedule",
/// "repetition", "technical", "other"), compared exactly; while a commitment runs, the commitment stands in
/// for any change but the guide. Nothing when there is nothing to suggest.
std::optional<PracticeFeedbackAction> suggested(const QString& choice, const QString& friction, bool engaged);

}  // namespace PracticeFeedbackActions
