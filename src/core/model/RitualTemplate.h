#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "core/model/Step.h"

/// One ready-made ritual of the starter catalogue: its card texts and the builder of its steps.
struct RitualTemplate
{
    /// Lower-case ASCII with hyphens, unique in the catalogue.
    QString id;
    QString name;
    QString symbol;
    QString summary;
    /// Builds fresh steps (new step ids) on every call.
    std::vector<Step> (*buildSteps)() = nullptr;
    /// Application id without which the template makes no sense; absent when it needs none.
    std::optional<QString> requiresApp;

    bool operator==(const RitualTemplate&) const = default;

    /// The template's steps, newly built, with texts in the current locale.
    std::vector<Step> steps() const;

    /// The seventeen templates in catalogue order; names and summaries are translated once, on first use.
    static const std::vector<RitualTemplate>& all();
};
