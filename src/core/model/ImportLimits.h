#pragma once

#include <QtGlobal>

struct Config;

/// The bounds of settings brought in from a file: what a person could build by hand in the editors, with
/// room to spare. A file made elsewhere may hold thousands of rituals or steps, or texts of megabytes, which
/// would hold every page that lists them; the import keeps the part within these bounds and says what it cut.
namespace ImportLimits {

/// Timed rituals and night blocks.
inline constexpr qsizetype maxRituals = 100;
/// Steps of one ritual (the morning's or another's).
inline constexpr qsizetype maxSteps = 50;
/// Lines of one list or checklist step.
inline constexpr qsizetype maxItems = 100;
/// Titles and names, in characters as the user sees them; always one line.
inline constexpr qsizetype maxTitle = 200;
/// Questions and the lines of a list, as the editors cut them.
inline constexpr qsizetype maxLine = 600;
/// The longer texts (the "why", an address), in characters as the user sees them.
inline constexpr qsizetype maxText = 4000;

/// How much an import left out, by kind.
struct Cuts
{
    qsizetype rituals = 0;
    qsizetype steps = 0;
    qsizetype items = 0;
    /// Texts shortened or joined into one line.
    qsizetype texts = 0;

    bool any() const { return rituals > 0 || steps > 0 || items > 0 || texts > 0; }

    bool operator==(const Cuts&) const = default;
};

/// Brings `config` within the bounds above, keeping the first rituals, steps and lines and the start of each
/// text; returns what was left out.
Cuts apply(Config& config);

}  // namespace ImportLimits
