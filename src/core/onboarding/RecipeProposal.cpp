#include "core/onboarding/RecipeProposal.h"

#include <algorithm>

#include "core/policy/StepRules.h"

std::optional<Config>
RecipeProposal::applying(const Config& config, const std::set<QUuid>& selected, bool engaged) const
{
    std::vector<Step> chosen;
    for (const Step& step : steps) {
        if (selected.count(step.id)) {
            chosen.push_back(step);
        }
    }
    // A commitment's settings may only grow stricter; a recipe adds what the user did not commit to.
    if (engaged || chosen.empty()) {
        return std::nullopt;
    }
    if (std::any_of(chosen.begin(), chosen.end(), [](const Step& step) {
            return StepRules::issue(step).has_value();
        })) {
        return std::nullopt;
    }
    if (chosen.size() != selected.size()) {
        return std::nullopt;
    }

    Config result = config;
    if (!program) {
        // Steps already in the morning ritual: the same proposal was confirmed once before.
        if (std::any_of(config.steps.begin(), config.steps.end(), [&selected](const Step& step) {
                return selected.count(step.id) > 0;
            })) {
            return std::nullopt;
        }
        result.steps.insert(result.steps.end(), chosen.begin(), chosen.end());
        return result;
    }
    if (std::any_of(config.programs.begin(), config.programs.end(), [this](const Program& existing) {
            return existing.id == program->id;
        })) {
        return std::nullopt;
    }
    Program added = *program;
    added.enabled = false;
    added.steps = std::move(chosen);
    result.programs.push_back(std::move(added));
    return result;
}
