/*
 * Looks a colour name up in a small constant table and answers its opaque RGB value, or nothing,
 * which leaves the choice of a fallback to the caller.
 */
#include "app/theme/SystemColors.h"

#include <QLatin1StringView>

namespace {

struct NamedColor
{
    const char* name;
    int red;
    int green;
    int blue;
};

// Light-appearance values of the usual desktop palette.
constexpr NamedColor palette[] = {
    {"red", 255, 59, 48},
    {"orange", 255, 149, 0},
    {"yellow", 255, 204, 0},
    {"green", 52, 199, 89},
    {"mint", 0, 199, 190},
    {"teal", 48, 176, 199},
    {"cyan", 50, 173, 230},
    {"blue", 0, 122, 255},
    {"indigo", 88, 86, 214},
    {"purple", 175, 82, 222},
    {"pink", 255, 45, 85},
    {"brown", 162, 132, 94},
    {"gray", 142, 142, 147},
};

}  // namespace

namespace SystemColors {

std::optional<QColor> named(QStringView name)
{
    // The comparison is exact and case-sensitive: "blue" gives (0, 122, 255), "Blue" gives
    // nothing.
    for (const NamedColor& entry : palette) {
        if (name == QLatin1StringView(entry.name)) {
            return QColor(entry.red, entry.green, entry.blue);
        }
    }
    return std::nullopt;
}

}  // namespace SystemColors
