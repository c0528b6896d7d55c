#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QUuid>

#include "core/model/Config.h"
#include "core/model/Program.h"
#include "core/model/Step.h"
#include "core/onboarding/ProRecipe.h"

/// What a recipe would add, waiting in its import sheet for the user to tick the steps to keep.
struct RecipeProposal
{
    /// Tells two proposals apart, so that a new one replaces the sheet's content.
    QUuid id = QUuid::createUuid();
    ProRecipe recipe = ProRecipe::morning;
    /// The steps offered, in display order.
    std::vector<Step> steps;
    /// The timed ritual the proposal creates, holding its steps; absent when it adds to the morning ritual.
    std::optional<Program> program;

    bool operator==(const RecipeProposal&) const = default;

    /// The settings with the ticked steps added: to the morning ritual, or as a paused timed ritual when the
    /// proposal has one. Nothing while a commitment runs (`engaged`), when no step is ticked, a ticked step
    /// cannot run, `selected` names a step the proposal lacks, or the proposal was already applied.
    std::optional<Config> applying(const Config& config, const std::set<QUuid>& selected, bool engaged) const;
};
