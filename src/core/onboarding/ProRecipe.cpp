#include "core/onboarding/ProRecipe.h"

#include <QCoreApplication>

#include "core/onboarding/RecipeProposal.h"

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ProRecipe", text);
}

Step intention()
{
    Step step = Step::make(StepKind::write, tr("Mon intention"));
    step.minWords = 15;
    step.prompt = tr("Qu’est-ce qui compte aujourd’hui ?");
    return step;
}

Step priorities()
{
    Step step = Step::make(StepKind::bullets, tr("Mes priorités"));
    step.items = {tr("Ma première priorité"), tr("Ma deuxième priorité"), tr("Ma troisième priorité")};
    return step;
}

Step breathing()
{
    Step step = Step::make(StepKind::timer, tr("Respirer 2 minutes"));
    step.minutes = 2;
    step.breathingGuide = true;
    return step;
}

Step evening()
{
    Step step = Step::make(StepKind::checklist, tr("Préparer demain"));
    step.items = {
        tr("Noter ma priorité pour demain"), tr("Fermer mes outils de travail"), tr("Préparer mon espace")};
    return step;
}

}  // namespace

namespace ProRecipes {

QString id(ProRecipe recipe)
{
    return Json::enumText(recipe);
}

std::optional<ProRecipe> fromId(QStringView id)
{
    return Json::enumFromText<ProRecipe>(id);
}

RecipeProposal proposal(ProRecipe recipe)
{
    RecipeProposal proposal;
    proposal.recipe = recipe;
    switch (recipe) {
    case ProRecipe::morning:
        proposal.steps = {intention(), priorities(), breathing()};
        break;
    case ProRecipe::evening: {
        proposal.steps = {evening()};
        Program program = Program::make(tr("Préparer demain"),
                                        21,
                                        30,
                                        22,
                                        30,
                                        proposal.steps,
                                        QStringLiteral("moon.stars.fill"),
                                        QStringLiteral("indigo"));
        // Added paused: the user switches it on once it fits the evening.
        program.enabled = false;
        proposal.program = std::move(program);
        break;
    }
    case ProRecipe::lifeos:
        proposal.steps = {intention(), priorities()};
        break;
    }
    return proposal;
}

}  // namespace ProRecipes
