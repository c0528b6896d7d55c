#pragma once

#include <optional>

#include <QColor>
#include <QStringView>

/// The named system colours that pages, tiles and lock backdrops refer to by name ("blue", "indigo", …).
namespace SystemColors {

/// The colour of that name; nothing for a name outside the palette.
std::optional<QColor> named(QStringView name);

}  // namespace SystemColors
