/*
 * Builds the ready-made proposals that the recipe cards offer. Small private builders each return
 * a new Step, and proposal() picks the ones its recipe needs; for the evening it also wraps them
 * in a timed Program. Nothing is saved here: the settings change once RecipeProposal::applying
 * adds the steps the user ticked.
 */
#include "core/onboarding/ProRecipe.h"

#include <QCoreApplication>

#include "core/onboarding/RecipeProposal.h"

namespace {

class ProRecipeTexts
{
    // The translation context is ProRecipe, not the name of this class; another name here would
    // leave the existing translations unfound.
    Q_DECLARE_TR_FUNCTIONS(ProRecipe)
};

Step intention()
{
    Step step = Step::make(StepKind::write, ProRecipeTexts::tr("Mon intention"));
    step.minWords = 15;
    step.prompt = ProRecipeTexts::tr("Qu’est-ce qui compte aujourd’hui ?");
    return step;
}

Step priorities()
{
    Step step = Step::make(StepKind::bullets, ProRecipeTexts::tr("Mes priorités"));
    step.items = {ProRecipeTexts::tr("Ma première priorité"),
                  ProRecipeTexts::tr("Ma deuxième priorité"),
                  ProRecipeTexts::tr("Ma troisième priorité")};
    return step;
}

Step breathing()
{
    Step step = Step::make(StepKind::timer, ProRecipeTexts::tr("Respirer 2 minutes"));
    // The title states the same 2 minutes as text, so both have to change together.
    step.minutes = 2;
    step.breathingGuide = true;
    return step;
}

Step evening()
{
    Step step = Step::make(StepKind::checklist, ProRecipeTexts::tr("Préparer demain"));
    step.items = {ProRecipeTexts::tr("Noter ma priorité pour demain"),
                  ProRecipeTexts::tr("Fermer mes outils de travail"),
                  ProRecipeTexts::tr("Préparer mon espace")};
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
        // The ritual gets these steps too, but applying() later overwrites them with the ticked
        // ones, so proposal.steps is the list that counts.
        Program program = Program::make(ProRecipeTexts::tr("Préparer demain"),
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
        // With no program set, applying() appends these steps to the morning ritual.
        proposal.steps = {intention(), priorities()};
        break;
    }
    return proposal;
}

}  // namespace ProRecipes
