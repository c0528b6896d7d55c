#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringView>

#include "core/json/Json.h"

struct RecipeProposal;

/// A one-shot ready-made setup offered as an example card. The case names are the identifiers.
enum class ProRecipe
{
    morning,
    evening,
    lifeos,
};

template <>
struct Json::EnumTable<ProRecipe>
{
    static constexpr std::pair<ProRecipe, const char*> entries[] = {
        {ProRecipe::morning, "morning"},
        {ProRecipe::evening, "evening"},
        {ProRecipe::lifeos, "lifeos"},
    };
};

namespace ProRecipes {

/// Every recipe, in the order the cards show them.
inline constexpr std::array<ProRecipe, 3> all = {ProRecipe::morning, ProRecipe::evening, ProRecipe::lifeos};

QString id(ProRecipe recipe);
/// The recipe named exactly by `id`, or nothing.
std::optional<ProRecipe> fromId(QStringView id);

/// A new proposal of the recipe: fresh identifiers for the proposal, its steps and its timed ritual.
RecipeProposal proposal(ProRecipe recipe);

}  // namespace ProRecipes
