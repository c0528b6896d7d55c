/*
 * Brings imported settings within fixed bounds in two stages that add to the same kind of tally.
 * The first walks the raw JSON text and copies it without the surplus list entries, so that the
 * decoder never meets them. The second works on the decoded settings: it shortens texts, pulls
 * numbers into their ranges, replaces unknown names and shares out the budgets for the whole file.
 * The small helpers each change their argument in place and raise a counter only when something
 * really changed, so settings already within bounds come back with a tally of zero.
 */
#include "core/model/ImportLimits.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include <QByteArrayView>

#include "core/model/Config.h"
#include "core/text/Graphemes.h"
#include "core/text/OneLine.h"

namespace ImportLimits {
namespace {

// Keeps the first `limit` elements; counts the others in `cut`.
template <typename List>
void keepFirst(List& list, qsizetype limit, qsizetype& cut)
{
    const auto size = static_cast<qsizetype>(list.size());
    // The count goes up by the number of elements dropped: 130 rituals against a limit of 100 keep
    // the first 100 and add 30 to `cut`.
    if (size > limit) {
        cut += size - limit;
        list.erase(list.begin() + limit, list.end());
    }
}

// The start of `text` within `limit` characters, joined into one line when `oneLine`.
void boundText(QString& text, qsizetype limit, bool oneLine, Cuts& cuts)
{
    QString bounded = oneLine ? OneLine::of(text) : text;
    // A grapheme never spans fewer UTF-16 units than one, so a text of at most `limit` units fits.
    if (bounded.size() > limit) {
        bounded = Graphemes::prefix(bounded, limit);
    }
    // Compared with the original once, at the end, so a text that was both joined and shortened
    // counts as one change.
    if (bounded != text) {
        text = std::move(bounded);
        ++cuts.texts;
    }
}

void boundTitle(QString& text, Cuts& cuts)
{
    boundText(text, maxTitle, true, cuts);
}

template <typename Number>
void boundValue(Number& value, Number low, Number high, Cuts& cuts)
{
    // Needs `low` <= `high`, as std::clamp does. A minute of 75 becomes 59 and counts once; a
    // value already in range is left alone and not counted.
    const Number bounded = std::clamp(value, low, high);
    if (bounded != value) {
        value = bounded;
        ++cuts.values;
    }
}

void boundTime(qint64& hour, qint64& minute, Cuts& cuts)
{
    boundValue<qint64>(hour, 0, 23, cuts);
    boundValue<qint64>(minute, 0, 59, cuts);
}

void boundWeekdays(std::set<int>& days, Cuts& cuts)
{
    // A set holds no duplicates and is already in order, so only days outside 1 to 7 have to go.
    cuts.values += std::erase_if(days, [](int day) { return day < 1 || day > 7; });
}

// The distinct days of the week in order, as the schedule page stores them.
void boundWeekdays(std::vector<qint64>& days, Cuts& cuts)
{
    const auto before = static_cast<qsizetype>(days.size());
    // std::unique removes only neighbours that are equal, so the sort must come before it. With 7,
    // 3, 3, 9 the 9 goes first, then one 3, which leaves 3, 7 and adds 2 to the count.
    std::erase_if(days, [](qint64 day) { return day < 1 || day > 7; });
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    cuts.values += before - static_cast<qsizetype>(days.size());
}

// Keeps the steps and lines of `steps` that the whole file's budgets still allow.
void spend(std::vector<Step>& steps, qsizetype& stepsLeft, qsizetype& itemsLeft, Cuts& cuts)
{
    // Both budgets are references that run down from one ritual to the next. With every list full
    // at 50 steps, the morning and the first 19 rituals use up the 1000, and the twentieth keeps
    // its place but no steps. What is subtracted is the size after the cut, so a budget never
    // falls below 0.
    keepFirst(steps, stepsLeft, cuts.steps);
    stepsLeft -= static_cast<qsizetype>(steps.size());
    for (Step& step : steps) {
        keepFirst(step.items, itemsLeft, cuts.items);
        itemsLeft -= step.items.size();
    }
}

// A name outside its list gives the default look's.
void boundName(QString& name, const QStringList& names, const QString& fallback, Cuts& cuts)
{
    if (!names.contains(name)) {
        name = fallback;
        ++cuts.values;
    }
}

template <typename Named>
QStringList idsOf(std::span<const Named> named)
{
    // Gives the named tables of LockLook the same form as its plain name lists, so that boundName
    // can check both.
    QStringList ids;
    for (const Named& entry : named) {
        ids.append(QLatin1String(entry.id));
    }
    return ids;
}

void boundLook(LockLook& look, Cuts& cuts)
{
    // The tables are constant, so their ids are gathered once, on the first call, and kept.
    static const QStringList colors = idsOf(LockLook::colors());
    static const QStringList gradients = idsOf(LockLook::gradients());
    // A fresh look supplies the fallback names, so a change of LockLook's defaults carries over to
    // here.
    const LockLook defaults;
    boundName(look.background, LockLook::backgrounds(), defaults.background, cuts);
    boundName(look.gradient, gradients, defaults.gradient, cuts);
    boundName(look.color, colors, defaults.color, cuts);
    boundName(look.clockFont, LockLook::clockFonts(), defaults.clockFont, cuts);
    boundName(look.clockWeight, LockLook::clockWeights(), defaults.clockWeight, cuts);
    boundName(look.cardPosition, LockLook::cardPositions(), defaults.cardPosition, cuts);
    boundTitle(look.photo, cuts);
    boundValue(look.dim, 0.0, maxDim, cuts);
}

void boundSteps(std::vector<Step>& steps, Cuts& cuts)
{
    // The surplus steps go first, so no time is spent on the texts of steps that will not be kept,
    // and their changes do not enter the tally.
    keepFirst(steps, maxSteps, cuts.steps);
    for (Step& step : steps) {
        for (QString* title : {&step.title,
                               &step.bundleID,
                               &step.appName,
                               &step.shortcutName,
                               &step.browserBundleID,
                               &step.color,
                               &step.icon}) {
            boundTitle(*title, cuts);
        }
        // The upper limit depends on the kind of step: 90 minutes become 60 for a timer but stay
        // 90 for any other kind.
        boundValue<qint64>(
            step.minutes, 1, step.kind == StepKind::timer ? maxTimerMinutes : maxStepMinutes, cuts);
        boundValue<qint64>(step.minWords, 1, maxWords, cuts);
        boundText(step.url, maxText, true, cuts);
        boundText(step.prompt, maxLine, false, cuts);
        // The list is shortened before its lines are bounded, so lines that are dropped do not
        // also count as changed texts.
        keepFirst(step.items, maxItems, cuts.items);
        for (QString& item : step.items) {
            boundText(item, maxLine, true, cuts);
        }
        for (QString& prompt : step.alternativePrompts) {
            boundText(prompt, maxLine, false, cuts);
        }
    }
}

}  // namespace

// The order matters. Each ritual is first cut to its own bounds, so that steps it loses there take
// nothing from the budgets for the whole file; the budgets are spent next, the morning first;
// values that depend on the final number of steps come last.
Cuts apply(Config& config)
{
    Cuts cuts;
    boundSteps(config.steps, cuts);
    keepFirst(config.programs, maxRituals, cuts.rituals);
    for (Program& program : config.programs) {
        for (QString* title : {&program.name,
                               &program.symbol,
                               &program.color,
                               &program.kind,
                               &program.difficulty,
                               &program.pendingFrom}) {
            boundTitle(*title, cuts);
        }
        boundSteps(program.steps, cuts);
        // An import keeps what this version reads; steps it cannot read are left out, not carried along.
        cuts.steps += program.setAsideSteps.steps.size();
        // Emptied only after its steps have been counted on the line above.
        program.setAsideSteps = {};
        boundTime(program.startHour, program.startMinute, cuts);
        boundTime(program.endHour, program.endMinute, cuts);
        boundWeekdays(program.weekdays, cuts);
        if (program.pending) {
            boundTime(program.pending->startHour, program.pending->startMinute, cuts);
            boundTime(program.pending->endHour, program.pending->endMinute, cuts);
            boundWeekdays(program.pending->weekdays, cuts);
        }
        if (program.look) {
            boundLook(*program.look, cuts);
        }
    }
    for (QString* title : {&config.morningName,
                           &config.morningSymbol,
                           &config.morningColor,
                           &config.firstName,
                           &config.accent,
                           &config.appearance,
                           &config.appStyle,
                           &config.lockStyle,
                           &config.missedMark}) {
        boundTitle(*title, cuts);
    }
    boundText(config.why, maxText, false, cuts);
    qsizetype stepsLeft = maxTotalSteps;
    qsizetype itemsLeft = maxTotalItems;
    spend(config.steps, stepsLeft, itemsLeft, cuts);
    for (Program& program : config.programs) {
        spend(program.steps, stepsLeft, itemsLeft, cuts);
    }
    boundTime(config.resetHour, config.resetMinute, cuts);
    boundTime(config.reminderHour, config.reminderMinute, cuts);
    boundWeekdays(config.activeWeekdays, cuts);
    boundValue(config.idleLockMinutes, minIdleMinutes, maxIdleMinutes, cuts);
    boundValue<qint64>(config.relockAfterMinutes, 0, maxRelockMinutes, cuts);
    // 0 and the number of steps both ask for every step.
    boundValue<qint64>(config.requiredSteps, 0, static_cast<qint64>(config.steps.size()), cuts);
    boundLook(config.lockLook, cuts);
    return cuts;
}

// Adds field by field, so a new counter in Cuts has to be added here and in `any()` as well, or
// its cuts would go missing from the sum.
Cuts& Cuts::operator+=(const Cuts& other)
{
    rituals += other.rituals;
    steps += other.steps;
    items += other.items;
    texts += other.texts;
    values += other.values;
    return *this;
}

namespace {

/// Copies a JSON text while it walks it once, leaving out the entries of each list beyond its bound. The
/// entries left out are walked through but never copied, so they cost neither memory nor decoding; the
/// copy drops the spaces between tokens. Strings and numbers are checked no further than their ends: the
/// decoder that reads the copy checks the rest.
class Pruner
{
public:
    // Keeps pointers into `json`, which must outlive the Pruner. The copy only ever leaves bytes
    // out, so a buffer of the input's size never has to grow.
    Pruner(const QByteArray& json, Cuts& cuts)
        : m_at(json.constData())
        , m_end(json.constData() + json.size())
        , m_cuts(cuts)
    {
        m_out.reserve(json.size());
    }

    std::optional<QByteArray> run()
    {
        // Can run only once, since the cursor ends up at the end and the copy is moved out. On
        // failure the caller's tally may already hold cuts made before the error was met.
        if (!value(0, {}, true)) {
            return std::nullopt;
        }
        skipSpace();
        // Anything but white space after the outermost value makes the whole text invalid.
        if (m_at != m_end) {
            return std::nullopt;
        }
        return std::move(m_out);
    }

private:
    // How many entries a list may keep, and the counter in the caller's tally that takes the rest.
    struct Bound
    {
        qsizetype limit;
        qsizetype* cut;
    };

    // Picks the bound by the key the list stands under, wherever in the nesting that is. A list
    // directly inside another list, or at the top, has an empty key and so gets the general bound
    // for lines.
    Bound bound(QByteArrayView key)
    {
        if (key == "programs") {
            return {maxRituals, &m_cuts.rituals};
        }
        if (key == "steps") {
            return {maxSteps, &m_cuts.steps};
        }
        if (key == "activeWeekdays" || key == "weekdays") {
            return {maxWeekdays, &m_cuts.values};
        }
        return {maxItems, &m_cuts.items};
    }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) {
            ++m_at;
        }
    }

    // Tests for the end first, so callers can ask about the next byte without checking that there
    // is one.
    bool at(char c) const { return m_at != m_end && *m_at == c; }

    void put(bool copy, char c)
    {
        if (copy) {
            m_out.append(c);
        }
    }

    // From the opening quote to the closing one; `raw` receives the bytes between them.
    bool string(bool copy, QByteArrayView* raw = nullptr)
    {
        const char* start = m_at++;
        while (m_at != m_end && *m_at != '"') {
            // Steps over the backslash here and the byte after it below, so an escaped quote does
            // not end the string. A text that stops right after a backslash fails.
            if (*m_at == '\\' && ++m_at == m_end) {
                return false;
            }
            ++m_at;
        }
        if (m_at == m_end) {
            return false;
        }
        ++m_at;
        if (raw != nullptr) {
            *raw = QByteArrayView(start + 1, m_at - 1);
        }
        // The copy includes both quotes, while `raw` leaves them out. The escapes are copied as
        // they stand.
        if (copy) {
            m_out.append(start, m_at - start);
        }
        return true;
    }

    // A number, true, false or null.
    bool scalar(bool copy)
    {
        const char* start = m_at;
        while (m_at != m_end
               && ((*m_at >= '0' && *m_at <= '9') || (*m_at >= 'a' && *m_at <= 'z') || *m_at == '-'
                   || *m_at == '+' || *m_at == '.' || *m_at == 'E')) {
            ++m_at;
        }
        // An empty run means that no value starts here. This is what rejects a comma before a
        // closing bracket, as in [1,].
        if (m_at == start) {
            return false;
        }
        if (copy) {
            m_out.append(start, m_at - start);
        }
        return true;
    }

    // Reads one value of any kind and passes `copy` down, so everything inside an entry left out
    // is left out too. The depth is checked before each descent, which also bounds the recursion:
    // with a limit of 32, the 32nd nested level is read and the 33rd fails.
    bool value(int depth, QByteArrayView key, bool copy)
    {
        skipSpace();
        if (m_at == m_end) {
            return false;
        }
        switch (*m_at) {
        case '"':
            return string(copy);
        case '[':
            return depth < maxDepth && array(depth + 1, key, copy);
        case '{':
            return depth < maxDepth && object(depth + 1, copy);
        default:
            return scalar(copy);
        }
    }

    bool array(int depth, QByteArrayView key, bool copy)
    {
        ++m_at;
        put(copy, '[');
        skipSpace();
        if (at(']')) {
            ++m_at;
            put(copy, ']');
            return true;
        }
        const Bound kept = bound(key);
        for (qsizetype count = 0;; ++count) {
            // An entry is kept only if the list itself is being copied. The comma is written
            // before a kept entry rather than after it, so the copy never ends in a stray one:
            // nine weekdays give seven entries with six commas, and 2 is added to the count.
            const bool keep = copy && count < kept.limit;
            if (keep && count > 0) {
                m_out.append(',');
            }
            if (!value(depth, {}, keep)) {
                return false;
            }
            // Entries of a list that is itself being left out are not counted, since the outer
            // entry already is.
            if (copy && !keep) {
                ++*kept.cut;
            }
            skipSpace();
            if (at(']')) {
                break;
            }
            if (!at(',')) {
                return false;
            }
            ++m_at;
        }
        ++m_at;
        put(copy, ']');
        return true;
    }

    bool object(int depth, bool copy)
    {
        ++m_at;
        put(copy, '{');
        skipSpace();
        if (at('}')) {
            ++m_at;
            put(copy, '}');
            return true;
        }
        for (qsizetype count = 1;; ++count) {
            // Too many members fail the whole text instead of being cut, as surplus list entries
            // are. The test comes before the member is read, so exactly 1000 pass and the start of
            // the 1001st fails. Only objects being copied are held to this.
            if (copy && count > maxMembers) {
                return false;
            }
            if (count > 1) {
                put(copy, ',');
            }
            skipSpace();
            // Points into the input, not into the copy, so it stays valid while the copy grows. It
            // is handed to `value` so that a list under this key finds its bound.
            QByteArrayView key;
            if (!at('"') || !string(copy, &key)) {
                return false;
            }
            skipSpace();
            if (!at(':')) {
                return false;
            }
            ++m_at;
            put(copy, ':');
            if (!value(depth, key, copy)) {
                return false;
            }
            skipSpace();
            if (at('}')) {
                break;
            }
            if (!at(',')) {
                return false;
            }
            ++m_at;
        }
        ++m_at;
        put(copy, '}');
        return true;
    }

    // The next byte to read; it only moves forward, and each method leaves it just past what it
    // has read.
    const char* m_at;
    const char* const m_end;
    Cuts& m_cuts;
    QByteArray m_out;
};

}  // namespace

std::optional<QByteArray> bounded(const QByteArray& json, Cuts& cuts)
{
    return Pruner(json, cuts).run();
}

}  // namespace ImportLimits
