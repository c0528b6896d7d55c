#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>
#include <QStringView>

#include "core/json/Json.h"
#include "core/model/Step.h"

struct AppState;
struct Config;

/// A one-step routine of the first-run onboarding, built around one question. The case names are the
/// identifiers.
enum class StarterMoment
{
    begin,
    resume,
    finish,
};

template <>
struct Json::EnumTable<StarterMoment>
{
    static constexpr std::pair<StarterMoment, const char*> entries[] = {
        {StarterMoment::begin, "begin"},
        {StarterMoment::resume, "resume"},
        {StarterMoment::finish, "finish"},
    };
};

namespace StarterMoments {

/// Every moment, in the order the onboarding offers them.
inline constexpr std::array<StarterMoment, 3> all = {
    StarterMoment::begin, StarterMoment::resume, StarterMoment::finish};

QString id(StarterMoment moment);
/// The moment named exactly by `id`, or nothing.
std::optional<StarterMoment> fromId(QStringView id);

/// What the progress keeps as the onboarding's template once the moment is applied.
QString templateID(StarterMoment moment);
/// Translated for the current locale each time.
QString title(StarterMoment moment);
QString symbol(StarterMoment moment);
/// Translated for the current locale each time.
QString question(StarterMoment moment);

/// The moment's routine: one new writing step asking its question.
std::vector<Step> steps(StarterMoment moment);

/// The first moment whose template identifier is exactly `templateID`; nothing otherwise.
std::optional<StarterMoment> selected(const std::optional<QString>& templateID);

}  // namespace StarterMoments

/// The first-run onboarding's rules: whether the setup is still untouched, and the user's own question.
namespace StarterSetup {

/// The steps with `question` (cut to 600 characters as the user sees them) as the first step's prompt, or
/// as its first line when it is a list with lines; any other first step is left as it is.
std::vector<Step> personalizing(std::vector<Step> steps, const QString& question);

/// True while nothing was set up yet: onboarding not begun, ritual off, no emergency code, no day recorded,
/// and the settings' only step still the default writing step (its id, switch and lines aside).
bool canSuggestFirstRoutine(const Config& config, const AppState& state);

}  // namespace StarterSetup
