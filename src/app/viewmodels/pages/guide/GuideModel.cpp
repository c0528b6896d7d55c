/*
 * Builds an eight-stage setup walkthrough from the stored settings and progress. A stage goes
 * through pointOfStage() to a point index, and that one index then selects the text in point(),
 * the mark in done() and the action in act(), so these and the flags of SetupJourney::progress()
 * must keep the same order. Progress is computed again from the store on each call rather than
 * cached. Besides the flow, the only state held here is which answer is unfolded.
 */
#include "app/viewmodels/pages/guide/GuideModel.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/model/Plan.h"
#include "core/onboarding/SetupJourney.h"
#include "core/store/Store.h"

GuideModel::GuideModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
{
    // The position of a title is its stage number: the lock comes at 4 (lockStage) and the
    // questions at 7 (questionsStage). Adding or moving a title means changing those constants and
    // the table in pointOfStage() too.
    m_flow = PageFlow::forPage(context.model,
                               Page::guide,
                               tr("Guide"),
                               QStringLiteral("sparkles"),
                               {tr("Choisir"),
                                tr("Heure et jours"),
                                tr("Sortie de secours"),
                                tr("Essayer"),
                                tr("Voir le verrou"),
                                tr("Activer"),
                                tr("Revenir"),
                                tr("Comprendre les limites")},
                               tr("Terminer"),
                               this);
    // A plain `context` inside this lambda would name the constructor's parameter, which is not
    // captured, so the accessor is called through `this`.
    connect(m_flow, &PageFlow::finished, this, [this] {
        this->context().model.navigation().setPage(Page::today);
    });
    MainModel& model = context.model;
    follow(&model.settingsDraft(), &SettingsDraft::draftChanged);
    // Every visit starts with every answer folded.
    connect(&model.navigation(), &Navigation::pageChanged, this, [this] {
        // The answer folds on leaving, so the page is already folded when it is shown again. With
        // nothing open, no changed() is sent.
        if (this->context().model.navigation().page() != Page::guide && m_openQuestion) {
            m_openQuestion.reset();
            emit changed();
        }
    });
}

GuideModel::~GuideModel() = default;

// Index 5 and any index outside 0 to 4 take the default branch, so the last point's texts also
// serve as the fallback.
GuideModel::Point GuideModel::point(int index)
{
    switch (index) {
    case 0:
        return {tr("Commence avec une priorité"),
                tr("Choisis une seule étape courte. Tu pourras enrichir ton zelmar après quelques matins."),
                tr("Choisir mon zelmar")};
    case 1:
        return {tr("Choisis ton heure et tes jours"),
                tr("Le zelmar attend le réveil de l'ordinateur à partir de cette heure. Vérifie aussi les "
                   "jours de repos."),
                tr("Régler mon horaire")};
    case 2:
        return {tr("Prépare ta sortie de secours"),
                tr("Choisis un code personnel et garde-le hors de l'ordinateur. Le nombre de passages "
                   "disponibles est indiqué dans les réglages."),
                tr("Choisir mon code")};
    case 3:
        return {tr("Fais un essai jusqu’au bout"),
                tr("L’essai vérifie que tu sais terminer le verrou. Il ne compte pas comme un vrai matin et "
                   "ne remplace pas tes écrits."),
                tr("Essayer le verrou")};
    case 4:
        return {tr("Active quand tu es prêt"),
                tr("Relis ton zelmar et son heure dans Aujourd’hui, puis active-le. Sans activation, le "
                   "zelmar du matin reste en pause."),
                tr("Ouvrir Aujourd’hui")};
    default:
        return {tr("Reviens le lendemain"),
                tr("Après ton premier vrai zelmar, retrouve tes écrits dans Journal et tes repères J3/J7 "
                   "dans le bilan."),
                tr("Voir mon bilan")};
    }
}

// Index 3 has no case of its own: it takes the default branch, as does any index out of range. A
// fifth question needs its own case and a larger questionCount.
GuideModel::Question GuideModel::question(int index)
{
    switch (index) {
    case 0:
        return {tr("L’engagement est-il obligatoire ?"),
                tr("Non. Commence sans engagement. Si tu en choisis un plus tard, relis sa durée, ses "
                   "protections et les sorties disponibles avant de signer.")};
    case 1:
        return {tr("Que faire si mon zelmar est trop long ?"),
                tr("Ouvre le bilan depuis Aujourd’hui. Une réduction est montrée avant confirmation et le "
                   "dernier ajustement peut être restauré si l’étape n’a pas changé. Un engagement actif "
                   "reste respecté.")};
    case 2:
        return {tr("Où vont mes écrits ?"),
                tr("Ils restent dans le journal de cet ordinateur par défaut. Les connexions à LifeOS et aux "
                   "autres outils sont facultatives. L’envoi d’un bilan te montre son contenu avant "
                   "validation.")};
    default:
        return {tr("Et après une absence ?"),
                tr("Reprends à ton rythme. Zelmar peut te proposer de revoir ton cadre après plusieurs "
                   "matins programmés sans zelmar, sans effacer ton historique.")};
    }
}

// Stages and points part ways after the lock: stage 3 gives point 3, stage 4 gives nothing, stage
// 5 gives point 4 and stage 6 gives point 5.
std::optional<int> GuideModel::pointOfStage(int stage)
{
    static constexpr int points[] = {0, 1, 2, 3, -1, 4, 5, -1};
    // The range tests come first because `||` stops at the first true one: the table is read only
    // with a valid stage. The -1 entries mark stages without a point.
    if (stage < 0 || stage >= static_cast<int>(std::size(points)) || points[stage] < 0) {
        return std::nullopt;
    }
    return points[stage];
}

bool GuideModel::done(int index) const
{
    const std::array<bool, pointCount> flags =
        SetupJourney::progress(context().store.config(), context().store.state());
    // An index outside 0 to 5 counts as not done, and the order of the tests keeps it from
    // reaching the array.
    return index >= 0 && index < pointCount && flags[static_cast<std::size_t>(index)];
}

int GuideModel::readyCount() const
{
    const std::array<bool, pointCount> flags =
        SetupJourney::progress(context().store.config(), context().store.state());
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

QString GuideModel::readyText() const
{
    return tr("%1 / %2 points prêts").arg(readyCount()).arg(pointCount);
}

bool GuideModel::canResume() const
{
    return !context().store.state().onboarded;
}

void GuideModel::resume()
{
    const AppState& state = context().store.state();
    MainModel& model = context().model;
    // An empty stored template means that none was chosen; it is passed on as no value rather than
    // as an empty name.
    model.onboarding().setOnboardingTemplate(
        state.onboardingTemplate.isEmpty() ? std::nullopt : std::optional(state.onboardingTemplate));
    // The clamp works on 64 bits, before the narrowing to int, so a large stored number cannot
    // wrap. A stored 7 reopens step 2 and a stored -1 reopens step 0.
    model.onboarding().setOnboardingStep(static_cast<int>(std::clamp<qint64>(state.onboardingStage, 0, 2)));
}

// Follows the numbering of point(): each case must do what the button text of the same index
// announces. Index 5 falls to the default branch, which opens the practice review instead of
// changing page.
void GuideModel::act(int index)
{
    MainModel& model = context().model;
    switch (index) {
    case 0:
        model.navigation().setPage(Page::ritual);
        return;
    case 1:
        model.navigation().setPage(Page::schedule);
        return;
    case 2:
        model.navigation().setPage(Page::emergency);
        return;
    case 3:
        // The test run is a callback supplied by the context; when none is set, the button does
        // nothing.
        if (context().startTrial) {
            context().startTrial();
        }
        return;
    case 4:
        model.navigation().setPage(Page::today);
        return;
    default:
        model.practice().setPracticeReview(true);
        return;
    }
}

// Closing counts only for the answer that is open. With answer 1 open, opening 2 replaces it; a
// later request to close 1 then leaves 2 open and sends no signal.
void GuideModel::setQuestionOpen(int index, bool open)
{
    std::optional<int> next = m_openQuestion;
    if (open) {
        next = index;
    } else if (m_openQuestion == index) {
        next.reset();
    }
    if (next != m_openQuestion) {
        m_openQuestion = next;
        emit changed();
    }
}

QString GuideModel::linkLanguage() const
{
    const QStringList languages = context().locale().uiLanguages();
    if (languages.isEmpty() || languages.front().isEmpty()) {
        return QStringLiteral("fr");
    }
    // Keeps the part before the first dash: "en-US" gives "en", and "de" stays whole.
    return languages.front().section(u'-', 0, 0);
}

QUrl GuideModel::demoUrl() const
{
    // The flag selects the page: false for the demo here, true in videoUrl().
    return Plan::guideURL(linkLanguage(), false);
}

QUrl GuideModel::videoUrl() const
{
    return Plan::guideURL(linkLanguage(), true);
}

void GuideModel::openFeedback() const
{
    if (context().openFeedback) {
        context().openFeedback();
    }
}
