/*
 * Supplies the Today page with its lock card, forecast, week, rituals, first-week help and next
 * action, and carries out the page's buttons. Its getters work from the store, the commitment and
 * the clock at each call and cache nothing, so a view has to read them again after the change
 * signal. The constructor gathers the sources of that signal: the activation controller, the
 * commitment flow, the next action and a periodic refresh. The actions mostly navigate or open
 * something; dismissing the first-morning tip is the one that writes the state.
 */
#include "app/viewmodels/pages/today/TodayModel.h"

#include <limits>

#include <QCoreApplication>

#include "app/theme/StepShare.h"
#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/shared/ActivationController.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/model/Plan.h"
#include "core/policy/DayClock.h"
#include "core/policy/Emergency.h"
#include "core/policy/EmergencyInputs.h"
#include "core/policy/MorningSchedule.h"
#include "core/policy/Policy.h"
#include "core/policy/RitualConflicts.h"
#include "core/policy/Streak.h"
#include "core/policy/TodayCard.h"
#include "core/practice/FirstWeek.h"
#include "core/records/DayState.h"
#include "core/records/Milestone.h"
#include "core/records/Plural.h"
#include "core/records/Statistics.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"

namespace {

// Shared by both setup lines once their step is done; until then each shows its number.
const QString checkSymbol = QStringLiteral("checkmark.circle.fill");

}  // namespace

TodayModel::TodayModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
{
    m_activation = new ActivationController(context, this);
    connect(m_activation, &ActivationController::changed, this, &TodayModel::changed);
    // The stage titles are given in order and the last label belongs to the closing button, whose
    // signal leads to finish().
    m_flow =
        PageFlow::forPage(context.model,
                          Page::today,
                          Pages::title(Page::today),
                          QStringLiteral("sun.horizon"),
                          {tr("Mon zelmar"), tr("Se préparer"), tr("Ma journée"), tr("Mon accompagnement")},
                          tr("Terminer"),
                          this);
    connect(m_flow, &PageFlow::finished, this, &TodayModel::finish);
    MainModel& model = context.model;
    follow(&model.commitment(), &CommitmentFlow::askDisableChanged);
    follow(&model.commitment(), &CommitmentFlow::disableCodeChanged);
    follow(&model.commitment(), &CommitmentFlow::disableErrorChanged);
    // The next action may be handed to the window after the page is built: its document is followed then.
    const auto followNextAction = [this, &model] {
        if (auto* next = qobject_cast<NextActionModel*>(model.nextAction())) {
            // The lambda runs once at construction and again at each change of the next action, so
            // it can meet the same object twice. The unique connection prevents a doubled signal;
            // Qt supports that check for member functions but not for lambdas.
            connect(
                next, &NextActionModel::documentChanged, this, &TodayModel::changed, Qt::UniqueConnection);
        }
        // Emitted even when there is no next action, because its removal also changes what the
        // page shows.
        emit changed();
    };
    connect(&model, &MainModel::nextActionChanged, this, followNextAction);
    // Picks up a next action that was already there before this page was built, for which no
    // change signal would come.
    followNextAction();
    refreshEvery(refreshInterval);
}

TodayModel::~TodayModel() = default;

void TodayModel::finish()
{
    // Puts the flow back at position 0, so the page starts over instead of reopening on its last
    // stage.
    context().model.navigation().setPageFlow(Page::today, 0);
}

PageRules::Status TodayModel::status() const
{
    const PageContext& c = context();
    return PageRules::status(
        c.now(), c.store.config(), c.store.state(), c.model.commitment().engagement(), c.calendar());
}

QString TodayModel::lockTime() const
{
    return PageRules::lockTime(context().store.config());
}

QString TodayModel::ritualName() const
{
    return context().store.config().ritualDisplayName();
}

std::optional<QString> TodayModel::commitmentLine() const
{
    const std::optional<Engagement>& engagement = context().model.commitment().engagement();
    // Both tests are needed: engaged() tells whether the commitment is in force, and the optional
    // must hold a value before its end date can be read.
    if (!context().engaged() || !engagement) {
        return std::nullopt;
    }
    return tr("Engagé jusqu'au %1")
        .arg(DayLabels::longDate(engagement->until, context().locale(), context().homeZone));
}

std::optional<QString> TodayModel::subtitle() const
{
    // A commitment takes precedence over the lock time, so the two are not shown together.
    if (std::optional<QString> commitment = commitmentLine()) {
        return commitment;
    }
    const Config& config = context().store.config();
    // A reset time of 0:00 counts as no time to announce. Both fields must be zero: 0:30 still
    // gives a line.
    if (config.resetHour == 0 && config.resetMinute == 0) {
        return std::nullopt;
    }
    return lockTime();
}

QString TodayModel::todayKey() const
{
    return context().todayKey();
}

QString TodayModel::stepsDay() const
{
    return Policy::morningOf(todayKey(), context().store.state());
}

// The fields change meaning with the lock. While locked, the progress is the share of steps and no
// remaining time is set; once unlocked, the progress follows the time between the unlock and the
// next lock.
TodayModel::CardState TodayModel::cardState() const
{
    const PageContext& c = context();
    const QDateTime now = c.now();
    const Config& config = c.store.config();
    const AppState& state = c.store.state();
    const Calendar calendar = c.calendar();
    const std::optional<Engagement>& engagement = c.model.commitment().engagement();
    const QString today = todayKey();

    CardState card;
    card.unlocked = PageRules::unlockedNow(now, config, state, engagement, calendar);
    if (!card.unlocked) {
        const PageRules::Status line = status();
        // The card shows the lock itself where the status line shows a sunrise.
        card.headline = {line.symbol == u"sunrise.fill" ? QStringLiteral("lock.fill") : line.symbol,
                         line.title};
        card.detail = line.detail;
        card.progress = StepShare::share(config, state, today);
        // Leaves early because everything below describes an open lock and needs the next lock
        // time.
        return card;
    }
    const QDateTime next = TodayCard::nextLock(now, config, state, engagement, calendar);
    // A delay of 0 or less means no relock the same day. This one flag picks both texts: a time
    // alone for a relock, or a date and time for the next morning.
    const bool relocks = config.relockAfterMinutes >= 1;
    card.headline = {
        QStringLiteral("lock.open.fill"),
        relocks ? tr("Déverrouillé · se reverrouille à %1").arg(DayLabels::time(next, c.locale(), c.homeZone))
                : tr("Prochain matin : %1").arg(DayLabels::shortDateAndTime(next, c.locale(), c.homeZone))};
    card.remaining = TodayCard::remainingText(TodayCard::minutesLeft(now, next));
    card.detail = relocks ? tr("Se reverrouille %1 après la fin du zelmar.")
                                .arg(PageRules::relockLabel(config.relockAfterMinutes))
                          : tr("Débloqué pour le reste de la journée.");
    // Uses the same now and next as the remaining time above, so the bar and its text describe the
    // same interval.
    card.progress =
        TodayCard::unlockedShare(now, TodayCard::unlockStart(now, config, state, today, calendar), next);
    return card;
}

// Refers to the list inside the settings rather than to a copy. Use it at once and do not hold it
// across a change of the settings.
const std::vector<Step>& TodayModel::steps() const
{
    return context().store.config().steps;
}

QString TodayModel::summary(const Step& step)
{
    return PageRules::summary(step);
}

bool TodayModel::canRelock() const
{
    // Builds the whole card to read one flag, which guarantees that the button and the lock card
    // agree.
    return cardState().unlocked;
}

void TodayModel::preview()
{
    const Config& config = context().store.config();
    // The required count is stored on 64 bits and is clamped before it is narrowed to int: -2
    // becomes 0, and 3000000000 becomes 2147483647 instead of wrapping to an unrelated number.
    context().model.showPreview(
        Plan::executionSteps(config.steps),
        tr("Mon zelmar"),
        LockLook::forProgram(nullptr, config.lockLook).effective(),
        static_cast<int>(std::clamp<qint64>(config.requiredSteps, 0, std::numeric_limits<int>::max())));
}

void TodayModel::edit()
{
    context().open(Page::ritual);
}

void TodayModel::browseTemplates()
{
    context().open(Page::templates);
}

QString TodayModel::eyebrow() const
{
    // The day comes from the page's calendar and not from the date of now, which would follow
    // whatever zone that value carries.
    const QDate day = context().calendar().dayOf(context().now());
    return context().locale().toString(day, QString::fromLatin1(DayLabels::weekdayDayMonth)).toUpper();
}

std::optional<QString> TodayModel::timeZoneNotice() const
{
    const AppState& state = context().store.state();
    // Both the new zone and the moment it was noticed are needed; with only one of them there is
    // no date to announce.
    if (!state.pendingTimeZone || !state.pendingTimeZoneSince) {
        return std::nullopt;
    }
    // Counts 24 elapsed hours, not one calendar day. A change noticed on Monday at 10:00 is
    // adopted on Tuesday at 10:00, but at 11:00 when the clocks go forward in between.
    const QDateTime adoption = state.pendingTimeZoneSince->addSecs(86400);
    return tr("Nouveau fuseau horaire (%1) : ton zelmar le suivra à partir du %2. D'ici là, il garde l'heure "
              "de %3.")
        .arg(*state.pendingTimeZone,
             DayLabels::shortDateAndTime(adoption, context().locale(), context().homeZone),
             state.homeTimeZone.value_or(QString()));
}

MorningPanels::Forecast TodayModel::forecast() const
{
    const PageContext& c = context();
    // Takes the same kinds of input as the readiness card, so both cards give the same forecast at
    // the same moment.
    return MorningPanels::forecast(MorningPanels::Inputs{c.now(),
                                                         c.store.config(),
                                                         c.store.state(),
                                                         c.model.commitment().engagement(),
                                                         c.homeZone,
                                                         c.locale()});
}

bool TodayModel::showFirstMorningTip() const
{
    return MorningSchedule::showFirstMorningTip(context().store.state());
}

void TodayModel::readWritings()
{
    context().open(Page::journal);
}

void TodayModel::adjustRitual()
{
    context().open(Page::ritual);
}

void TodayModel::dismissFirstMorningTip()
{
    // The whole state is written back, so it is copied just before the change; an older copy would
    // undo what was saved in the meantime.
    AppState state = context().store.state();
    state.firstMorningTipDismissed = true;
    // A failed write keeps the tip dismissed for this run; the store's own flag tells the window.
    static_cast<void>(context().store.update(state));
}

bool TodayModel::showActivationAtSeven() const
{
    const Config& config = context().store.config();
    // Offered only while the code is set, the ritual is off, no commitment is in force and the
    // time is still 0:00. A stored 7:30 hides the offer, since the person has already picked a
    // time.
    return config.hasEmergencyCode() && !config.enabled && !context().engaged() && config.resetHour == 0
           && config.resetMinute == 0;
}

void TodayModel::prepareAtSeven()
{
    // Set before the review is opened, so that the review starts with seven o'clock. The readiness
    // card opens the same review with false, to keep the stored time.
    context().model.commitment().setActivationAtSeven(true);
    context().model.commitment().setActivationReview(true);
}

bool TodayModel::showSetupChecklist() const
{
    // Stays until both steps are done. With only the code chosen, the list remains and shows that
    // line ticked beside the numbered trial line.
    return !(context().store.config().hasEmergencyCode() && context().store.state().trialPassed);
}

TodayModel::Line TodayModel::trialLine() const
{
    return context().store.state().trialPassed
               ? Line{checkSymbol, tr("Essai du verrou réussi")}
               : Line{QStringLiteral("1.circle"), tr("Fais un essai du verrou jusqu'au bout")};
}

TodayModel::Line TodayModel::codeLine() const
{
    return context().store.config().hasEmergencyCode()
               ? Line{checkSymbol, tr("Code de secours choisi")}
               : Line{QStringLiteral("2.circle"), tr("Choisis ton code de secours")};
}

void TodayModel::startTrial()
{
    if (context().startTrial) {
        context().startTrial();
    }
}

void TodayModel::chooseCode()
{
    context().open(Page::emergency);
}

bool TodayModel::hasNextAction() const
{
    // Tests only that an object is present, while the plan and the timer also need it to be a
    // NextActionModel. True can therefore go with an empty plan and a timer of 0.
    return context().model.nextAction() != nullptr;
}

QString TodayModel::nextActionPlan() const
{
    const auto* next = qobject_cast<const NextActionModel*>(context().model.nextAction());
    return next != nullptr ? next->document().plan.text : QString();
}

// Returns 1 while the timer runs, 2 while it is paused and 0 otherwise, which covers a missing
// timer as well as a completed or stopped one. The view depends on these numbers.
int TodayModel::nextActionTimer() const
{
    const auto* next = qobject_cast<const NextActionModel*>(context().model.nextAction());
    if (next == nullptr || !next->document().timebox) {
        return 0;
    }
    switch (next->document().timebox->phase()) {
    case FocusPhase::running:
        return 1;
    case FocusPhase::paused:
        return 2;
    case FocusPhase::completed:
    case FocusPhase::stopped:
        break;
    }
    return 0;
}

void TodayModel::openNextAction()
{
    if (context().model.openNextAction()) {
        // The first pair of parentheses fetches the stored function and the second runs it; the
        // test above avoids calling an empty one.
        context().model.openNextAction()();
    }
}

TodayModel::Week TodayModel::week() const
{
    const PageContext& c = context();
    const QDateTime now = c.now();
    const Config& config = c.store.config();
    const AppState& state = c.store.state();
    // The passes follow the commitment file itself, read now.
    const std::optional<Engagement> commitment = c.store.activeCommitment();

    const QString today = todayKey();
    Week week;
    // The streak, the risk and the strip below all use the same day key, so they cannot disagree
    // around midnight.
    week.streak = Streak::current(state.completedDays, today);
    week.goal = Milestone::next(week.streak);
    week.atRisk = Streak::atRisk(state.completedDays, today);
    // A set, because only the day matters here: two emergency records on one day mark it once.
    std::set<QString> emergency;
    for (const DayRecord& record : state.history) {
        if (record.emergency) {
            emergency.insert(record.day);
        }
    }
    const std::optional<QString> since = DayState::firstCounted(state, c.calendar());
    // The completed days are copied into a set as well, which merges duplicates. The emergency
    // days travel separately, so the strip can tell them from ordinary completions.
    week.days = WeekMarks::strip(Stats::lastDays(7, today),
                                 today,
                                 std::set<QString>(state.completedDays.begin(), state.completedDays.end()),
                                 emergency,
                                 since,
                                 config.hideMissedCrosses,
                                 c.locale());
    // Each form is a complete sentence with its own tr() call, so translators never have to
    // assemble one from pieces. A streak of 1 gives "1 jour d'affilée", a streak of 4 gives "4
    // jours d'affilée".
    week.streakText = Plural::pick(
        week.streak,
        [&] { return tr("%1 jour d'affilée").arg(week.streak); },
        [&] { return tr("%1 jours d'affilée").arg(week.streak); });
    // Both numbers come from the same commitment and moment, so the remaining passes are compared
    // with the allowance that applies to them.
    week.passesText = tr("Passages de secours restants ce mois : %1 sur %2")
                          .arg(EmergencyInputs::remaining(config, state, commitment, now, c.calendar()))
                          .arg(EmergencyInputs::allowance(config, commitment, now));
    return week;
}

std::vector<TodayModel::RitualRow> TodayModel::rituals() const
{
    const PageContext& c = context();
    const Config& config = c.store.config();
    std::vector<RitualRow> rows;
    // With no programs there are no rows at all, and the policy is not consulted.
    if (config.programs.empty()) {
        return rows;
    }
    for (Rituals::FolderEntry& entry :
         Rituals::today(c.now(), config, c.store.state(), c.model.commitment().engagement(), c.calendar())) {
        // The label must be taken before the next line moves the entry away, because it reads the
        // entry's folder.
        const QString window = Rituals::windowLabel(entry.folder, config);
        rows.push_back({std::move(entry), window});
    }
    return rows;
}

void TodayModel::openRitual(const QString& folderID)
{
    // The editor receives its folder before the page changes, so it does not first appear with the
    // ritual chosen earlier.
    context().model.ritualEditor().setFolderID(folderID);
    context().model.navigation().setPage(Page::ritual);
}

bool TodayModel::showGuideCard() const
{
    const PageContext& c = context();
    const AppState& state = c.store.state();
    // The bracketed part is the exact opposite of the condition for firstWeekCard(), so the two
    // cards do not show together. During the first seven days, setting a code replaces this card
    // with the daily one.
    return !state.onboarded
           && (!c.store.config().hasEmergencyCode()
               || !FirstWeek::day(state.firstLaunch, c.now(), c.calendar()));
}

bool TodayModel::showPractice() const
{
    return context().store.state().onboarded;
}

void TodayModel::openGuide()
{
    context().open(Page::guide);
}

std::optional<TodayModel::FirstWeekCard> TodayModel::firstWeekCard() const
{
    const PageContext& c = context();
    const Config& config = c.store.config();
    const AppState& state = c.store.state();
    const QDateTime now = c.now();
    const std::optional<int> day = FirstWeek::day(state.firstLaunch, now, c.calendar());
    // Tests whether a day exists, not its number: an empty value means that the first week does
    // not apply now.
    if (!config.hasEmergencyCode() || !day) {
        return std::nullopt;
    }
    // The tip and the destination are worked out from the same settings, state and moment, so the
    // button leads where the tip points.
    return FirstWeekCard{tr("Jour %1 sur 7").arg(*day),
                         FirstWeek::tip(*day, config, state, now, c.engaged(), c.calendar()),
                         FirstWeek::destination(config, state, now, c.engaged(), c.calendar())};
}

void TodayModel::openFirstWeekDestination()
{
    // The card is worked out again at the press. If the first week ended after it was drawn, there
    // is no card any more and nothing opens.
    if (const std::optional<FirstWeekCard> card = firstWeekCard()) {
        context().open(card->destination);
    }
}
