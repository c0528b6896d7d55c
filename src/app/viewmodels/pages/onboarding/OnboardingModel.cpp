/*
 * Drives the first-run flow by reading and writing shared state: the step, starter and pending
 * replacement in the window's onboarding state, the settings draft, and the stored config and
 * progress. Draft edits go through changeDraft(), which copies the draft, applies a lambda, puts
 * the result back and saves it. Changes of step or starter come back as signals, on which
 * keepStage() and keepTemplate() copy them into the stored progress until the onboarding is done.
 * Finishing and applying a starter work the other way round: the progress is written first, and
 * the model follows only when that write succeeds.
 */
#include "app/viewmodels/pages/onboarding/OnboardingModel.h"

#include <algorithm>

#include "app/viewmodels/pages/LanguageChoice.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/onboarding/SetupJourney.h"
#include "core/policy/EmergencyInputs.h"
#include "core/shell/PageRules.h"
#include "core/store/Store.h"

OnboardingModel::OnboardingModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
    , m_codeWait(context.clock, context.preferences)
{
    MainModel& model = context.model;
    follow(&model.settingsDraft(), &SettingsDraft::draftChanged);
    follow(&model.onboarding(), &OnboardingState::onboardingStepChanged);
    follow(&model.onboarding(), &OnboardingState::onboardingTemplateChanged);
    follow(&model.onboarding(), &OnboardingState::pendingStarterMomentChanged);
    follow(&model.settingsDraft(), &SettingsDraft::noticeChanged);
    follow(&context.store, &Store::pendingLocalWritesChanged);
    // These two connections do the persisting: whoever sets the step or the starter, the change
    // reaches the stored progress without a store call at the place that set it.
    connect(&model.onboarding(), &OnboardingState::onboardingStepChanged, this, &OnboardingModel::keepStage);
    connect(&model.onboarding(),
            &OnboardingState::onboardingTemplateChanged,
            this,
            &OnboardingModel::keepTemplate);
    m_language = new LanguageChoice(context, this);
}

OnboardingModel::~OnboardingModel() = default;

bool OnboardingModel::onboarded() const
{
    return context().store.state().onboarded;
}

bool OnboardingModel::engaged() const
{
    return context().engaged();
}

void OnboardingModel::changeDraft(const std::function<void(Config&)>& change)
{
    // Works on a copy, so the shared draft moves only through setDraft() below.
    Config draft = context().model.settingsDraft().draft();
    change(draft);
    MainModel& model = context().model;
    // The first hour and routine the setup proposes are stored as the program's, not as a save of the
    // person's: the window says "Enregistré" once the person changed something. A failed write goes the
    // usual way, which says so.
    if (m_proposing
        && context().store.fillIn(DraftSave::guarded(draft, context().store.config(), context().engaged()))) {
        // The draft is reloaded from the store instead of taking the local copy, because what was
        // written is the guarded version, which may differ from what was asked.
        model.settingsDraft().setDraft(context().store.config());
        return;
    }
    // saveChange() is handed the model and not this Config, so the new draft has to be in place
    // before the call.
    model.settingsDraft().setDraft(draft);
    static_cast<void>(DraftSave::saveChange(model, context().store, context().now()));
}

void OnboardingModel::keepStage()
{
    const std::optional<int>& step = context().model.onboarding().onboardingStep();
    // No step means the flow is closed. The stored stage is then left alone, which is how later()
    // can close without losing the place.
    if (!step || onboarded()) {
        return;
    }
    AppState state = context().store.state();
    // A step that equals the stored one causes no write.
    if (state.onboardingStage == *step) {
        return;
    }
    state.onboardingStage = *step;
    // A failed write is not reported: the flow goes on with the model's stage.
    static_cast<void>(context().store.update(state));
}

void OnboardingModel::keepTemplate()
{
    if (onboarded()) {
        return;
    }
    AppState state = context().store.state();
    const QString id = context().model.onboarding().onboardingTemplate().value_or(QString());
    // applyStarter() stores the id before it sets the model, so the signal it raises ends here
    // without a second write.
    if (state.onboardingTemplate == id) {
        return;
    }
    state.onboardingTemplate = id;
    static_cast<void>(context().store.update(state));
}

int OnboardingModel::stage() const
{
    // 0 stands for both the closed flow and the welcome stage, so this value alone does not tell
    // whether the onboarding is open.
    return context().model.onboarding().onboardingStep().value_or(0);
}

QString OnboardingModel::stageLabel() const
{
    // Clamped to 0..2, then shifted by one for reading: stage 1 gives "Étape 2 sur 3", and an
    // out-of-range 7 gives "Étape 3 sur 3".
    return tr("Étape %1 sur 3").arg(std::clamp(stage(), 0, stageCount - 1) + 1);
}

QString OnboardingModel::primaryTitle() const
{
    // A step number beyond the last stage counts as the last one; canContinue() and next() treat
    // it the same way.
    return stage() >= step(Stage::safety) ? tr("Terminer sans activer") : tr("Continuer");
}

bool OnboardingModel::canContinue() const
{
    if (stage() == step(Stage::time)) {
        return !context().model.settingsDraft().draft().activeWeekdays.empty();
    }
    if (stage() >= step(Stage::safety)) {
        // This reads the stored config and progress where the time stage reads the draft, so an
        // edit that has not reached the store does not count towards finishing.
        return SetupJourney::canFinish(context().store.config(), context().store.state());
    }
    return true;
}

// False covers a step forward as well as a refusal; true means that the flow closed.
bool OnboardingModel::next()
{
    MainModel& model = context().model;
    if (stage() < step(Stage::safety)) {
        if (stage() == step(Stage::time) && !canContinue()) {
            return false;
        }
        model.onboarding().setOnboardingStep(stage() + 1);
        return false;
    }
    Store& store = context().store;
    // Finishing asks for more than canContinue() does: local writes still pending refuse it too.
    if (!SetupJourney::canFinish(store.config(), store.state()) || store.pendingLocalWrites()) {
        return false;
    }
    AppState state = store.state();
    state.onboarded = true;
    // Set here by hand, because keepStage() stops writing once onboarded is true.
    state.onboardingStage = step(Stage::safety);
    // The flag must be stored before the flow closes. On failure the step is untouched, so the
    // last stage stays on show and the press can be repeated.
    if (!store.update(state)) {
        return false;
    }
    // The onboarding is already done in the store by now, so the outcome of this save does not
    // change the result of next().
    changeDraft([](Config& c) { c.advancedMode = false; });
    model.onboarding().setOnboardingStep(std::nullopt);
    return true;
}

void OnboardingModel::back()
{
    // Stage 0 and a closed flow both stop here, so the step is not set to -1.
    if (canGoBack()) {
        context().model.onboarding().setOnboardingStep(stage() - 1);
    }
}

void OnboardingModel::later()
{
    context().model.onboarding().setOnboardingStep(std::nullopt);
}

void OnboardingModel::appeared()
{
    MainModel& model = context().model;
    // This runs at each showing, so a starter already chosen must end it; otherwise reopening the
    // flow would propose again over the person's setup.
    if (model.onboarding().onboardingTemplate()) {
        return;
    }
    const Store& store = context().store;
    if (!StarterSetup::canSuggestFirstRoutine(store.config(), store.state())) {
        return;
    }
    const Config proposed = SetupJourney::proposingFirstHour(model.settingsDraft().draft(), store.state());
    // The flag spans both draft changes, the hour here and the steps inside applyStarter(), so
    // that each tries the fill-in path of changeDraft() first. It has to be lowered before
    // returning, or the person's own edits would be stored as proposals.
    m_proposing = true;
    changeDraft([&](Config& c) { c = proposed; });
    static_cast<void>(applyStarter(StarterMoment::begin));
    m_proposing = false;
}

QString OnboardingModel::why() const
{
    return context().model.settingsDraft().draft().why;
}

void OnboardingModel::setWhy(const QString& why)
{
    changeDraft([&](Config& c) { c.why = why; });
}

bool OnboardingModel::applyStarter(StarterMoment moment)
{
    if (onboarded() || engaged()) {
        return false;
    }
    AppState state = context().store.state();
    // The trial result belongs to the routine being replaced. It is cleared in the same write as
    // the new template, so the progress does not hold a passed trial beside steps nobody tried.
    state.trialPassed = false;
    state.onboardingTemplate = StarterMoments::templateID(moment);
    if (!context().store.update(state)) {
        return false;
    }
    context().model.onboarding().setOnboardingTemplate(StarterMoments::templateID(moment));
    // Replaces the whole list of steps, which is why pickStarter() may ask first.
    changeDraft([&](Config& c) { c.steps = StarterMoments::steps(moment); });
    return true;
}

void OnboardingModel::pickStarter(StarterMoment moment)
{
    if (starterSelected(moment) || !startersEnabled()) {
        return;
    }
    const Store& store = context().store;
    // Two cases need no question: a draft without steps has nothing to lose, and a setup that
    // still qualifies for a suggested first routine may be replaced. Otherwise the moment is only
    // parked until confirmStarter() or keepSteps().
    if (!context().model.settingsDraft().draft().steps.empty()
        && !StarterSetup::canSuggestFirstRoutine(store.config(), store.state())) {
        context().model.onboarding().setPendingStarterMoment(moment);
        return;
    }
    static_cast<void>(applyStarter(moment));
}

void OnboardingModel::confirmStarter()
{
    const std::optional<StarterMoment> pending = context().model.onboarding().pendingStarterMoment();
    if (pending) {
        static_cast<void>(applyStarter(*pending));
    }
    // Cleared even when applyStarter() refused, so the question does not stay open.
    context().model.onboarding().setPendingStarterMoment(std::nullopt);
}

void OnboardingModel::keepSteps()
{
    context().model.onboarding().setPendingStarterMoment(std::nullopt);
}

bool OnboardingModel::starterSelected(StarterMoment moment) const
{
    // With no starter selected the comparison is false for each moment, so no card shows as
    // chosen.
    return StarterMoments::selected(context().model.onboarding().onboardingTemplate()) == moment;
}

bool OnboardingModel::startersEnabled() const
{
    return !onboarded() && !engaged();
}

bool OnboardingModel::showsKeptNote() const
{
    return !StarterMoments::selected(context().model.onboarding().onboardingTemplate())
           && !context().model.settingsDraft().draft().steps.empty();
}

bool OnboardingModel::showsQuestionField() const
{
    const std::vector<Step>& steps = context().model.settingsDraft().draft().steps;
    // Emptiness is tested first, which keeps steps[0] valid.
    return !steps.empty() && (steps[0].kind == StepKind::write || steps[0].kind == StepKind::bullets);
}

QString OnboardingModel::firstQuestion() const
{
    const std::vector<Step>& steps = context().model.settingsDraft().draft().steps;
    if (steps.empty()) {
        return QString();
    }
    if (steps[0].kind == StepKind::write) {
        return steps[0].prompt;
    }
    // A step of another kind than write gives its first item, or an empty string when it has none.
    return steps[0].items.empty() ? QString() : steps[0].items[0];
}

bool OnboardingModel::setFirstQuestion(const QString& question)
{
    Store& store = context().store;
    if (store.state().trialPassed) {
        AppState state = store.state();
        state.trialPassed = false;
        if (!store.update(state)) {
            // The draft did not take the edit; the signal lets a view read firstQuestion() again
            // and go back to the kept text.
            emit changed();
            return false;
        }
    }
    changeDraft([&](Config& c) { c.steps = StarterSetup::personalizing(c.steps, question); });
    return true;
}

int OnboardingModel::resetHour() const
{
    // Clamped as a 64-bit value before the cast, so a large stored number cannot wrap when
    // narrowed: 25 reads as 23 and -1 as 0.
    return static_cast<int>(std::clamp<qint64>(context().model.settingsDraft().draft().resetHour, 0, 23));
}

int OnboardingModel::resetMinute() const
{
    return static_cast<int>(std::clamp<qint64>(context().model.settingsDraft().draft().resetMinute, 0, 59));
}

void OnboardingModel::setTime(int hour, int minute)
{
    // Hour and minute go into one change, so no half-changed time is saved in between.
    changeDraft([&](Config& c) {
        c.resetHour = std::clamp(hour, 0, 23);
        c.resetMinute = std::clamp(minute, 0, 59);
    });
}

bool OnboardingModel::atMidnight() const
{
    return context().model.settingsDraft().draft().resetHour == 0
           && context().model.settingsDraft().draft().resetMinute == 0;
}

std::vector<int> OnboardingModel::weekdayOrder()
{
    return {2, 3, 4, 5, 6, 7, 1};
}

QString OnboardingModel::weekdayName(int number) const
{
    // Qt counts from Monday (1) to Sunday (7); the settings from Sunday (1) to Saturday (7).
    const int qtDay = number == 1 ? 7 : number - 1;
    // Monday, 2 in the settings, reaches Qt as 1; Sunday, 1 in the settings, reaches it as 7.
    return context().locale().dayName(qtDay, QLocale::ShortFormat);
}

bool OnboardingModel::weekdayOn(int number) const
{
    const std::vector<qint64>& days = context().model.settingsDraft().draft().activeWeekdays;
    return std::find(days.begin(), days.end(), number) != days.end();
}

void OnboardingModel::setWeekday(int number, bool on)
{
    changeDraft([&](Config& c) {
        std::vector<qint64>& days = c.activeWeekdays;
        if (on) {
            // Adding, sorting and dropping repeats keeps the list ascending without duplicates,
            // whatever it held: 3 added to {2, 3, 5} gives {2, 3, 3, 5}, then {2, 3, 5}.
            days.push_back(number);
            std::sort(days.begin(), days.end());
            days.erase(std::unique(days.begin(), days.end()), days.end());
        } else {
            // The last remaining day can be removed too. The empty list is then refused by
            // canContinue() at the time stage.
            days.erase(std::remove(days.begin(), days.end(), number), days.end());
        }
    });
}

bool OnboardingModel::noWeekday() const
{
    return context().model.settingsDraft().draft().activeWeekdays.empty();
}

bool OnboardingModel::reminder() const
{
    return context().model.settingsDraft().draft().reminderEnabled;
}

void OnboardingModel::setReminder(bool on)
{
    changeDraft([&](Config& c) { c.reminderEnabled = on; });
}

QString OnboardingModel::safetyIntro() const
{
    const Store& store = context().store;
    // The number depends on the active commitment and the current time as well as on the config,
    // so it is worked out at each call.
    const int allowance =
        EmergencyInputs::allowance(store.config(), store.activeCommitment(), context().now());
    return tr("D'abord, essaie le verrou jusqu'au bout pour vérifier qu'il marche sur ton ordinateur. Puis "
              "choisis un code : il te laisse passer %1 matins par mois, pas plus.")
        .arg(allowance);
}

bool OnboardingModel::trialPassed() const
{
    return context().store.state().trialPassed;
}

void OnboardingModel::startTrial()
{
    // The callback is optional; without one the press does nothing.
    if (context().startTrial) {
        context().startTrial();
    }
}

bool OnboardingModel::codeStored() const
{
    return context().store.config().hasEmergencyCode();
}

void OnboardingModel::setCode()
{
    static_cast<void>(context().setEmergencyCode(m_codeWait));
}

bool OnboardingModel::requireDevicePassword() const
{
    return context().model.settingsDraft().draft().requireDevicePassword;
}

void OnboardingModel::setRequireDevicePassword(bool on)
{
    changeDraft([&](Config& c) { c.requireDevicePassword = on; });
}
