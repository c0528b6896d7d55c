#pragma once

#include <vector>

#include <QUuid>

#include "core/model/Step.h"

/// A ready-made setup waiting in its confirmation sheet; the sheet receives it whole.
struct RecipeProposal
{
    /// Tells two proposals apart, so that a new one replaces the sheet's content.
    QUuid id = QUuid::createUuid();
    std::vector<Step> steps;

    bool operator==(const RecipeProposal&) const = default;
};
