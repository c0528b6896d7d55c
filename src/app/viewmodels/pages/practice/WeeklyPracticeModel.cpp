/*
 * Turns the stored config and day history into a weekly review: figures, one proposed shorter
 * step, the before and after of an adjustment, its undo, and two feedback questions. Figures are
 * worked out from the store at each call, while store signals and a one-minute refresh prompt a
 * new reading. showProposal() keeps the proposed step and its original, applyProposal() checks
 * that the original is unchanged, and replaceStep() records the adjustment and commits the config.
 * A running commitment closes that path. The stored feedback answers give a suggestion, which
 * followSuggestion() turns into a page.
 */
#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocale>

#include "app/viewmodels/window/MainModel.h"
#include "core/model/Plan.h"
#include "core/policy/DayClock.h"
#include "core/practice/PracticeMilestones.h"
#include "core/practice/WeeklyPractice.h"
#include "core/records/RitualLength.h"
#include "core/store/Store.h"

namespace {

// The result points into the vector passed in, so it holds only as long as that vector is neither
// changed nor destroyed. It is null when no step has the id.
const Step* stepWithId(const std::vector<Step>& steps, const QUuid& id)
{
    const auto found =
        std::find_if(steps.begin(), steps.end(), [&](const Step& step) { return step.id == id; });
    return found != steps.end() ? &*found : nullptr;
}

}  // namespace

WeeklyPracticeModel::WeeklyPracticeModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
    , m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    Store& store = context.store;
    follow(&store, &Store::configChanged);
    follow(&store, &Store::stateChanged);
    follow(&store, &Store::adjustmentExperimentChanged);
    follow(&store, &Store::lastAdjustmentChanged);
    // engaged() decides the next step, the undo state and whether shorter steps are offered, so a
    // commitment that starts or ends has to refresh them.
    follow(&context.model.commitment(), &CommitmentFlow::engagementChanged);
    // The ritual day moves on by itself.
    refreshEvery(std::chrono::minutes(1));
}

WeeklyPracticeModel::~WeeklyPracticeModel() = default;

QString WeeklyPracticeModel::displayName(const Step& step)
{
    // Other texts quote this name, so an untitled step falls back to the label of its kind instead
    // of leaving empty quotation marks.
    return step.title.isEmpty() ? StepKinds::label(step.kind) : step.title;
}

bool WeeklyPracticeModel::engaged() const
{
    return context().engaged();
}

QString WeeklyPracticeModel::today() const
{
    return context().todayKey();
}

std::vector<WeeklyPracticeModel::Row> WeeklyPracticeModel::weekRows() const
{
    const Store& store = context().store;
    std::vector<Row> rows;
    rows.push_back({tr("Zelmars terminés sur les 7 derniers jours"),
                    QString::number(WeeklyPractice::completed(store.state(), today()))});
    const AppState recent =
        WeeklyPractice::recentState(store.state(), store.config(), today(), context().calendar());
    // Without a typical length the row is left out, not shown as zero; the count of completed
    // mornings above is there in both cases.
    if (const std::optional<int> typical = RitualInsights::typicalMinutes(recent.history, 14)) {
        rows.push_back({tr("Durée habituelle cette semaine"), tr("%1 min").arg(*typical)});
    }
    return rows;
}

std::vector<WeeklyPracticeModel::Row> WeeklyPracticeModel::skippedRows() const
{
    const Store& store = context().store;
    const AppState recent =
        WeeklyPractice::recentState(store.state(), store.config(), today(), context().calendar());
    std::vector<Row> rows;
    for (const RitualInsights::Skipped& skipped : WeeklyPractice::recentlySkipped(store.config(), recent)) {
        // Chained arg() calls fill the lowest marker first: 4 skipped out of 6 reads "Non validée
        // : 4 sur 6 matins terminés".
        rows.push_back({displayName(skipped.step),
                        tr("Non validée : %1 sur %2 matins terminés").arg(skipped.skipped).arg(skipped.of)});
    }
    return rows;
}

std::vector<WeeklyPracticeModel::Row> WeeklyPracticeModel::milestoneRows() const
{
    const AppState& state = context().store.state();
    return {
        {tr("Premier zelmar terminé"), state.completedDays.isEmpty() ? tr("Pas encore") : tr("Oui")},
        {tr("J3 à partir du premier zelmar"),
         PracticeMilestones::label(PracticeMilestones::outcome(3, state, today()))},
        {tr("J7 à partir du premier zelmar"),
         PracticeMilestones::label(PracticeMilestones::outcome(7, state, today()))},
    };
}

std::optional<Step> WeeklyPracticeModel::proposal() const
{
    const Store& store = context().store;
    const AppState recent =
        WeeklyPractice::recentState(store.state(), store.config(), today(), context().calendar());
    // A recently skipped step is reason enough for a proposal, so the length is weighed only when
    // there is none.
    if (WeeklyPractice::recentlySkipped(store.config(), recent).empty()) {
        const std::optional<int> typical = RitualInsights::typicalMinutes(recent.history, 14);
        // Without a skipped step, the usual length must reach twice the planned one plus two
        // minutes. With 10 minutes planned the limit is 22, so 21 gives no proposal. The added 2
        // matters for short routines: 1 planned minute needs 4, not 2.
        if (!typical || *typical < 2 * RitualLength::minutes(store.config().steps) + 2) {
            return std::nullopt;
        }
    }
    return WeeklyPractice::shorterStep(store.config(), recent, engaged());
}

WeeklyPracticeModel::NextStep WeeklyPracticeModel::nextStep() const
{
    // proposal() is not worked out during a commitment, because nextStepFor() would ignore it.
    return nextStepFor(engaged() ? std::nullopt : proposal());
}

WeeklyPracticeModel::NextStep WeeklyPracticeModel::nextStepFor(const std::optional<Step>& proposed) const
{
    // The order of these tests is the priority: a commitment hides a proposal, and a proposal
    // hides the two default texts. Of those, "first" applies while no day has been completed.
    if (engaged()) {
        return NextStep::engaged;
    }
    if (proposed) {
        return NextStep::proposal;
    }
    return context().store.state().completedDays.isEmpty() ? NextStep::first : NextStep::keep;
}

QString WeeklyPracticeModel::nextStepText() const
{
    // The proposal is read once: it weighs the whole week's records.
    const std::optional<Step> proposed = engaged() ? std::nullopt : proposal();
    // The case is chosen from the same value that names the step below, so the text and the choice
    // cannot disagree.
    switch (nextStepFor(proposed)) {
    case NextStep::engaged:
        return tr("Ton engagement est actif. Les ajustements qui allègent le zelmar attendront sa fin.");
    case NextStep::proposal:
        // This case implies a proposal; value_or() only spares an unchecked access.
        return tr("Essaie une semaine avec « %1 » plus courte, puis regarde si tu reviens plus souvent.")
            .arg(displayName(proposed.value_or(Step())));
    case NextStep::keep:
        return tr(
            "Garde ce qui t’aide. Si une question devient répétitive, tu peux en faire alterner plusieurs "
            "sans rallonger ton zelmar.");
    case NextStep::first:
        return tr("Le premier objectif : terminer une étape qui compte pour toi.");
    }
    return {};
}

void WeeklyPracticeModel::showProposal()
{
    // The proposal is frozen at this point. Later records may suggest another step, but
    // applyProposal() stores the one that was previewed.
    m_proposed = proposal();
    // The original is copied too, because applyProposal() needs to know which version the person
    // saw.
    if (const std::optional<Step> original = previewOriginal()) {
        m_shownOriginal = *original;
    }
    emit changed();
}

std::optional<Step> WeeklyPracticeModel::previewOriginal() const
{
    if (!m_proposed) {
        return std::nullopt;
    }
    // Looked up again at each call, so this follows the stored step as it is now, unlike
    // m_shownOriginal. A step removed since then gives an empty result.
    const Step* current = stepWithId(context().store.config().steps, m_proposed->id);
    return current != nullptr ? std::optional<Step>(*current) : std::nullopt;
}

QString WeeklyPracticeModel::length(const Step& step)
{
    // Writing steps are measured in words, the others in minutes: minWords of 150 reads "150 mots
    // minimum", while 5 minutes reads "5 minutes".
    return step.kind == StepKind::write ? tr("%1 mots minimum").arg(step.minWords)
                                        : tr("%1 minutes").arg(step.minutes);
}

void WeeklyPracticeModel::applyProposal()
{
    // The commitment is checked again, since one may have begun between the preview and the press.
    if (!m_proposed || engaged()) {
        return;
    }
    // The step shown as current must still be the stored one: an edit made meanwhile wins.
    const Step* stored = stepWithId(context().store.config().steps, m_proposed->id);
    // When the step is gone or differs, nothing is written and the proposal is kept.
    if (stored == nullptr || *stored != m_shownOriginal) {
        return;
    }
    // A copy is passed on, so the step being written does not depend on m_proposed while the store
    // reacts to the writes.
    const Step proposed = *m_proposed;
    replaceStep(proposed);
    m_proposed.reset();
    emit changed();
}

void WeeklyPracticeModel::cancelProposal()
{
    // Signals only when there was a proposal to drop.
    if (m_proposed) {
        m_proposed.reset();
        emit changed();
    }
}

bool WeeklyPracticeModel::hasExperiment() const
{
    return context().store.adjustmentExperiment().has_value();
}

QString WeeklyPracticeModel::experimentStep() const
{
    const auto& experiment = context().store.adjustmentExperiment();
    // The name comes from the step kept with the experiment, so a later rename or removal in the
    // settings does not change it.
    return experiment ? displayName(experiment->change.applied) : QString();
}

namespace {

QString counts(const PracticePeriod& period)
{
    // This is a free function, so it borrows the class's tr() to keep the text in the same
    // translation context as the rows that use it.
    return WeeklyPracticeModel::tr("%1 matins terminés · %2 passages de secours")
        .arg(period.completed)
        .arg(period.emergency);
}

}  // namespace

std::vector<WeeklyPracticeModel::Row> WeeklyPracticeModel::experimentRows() const
{
    const auto& experiment = context().store.adjustmentExperiment();
    if (!experiment) {
        return {};
    }
    // The reset time kept with the measure, not the current settings'.
    const QString day = DayClock::dayKey(context().now(),
                                         static_cast<int>(experiment->resetHour),
                                         static_cast<int>(experiment->resetMinute),
                                         context().calendar());
    const PracticePeriod observed = experiment->observed(context().store.state(), day);
    // The second title carries its own progress: after four days it reads "Après : 4 jours
    // complets observés sur 7", so its counts are not taken for a full week beside the baseline.
    return {
        {tr("Avant : sept jours complets"), counts(experiment->baseline)},
        {tr("Après : %1 jours complets observés sur 7").arg(observed.days.size()), counts(observed)},
    };
}

bool WeeklyPracticeModel::experimentFilling() const
{
    const auto& experiment = context().store.adjustmentExperiment();
    if (!experiment) {
        return false;
    }
    const QString day = DayClock::dayKey(context().now(),
                                         static_cast<int>(experiment->resetHour),
                                         static_cast<int>(experiment->resetMinute),
                                         context().calendar());
    // The day key is worked out as in experimentRows(), so both see the same number of days: 6
    // observed days are still filling, 7 are not.
    return experiment->observed(context().store.state(), day).days.size() < 7;
}

bool WeeklyPracticeModel::experimentCurrent() const
{
    const auto& experiment = context().store.adjustmentExperiment();
    // True without an experiment as well, meaning that there is no mismatch to report.
    return !experiment || experiment->isCurrent(context().store.config());
}

WeeklyPracticeModel::UndoState WeeklyPracticeModel::undoState() const
{
    const auto& adjustment = context().store.lastAdjustment();
    if (!adjustment) {
        // The restored flag counts only while the store holds no adjustment; a new one takes over
        // the answer.
        return m_restoredRecently ? UndoState::restored : UndoState::none;
    }
    // "blocked" covers a running commitment as well as a step changed since; undoExplanation()
    // tells the two apart.
    return adjustment->canUndo(context().store.config(), engaged()) ? UndoState::possible
                                                                    : UndoState::blocked;
}

QString WeeklyPracticeModel::undoStep() const
{
    const auto& adjustment = context().store.lastAdjustment();
    return adjustment ? displayName(adjustment->original) : QString();
}

QString WeeklyPracticeModel::undoExplanation() const
{
    const auto& adjustment = context().store.lastAdjustment();
    if (!adjustment) {
        return {};
    }
    if (engaged()) {
        return tr("La restauration attend la fin de ton engagement.");
    }
    // A commitment was ruled out just above, so false is passed and a refusal here comes from the
    // stored config alone.
    if (!adjustment->canUndo(context().store.config(), false)) {
        return tr("Cette étape a changé depuis. Relis tes réglages avant de choisir un nouvel ajustement.");
    }
    // Empty text means there is nothing to explain, because the undo is possible.
    return {};
}

void WeeklyPracticeModel::undo()
{
    // The store does the restoring and may refuse. The flag, the draft and the signal follow only
    // on success.
    if (context().store.undoAdjustment(engaged())) {
        m_restoredRecently = true;
        // The store has changed without going through the draft, so the draft must be reloaded;
        // otherwise the next save from it would bring back the undone step.
        context().model.settingsDraft().setDraft(context().store.config());
        emit changed();
    }
}

bool WeeklyPracticeModel::hasAdjustSection() const
{
    // These are the same two sources the section displays, so it is offered only when at least one
    // of them has something to show.
    return realLengthText().has_value() || !adjustSkipped().empty();
}

std::optional<QString> WeeklyPracticeModel::realLengthText() const
{
    const Store& store = context().store;
    // This takes the history straight from the store, while weekRows() uses what recentState()
    // returns, so the two lengths may differ.
    const std::optional<int> typical = RitualInsights::typicalMinutes(store.state().history, 14);
    if (!typical) {
        return std::nullopt;
    }
    return tr("%1 min en général (prévu %2)").arg(*typical).arg(RitualLength::label(store.config().steps));
}

std::vector<WeeklyPracticeModel::Skipped> WeeklyPracticeModel::adjustSkipped() const
{
    const Store& store = context().store;
    std::vector<Skipped> result;
    for (const RitualInsights::Skipped& skipped :
         RitualInsights::oftenSkipped(store.config().steps, store.state(), 14)) {
        Skipped row{skipped.step,
                    tr("« %1 » est passée %2 fois sur %3.")
                        .arg(displayName(skipped.step))
                        .arg(skipped.skipped)
                        .arg(skipped.of),
                    std::nullopt};
        // A commitment holds back only the shorter version; the observation about the skipped step
        // is still listed.
        if (!engaged()) {
            row.halved = RitualInsights::shortened(skipped.step);
        }
        result.push_back(std::move(row));
    }
    return result;
}

void WeeklyPracticeModel::replaceStep(const Step& step)
{
    if (engaged()) {
        return;
    }
    // Starting from the draft and not from the stored config keeps the other edits it holds, and
    // commit() below receives them along with the new step.
    Config draft = context().model.settingsDraft().draft();
    const auto found =
        std::find_if(draft.steps.begin(), draft.steps.end(), [&](const Step& s) { return s.id == step.id; });
    // Steps are matched by id. One that is no longer in the draft ends here, before anything is
    // recorded.
    if (found == draft.steps.end()) {
        return;
    }
    StepAdjustment adjustment;
    // Taken before the step is overwritten below; afterwards the earlier version would be gone and
    // the undo would have nothing to restore.
    adjustment.original = *found;
    adjustment.applied = step;
    adjustment.createdAt = context().now();
    // Recorded first, whatever its outcome: the undo and the measure read it.
    [[maybe_unused]] const bool recorded = context().store.saveAdjustment(adjustment);
    *found = step;
    [[maybe_unused]] const bool saved = context().commit(draft);
}

bool WeeklyPracticeModel::onboarded() const
{
    return context().store.state().onboarded;
}

bool WeeklyPracticeModel::returning() const
{
    const Store& store = context().store;
    return PracticeReturn::isReturning(store.config(), store.state(), today());
}

QString WeeklyPracticeModel::summaryCaption() const
{
    const Store& store = context().store;
    const AppState recent =
        WeeklyPractice::recentState(store.state(), store.config(), today(), context().calendar());
    // Emergency passages are left out, and three ordinary mornings are needed: two of them plus
    // four emergencies still give the cautious text.
    const auto observed = std::count_if(recent.history.begin(),
                                        recent.history.end(),
                                        [](const DayRecord& record) { return !record.emergency; });
    return observed >= 3 ? tr("Relis les étapes souvent laissées de côté et, si utile, prévisualise un seul "
                              "ajustement pour les prochains matins.")
                         : tr("Encore peu de matins observés : le bilan reste indicatif. Aucun ajustement "
                              "n’est appliqué automatiquement.");
}

void WeeklyPracticeModel::openReview()
{
    // Only raises a flag in the window's practice state; navigate() lowers it again.
    context().model.practice().setPracticeReview(true);
}

const std::vector<std::pair<QString, QString>>& WeeklyPracticeModel::choices()
{
    // The first of each pair is the value kept in the progress and the second its label, so a
    // label can be reworded without touching stored answers, but a key cannot. The list is built
    // once, at the first call, so the labels keep the language in force at that moment and the
    // translations must be installed before it.
    static const std::vector<std::pair<QString, QString>> all = {
        {QString(), tr("Je préfère ne pas répondre")},
        {QStringLiteral("continue"), tr("Je veux continuer")},
        {QStringLiteral("adjust"), tr("J’ai besoin d’ajuster mon zelmar")},
        {QStringLiteral("stop"), tr("Je préfère arrêter")},
    };
    return all;
}

const std::vector<std::pair<QString, QString>>& WeeklyPracticeModel::frictions()
{
    // Built once like choices(), with the same split between stored key and label.
    static const std::vector<std::pair<QString, QString>> all = {
        {QString(), tr("Je préfère ne pas répondre")},
        {QStringLiteral("none"), tr("Il ne m’a pas gêné")},
        {QStringLiteral("duration"), tr("Le zelmar est trop long")},
        {QStringLiteral("repetition"), tr("Les questions sont répétitives")},
        {QStringLiteral("schedule"), tr("L’horaire me gêne")},
        {QStringLiteral("technical"), tr("J’ai rencontré un problème technique")},
        {QStringLiteral("other"), tr("Un autre moment")},
    };
    return all;
}

QString WeeklyPracticeModel::choice() const
{
    return context().store.state().firstWeekChoice;
}

QString WeeklyPracticeModel::friction() const
{
    return context().store.state().betaFriction;
}

void WeeklyPracticeModel::setChoice(const QString& value)
{
    // update() takes a whole state, so the current one is copied and a single field changed; the
    // rest goes back as it was.
    AppState state = context().store.state();
    state.firstWeekChoice = value;
    // A failed write raises the store's own flag.
    [[maybe_unused]] const bool written = context().store.update(state);
}

void WeeklyPracticeModel::setFriction(const QString& value)
{
    AppState state = context().store.state();
    state.betaFriction = value;
    [[maybe_unused]] const bool written = context().store.update(state);
}

std::optional<PracticeFeedbackAction> WeeklyPracticeModel::suggestion() const
{
    // Worked out from the two stored answers and the commitment at each call, with nothing kept,
    // so the text, the button and the action below agree without being kept in step.
    return PracticeFeedbackActions::suggested(choice(), friction(), engaged());
}

QString WeeklyPracticeModel::suggestionText() const
{
    if (!suggestion()) {
        return {};
    }
    switch (*suggestion()) {
    case PracticeFeedbackAction::ritual:
        return tr(
            "Tu peux raccourcir une étape ou changer sa question. Commence par un seul ajustement pour voir "
            "ce qui t’aide.");
    case PracticeFeedbackAction::schedule:
        return tr(
            "Choisis une heure qui correspond à ton ouverture de l'ordinateur et vérifie les jours prévus.");
    case PracticeFeedbackAction::guide:
        return tr(
            "Commence par le guide pour vérifier le démarrage et les autorisations. Tu peux ensuite décrire le "
            "problème, sans partager tes clés ni tes écrits.");
    case PracticeFeedbackAction::engagement:
        return tr(
            "Ton engagement reste actif : ce choix ne le termine pas. Consulte sa date de fin et les règles "
            "conservées avant de préparer la suite.");
    // setChoice() only stores the answer, so choosing to stop switches nothing off; the text has
    // to say so and point to the page with the switch.
    case PracticeFeedbackAction::pause:
        return tr(
            "Ce choix n’a pas désactivé Zelmar. Dans Aujourd’hui, utilise l’interrupteur du zelmar pour le "
            "mettre en pause ; tes écrits restent conservés.");
    }
    return {};
}

QString WeeklyPracticeModel::suggestionButton() const
{
    if (!suggestion()) {
        return {};
    }
    // Each label announces the page that followSuggestion() opens for the same action, so the two
    // switches have to be changed together.
    switch (*suggestion()) {
    case PracticeFeedbackAction::ritual:
        return tr("Revoir mon zelmar");
    case PracticeFeedbackAction::schedule:
        return tr("Modifier mon horaire");
    case PracticeFeedbackAction::guide:
        return tr("Consulter le guide");
    case PracticeFeedbackAction::engagement:
        return tr("Voir mon engagement");
    case PracticeFeedbackAction::pause:
        return tr("Ouvrir Aujourd’hui pour mettre en pause");
    }
    return {};
}

void WeeklyPracticeModel::followSuggestion()
{
    if (!suggestion()) {
        return;
    }
    switch (*suggestion()) {
    case PracticeFeedbackAction::ritual:
        navigate(Page::ritual);
        return;
    case PracticeFeedbackAction::schedule:
        navigate(Page::schedule);
        return;
    case PracticeFeedbackAction::guide:
        navigate(Page::guide);
        return;
    case PracticeFeedbackAction::engagement:
        navigate(Page::engagement);
        return;
    // Pausing is left to the person: this opens the page and changes no setting.
    case PracticeFeedbackAction::pause:
        navigate(Page::today);
        return;
    }
}

void WeeklyPracticeModel::describeFriction()
{
    // The language the application shows, chosen at start-up, as the tray's feedback item sends it.
    const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0);
    // The locale name is cut at the underscore, so "fr_CA" sends "fr"; a name without one is sent
    // whole. When no address can be built, nothing is opened.
    if (const std::optional<QUrl> url = Plan::feedbackURL(QCoreApplication::applicationVersion(), language)) {
        m_opener(*url);
    }
}

void WeeklyPracticeModel::navigate(Page page)
{
    // The review flag is cleared along with the page change, so the review does not remain marked
    // as open once another page was asked for.
    context().model.practice().setPracticeReview(false);
    context().model.navigation().setPage(page);
}
