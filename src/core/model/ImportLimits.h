#pragma once

#include <optional>

#include <QByteArray>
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
/// Steps and lines of the whole file: every ritual full to its bounds would make settings that take seconds
/// to save and to open.
inline constexpr qsizetype maxTotalSteps = 1000;
inline constexpr qsizetype maxTotalItems = 10000;
/// Titles and names, in characters as the user sees them; always one line.
inline constexpr qsizetype maxTitle = 200;
/// Questions and the lines of a list, as the editors cut them.
inline constexpr qsizetype maxLine = 600;
/// The longer texts (the "why", an address), in characters as the user sees them.
inline constexpr qsizetype maxText = 4000;
/// Entries of a list of weekdays: a week has seven days.
inline constexpr qsizetype maxWeekdays = 7;
/// Members of one object of the file; a settings record has fewer than a hundred keys.
inline constexpr qsizetype maxMembers = 1000;
/// Objects and lists inside one another; the settings nest a handful deep.
inline constexpr int maxDepth = 32;

/// The editors' ranges, which an imported value is brought into.
inline constexpr qint64 minIdleMinutes = 5;
inline constexpr qint64 maxIdleMinutes = 120;
inline constexpr qint64 maxRelockMinutes = 720;
inline constexpr qint64 maxTimerMinutes = 60;
inline constexpr qint64 maxStepMinutes = 120;
inline constexpr qint64 maxWords = 1000;
inline constexpr double maxDim = 0.7;

/// How much an import left out, by kind.
struct Cuts
{
    qsizetype rituals = 0;
    qsizetype steps = 0;
    qsizetype items = 0;
    /// Texts shortened or joined into one line.
    qsizetype texts = 0;
    /// Numbers brought into their range, and weekdays repeated or outside the week left out.
    qsizetype values = 0;

    bool any() const { return rituals > 0 || steps > 0 || items > 0 || texts > 0 || values > 0; }

    Cuts& operator+=(const Cuts& other);

    bool operator==(const Cuts&) const = default;
};

/// Brings `config` within the bounds above, keeping the first rituals, steps and lines (the morning's steps
/// first, then each ritual's in order, for the whole file's) and the start of each text, each number within
/// the range its editor allows and each list of weekdays to the distinct days of the week in order; returns
/// what was left out or changed.
Cuts apply(Config& config);

/// The JSON text `json` with every list cut to its bound before anything is decoded: the rituals ("programs")
/// to `maxRituals`, each "steps" to `maxSteps`, each list of weekdays to `maxWeekdays` and any other list to
/// `maxItems`; what was left out is added to `cuts`. A file of four megabytes may hold millions of entries,
/// each of which would cost far more decoded than its two bytes of text. Nothing when the text is not JSON,
/// nests deeper than `maxDepth` or holds an object of more than `maxMembers` members.
std::optional<QByteArray> bounded(const QByteArray& json, Cuts& cuts);

}  // namespace ImportLimits
