/*
 * Supplies the one-question routines of the onboarding and the rules around them. A StarterMoment
 * leads to its texts and template identifier, steps() turns the texts into a routine, and
 * selected() finds the moment again from a saved identifier. personalizing() puts the user's own
 * question into a routine, while canSuggestFirstRoutine() tells whether the setup is still
 * untouched.
 */
#include "core/onboarding/StarterSetup.h"

#include <QCoreApplication>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/text/Graphemes.h"

namespace {

class StarterSetupTexts
{
    // The texts are looked up under the context StarterMoment, not under the class name.
    Q_DECLARE_TR_FUNCTIONS(StarterMoment)
};

/// How long a personal question may be, in characters as the user sees them.
constexpr qsizetype questionLimit = 600;

}  // namespace

namespace StarterMoments {

QString id(StarterMoment moment)
{
    return Json::enumText(moment);
}

std::optional<StarterMoment> fromId(QStringView id)
{
    return Json::enumFromText<StarterMoment>(id);
}

QString templateID(StarterMoment moment)
{
    // selected() compares saved identifiers with these, so after changing one, progress saved with
    // the old text matches no moment.
    switch (moment) {
    case StarterMoment::begin:
        return QStringLiteral("premier-matin");
    case StarterMoment::resume:
        return QStringLiteral("reprendre-court");
    case StarterMoment::finish:
        return QStringLiteral("terminer-court");
    }
    return {};
}

QString title(StarterMoment moment)
{
    switch (moment) {
    case StarterMoment::begin:
        return StarterSetupTexts::tr("Commencer");
    case StarterMoment::resume:
        return StarterSetupTexts::tr("Reprendre");
    case StarterMoment::finish:
        return StarterSetupTexts::tr("Terminer");
    }
    return {};
}

QString symbol(StarterMoment moment)
{
    switch (moment) {
    case StarterMoment::begin:
        return QStringLiteral("sunrise");
    case StarterMoment::resume:
        return QStringLiteral("arrow.clockwise");
    case StarterMoment::finish:
        return QStringLiteral("moon");
    }
    return {};
}

QString question(StarterMoment moment)
{
    switch (moment) {
    case StarterMoment::begin:
        return StarterSetupTexts::tr("Quelle est ma première action concrète aujourd’hui ?");
    case StarterMoment::resume:
        return StarterSetupTexts::tr("Où en étais-je, et quelle action vais-je reprendre ?");
    case StarterMoment::finish:
        return StarterSetupTexts::tr("Quelle première action me permettra de reprendre demain ?");
    }
    return {};
}

std::vector<Step> steps(StarterMoment moment)
{
    // The texts are translated here, once; the step keeps them if the language changes later.
    Step step = Step::make(StepKind::write, title(moment));
    step.prompt = question(moment);
    step.minWords = 3;
    return {step};
}

std::optional<StarterMoment> selected(const std::optional<QString>& templateID)
{
    if (!templateID) {
        return std::nullopt;
    }
    for (const StarterMoment moment : all) {
        // The parameter hides the function of the same name, hence the qualified call.
        if (StarterMoments::templateID(moment) == *templateID) {
            return moment;
        }
    }
    return std::nullopt;
}

}  // namespace StarterMoments

namespace StarterSetup {

std::vector<Step> personalizing(std::vector<Step> steps, const QString& question)
{
    if (steps.empty()) {
        return steps;
    }
    const QString cut = Graphemes::prefix(question, questionLimit);
    // Refers into the function's own by-value vector, which is what gets returned.
    Step& first = steps.front();
    if (first.kind == StepKind::write) {
        first.prompt = cut;
    } else if (first.kind == StepKind::bullets && !first.items.isEmpty()) {
        first.items.front() = cut;
    }
    return steps;
}

bool canSuggestFirstRoutine(const Config& config, const AppState& state)
{
    if (state.onboarded || state.onboardingStage != 0 || !state.onboardingTemplate.isEmpty()) {
        return false;
    }
    if (config.enabled || !config.emergencyCodeHash.isEmpty()) {
        return false;
    }
    if (!state.history.empty() || !state.completedDays.isEmpty()) {
        return false;
    }
    // Must come before front(), which is undefined on an empty vector.
    if (config.steps.size() != 1) {
        return false;
    }
    const Step& only = config.steps.front();
    // The fields are compared one by one with a new default step, so an edited title or a minWords
    // raised by 1 already counts as set up. A further field of Step has no effect on the answer
    // unless it is compared here too.
    const Step untouched = Step::defaultWrite();
    return only.kind == StepKind::write && only.title == untouched.title && only.prompt == untouched.prompt
           && only.minWords == untouched.minWords && only.alternativePrompts.isEmpty();
}

}  // namespace StarterSetup
