#pragma once

#include <array>
#include <vector>

#include <QString>

#include "core/model/Step.h"

/// The symbols a step can be given in place of its kind's own.
namespace StepIcons {

/// The 48 symbol names offered to every step, in the order the picker shows them.
const std::array<QString, 48>& all();

/// One cell of the icon picker: the symbol it shows and the value it stores in the step's `icon`.
struct Cell
{
    QString symbol;
    QString value;

    bool operator==(const Cell&) const = default;
};

/// The picker's cells for a step of `kind`: first the kind's own symbol (storing the empty text), then every
/// symbol of `all()` except that one.
std::vector<Cell> cells(StepKind kind);

}  // namespace StepIcons
