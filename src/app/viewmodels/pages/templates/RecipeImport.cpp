/*
 * Keeps the ticked steps of a recipe proposal and turns them into a settings commit. The ticked
 * ids live in m_selected, and result() rebuilds the candidate settings on each call from the
 * stored config, that set and the commitment state. canConfirm() and confirm() both rely on it, so
 * they apply the same test. Confirming commits, closes the sheet through the window's recipe
 * proposal, and changes page only after a save.
 */
#include "app/viewmodels/pages/templates/RecipeImport.h"

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/SettingsActions.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/StepRules.h"
#include "core/records/RitualLength.h"
#include "core/store/Store.h"

RecipeImport::RecipeImport(PageContext& context, RecipeProposal proposal, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_proposal(std::move(proposal))
{
    for (const Step& step : m_proposal.steps) {
        m_selected.insert(step.id);
    }
}

void RecipeImport::setSelected(const QUuid& id, bool selected)
{
    // Both set operations report whether the set really changed, so ticking a step that is already
    // ticked emits nothing.
    const bool changedNow = selected ? m_selected.insert(id).second : m_selected.erase(id) > 0;
    if (changedNow) {
        emit changed();
    }
}

QString RecipeImport::stepTitle(const Step& step)
{
    return step.title.isEmpty() ? StepKinds::label(step.kind) : step.title;
}

QStringList RecipeImport::stepLines(const Step& step)
{
    QStringList lines;
    if (step.kind == StepKind::bullets || step.kind == StepKind::checklist) {
        for (const QString& item : StepRules::checklistItems(step)) {
            lines.push_back(QStringLiteral("• ") + item);
        }
    }
    return lines;
}

QString RecipeImport::lengthText() const
{
    if (m_selected.empty()) {
        return tr("Choisis au moins une étape.");
    }
    // Collected by walking the proposal, because m_selected is sorted by id and would lose the
    // recipe's step order.
    std::vector<Step> chosen;
    for (const Step& step : m_proposal.steps) {
        if (isSelected(step.id)) {
            chosen.push_back(step);
        }
    }
    return RitualLength::label(chosen);
}

QString RecipeImport::destinationText() const
{
    if (m_proposal.program) {
        return tr("Un programme du soir de 21:30 à 22:30 sera ajouté en pause. Tu choisiras ses jours et son "
                  "activation dans Horaires.");
    }
    return tr("Ajout à la suite de ton zelmar du matin. Son état d’activation et le nombre d’étapes requises "
              "restent inchangés.");
}

QString RecipeImport::connectionNote() const
{
    if (m_proposal.recipe != ProRecipe::lifeos) {
        return QString();
    }
    return tr("Aucune connexion n’est ajoutée ni activée par ce modèle. Vérifie LifeOS dans Connexions si tu "
              "souhaites envoyer ces priorités.");
}

QString RecipeImport::commitmentNote() const
{
    return engaged() ? tr("L’ajout d’un modèle attend la fin de ton engagement.") : QString();
}

bool RecipeImport::engaged() const
{
    // The commitment file itself decides, as the store reads it now.
    return m_context.store.activeCommitment().has_value();
}

std::optional<Config> RecipeImport::result() const
{
    // Starts from the stored settings, not the window's draft; commit() deals with unsaved draft
    // edits later.
    return m_proposal.applying(m_context.store.config(), m_selected, engaged());
}

bool RecipeImport::confirm()
{
    // Computed again at the moment of confirming, since a commitment may have started after the
    // sheet last checked.
    const std::optional<Config> config = result();
    if (!config) {
        return false;
    }
    MainModel& model = m_context.model;
    // The commit keeps the draft's edits that were not saved yet, whether it saves or not.
    const bool saved = SettingsActions::commit(*config, m_context.store, model);
    const bool evening = m_proposal.program.has_value();
    // Runs before the outcome is tested, so the sheet closes after a failed save too.
    model.sheets().setRecipeProposal(std::nullopt);
    if (!saved) {
        return false;
    }
    model.navigation().setPage(evening ? Page::schedule : Page::ritual);
    // After the page change, which clears the window's notice.
    model.settingsDraft().setNotice(tr("Modèle ajouté. Son activation reste ton choix."));
    return true;
}

void RecipeImport::cancel()
{
    m_context.model.sheets().setRecipeProposal(std::nullopt);
}
