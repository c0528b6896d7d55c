#include "core/model/ImportLimits.h"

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
    if (bounded != text) {
        text = std::move(bounded);
        ++cuts.texts;
    }
}

void boundTitle(QString& text, Cuts& cuts)
{
    boundText(text, maxTitle, true, cuts);
}

void boundSteps(std::vector<Step>& steps, Cuts& cuts)
{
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
        boundText(step.url, maxText, true, cuts);
        boundText(step.prompt, maxLine, false, cuts);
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
    return cuts;
}

}  // namespace ImportLimits
