/*
 * Turns the stored practice, the settings and the usage log into texts, rows and flags ready to
 * display, one group of methods per stage of the page. The getters keep no results: each reads the
 * store, the drafts and the clock when called, so a change only has to make the page ask again.
 * Days follow two clocks: the ritual day key for streaks and mornings, and the plain calendar key,
 * `DayClock::dayKey` with a 0:00 reset, for timed rituals and screen time. The setters write to
 * shared navigation and editor objects, whose change signals are among those followed in the
 * constructor.
 */
#include "app/viewmodels/pages/stats/StatsModel.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/StatusLine.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/BlockChanges.h"
#include "core/policy/BlockPauses.h"
#include "core/policy/DayClock.h"
#include "core/policy/Emergency.h"
#include "core/policy/EmergencyInputs.h"
#include "core/policy/RitualStates.h"
#include "core/policy/Rituals.h"
#include "core/policy/Streak.h"
#include "core/practice/PracticeReviewSummary.h"
#include "core/practice/RitualInsights.h"
#include "core/records/DayState.h"
#include "core/records/Milestone.h"
#include "core/records/Plural.h"
#include "core/records/RitualDraft.h"
#include "core/records/Statistics.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"

StatsModel::StatsModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
{
    m_flow = PageFlow::forPage(context.model,
                               Page::stats,
                               tr("Statistiques"),
                               QStringLiteral("chart.bar"),
                               stageTitles(),
                               tr("Terminer"),
                               this);
    connect(m_flow, &PageFlow::finished, this, &StatsModel::finish);
    // The followed signals belong to the sources that the getters below read. A getter that reads
    // a new source needs its signal here too, or the page would show old figures until the next
    // refresh of the minute.
    follow(&context.store, &Store::configChanged);
    follow(&context.store, &Store::stateChanged);
    follow(&context.store, &Store::usageChanged);
    follow(&context.model.settingsDraft(), &SettingsDraft::draftChanged);
    follow(&context.model.commitment(), &CommitmentFlow::engagementChanged);
    follow(&context.model.ritualEditor(), &RitualEditorState::statsStepIDChanged);
    follow(&context.model.navigation(), &Navigation::selectedDayChanged);
    follow(&context.model.navigation(), &Navigation::pageFlowStepsChanged);
    // The figures of today and the current month move with the clock.
    refreshEvery(std::chrono::minutes(1));
}

StatsModel::~StatsModel() = default;

QStringList StatsModel::stageTitles()
{
    // The titles stand in the order of `Stage`, one for each of its nine values. A stage added,
    // removed or moved must change in both places, or the titles would slip against the stages.
    return {tr("Mes repères"),
            tr("Bilan de la semaine"),
            tr("Ajuster"),
            tr("Préparer un rapport"),
            tr("Mes zelmars"),
            tr("Mes nuits"),
            tr("Ma progression"),
            tr("Mes étapes"),
            tr("Temps d’écran")};
}

QString StatsModel::ritualToday() const
{
    return context().todayKey();
}

// The success rate, the calendar and the step strips share this bound, so they agree on the
// earliest day that can count as missed.
QString StatsModel::morningSince() const
{
    const PageContext& page = context();
    return DayState::firstCounted(page.store.state(), page.calendar());
}

// Builds the whole page data at each call, history copies included. A caller that needs the bars
// and the milestones together can call it once and pass the result to the overloads that take a
// `StatsPageData`.
StatsPageData StatsModel::data() const
{
    const PageContext& page = context();
    return StatsPageData::make(
        page.store.state(), page.store.usage(), ritualToday(), page.now(), page.calendar());
}

QString StatsModel::days(int count)
{
    // Each form is a whole translatable sentence rather than a word with an added "s", so a
    // translation can word the two differently.
    return Plural::pick(
        count, [&] { return tr("%1 jour").arg(count); }, [&] { return tr("%1 jours").arg(count); });
}

// Shared by the tile and the detail row, so both show the same wording.
QString StatsModel::passesTitle()
{
    return tr("Passages de secours restants ce mois");
}

QString StatsModel::passesLeft() const
{
    // Counted as Today and the lock count them: what is left, not what was spent.
    const PageContext& page = context();
    const Config& config = page.store.config();
    // The engagement goes into both numbers along with the configuration, which is why the
    // constructor also follows `engagementChanged`.
    const std::optional<Engagement>& commitment = page.model.commitment().engagement();
    return tr("%1 sur %2")
        .arg(EmergencyInputs::remaining(config, page.store.state(), commitment, page.now(), page.calendar()))
        .arg(EmergencyInputs::allowance(config, commitment, page.now()));
}

std::vector<StatsModel::Figure> StatsModel::tiles() const
{
    const PageContext& page = context();
    const AppState& state = page.store.state();
    const PracticeReviewSummary summary = reviewSummary();
    return {
        {tr("Matins réalisés sur les 7 derniers jours"),
         QString::number(summary.completedMorningDays),
         QStringLiteral("sun.horizon")},
        {tr("Série actuelle"),
         days(Streak::current(state.completedDays, ritualToday())),
         QStringLiteral("flame")},
        {passesTitle(), passesLeft(), QStringLiteral("key")},
    };
}

bool StatsModel::showsEmptyState() const
{
    const AppState& state = context().store.state();
    // Both lists must be empty. A state with history records but no completed day is not treated
    // as empty, since the detail rows draw on the records as well.
    return state.completedDays.isEmpty() && state.history.empty();
}

// Computed afresh at each call, for `tiles` and `lastNightReason` alike. A caller that needs
// several of its figures should keep the result.
PracticeReviewSummary StatsModel::reviewSummary() const
{
    const PageContext& page = context();
    return PracticeReviewSummary::make(page.store.state(),
                                       page.store.config(),
                                       page.model.commitment().engagement(),
                                       page.now(),
                                       page.calendar());
}

bool StatsModel::interruptedWriting() const
{
    const std::optional<RitualDraft> draft = context().store.loadRitualDraft();
    // The draft is tested first, so having no draft and having a draft with nothing unfinished
    // both give false.
    return draft && draft->unfinished().has_value();
}

std::optional<QString> StatsModel::lastNightReason() const
{
    const std::vector<NightPause> pauses = reviewSummary().recentNightPauses;
    // Trimming only decides whether the reason is blank: " fatigue " comes back with its spaces,
    // while a reason made of spaces gives none.
    if (pauses.empty() || pauses.front().reason.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return pauses.front().reason;
}

bool StatsModel::showsNoAdjustment() const
{
    const Store& store = context().store;
    // The message shows only when neither insight has anything to offer: a typical length, or a
    // single step often skipped, is enough to hide it.
    return !RitualInsights::typicalMinutes(store.state().history, 14).has_value()
           && RitualInsights::oftenSkipped(store.config().steps, store.state(), 14).empty();
}

bool StatsModel::showsReportGuard() const
{
    return !context().store.state().onboarded;
}

std::vector<StatsModel::Figure> StatsModel::ritualDetails() const
{
    const PageContext& page = context();
    const AppState& state = page.store.state();
    const QString today = ritualToday();
    const std::optional<int> finish = Stats::averageFinish(state.history, page.calendar());
    const QString dash = QStringLiteral("—");
    QString finishText = dash;
    // The mean finish is a number of minutes since midnight, split into two-digit parts: 425 gives
    // 425 / 60 = 7 and 425 % 60 = 5, shown as "07:05". Without a mean the dash stays.
    if (finish) {
        finishText = QStringLiteral("%1:%2")
                         .arg(*finish / 60, 2, 10, QLatin1Char('0'))
                         .arg(*finish % 60, 2, 10, QLatin1Char('0'));
    }
    // Records ended by an emergency pass are left out of the mean length. Seconds become
    // fractional minutes before they are added, so rounding happens once, at the end: 750 s and
    // 800 s give 12.5 and 13.33, a mean of 12.92, shown as "13 min".
    double total = 0;
    int counted = 0;
    for (const DayRecord& record : state.history) {
        if (!record.emergency) {
            total += static_cast<double>(record.lockedAt.secsTo(record.unlockedAt)) / 60.0;
            ++counted;
        }
    }
    // With no counted record the dash is chosen before the division, which would otherwise be by
    // zero.
    const QString meanLength =
        counted == 0 ? dash : tr("%1 min").arg(static_cast<qint64>(std::round(total / counted)));
    // The order matters beyond display: `headlineRows` overwrites the row at index 2, so the count
    // of days done must stay third.
    return {
        {tr("Série actuelle"), days(Streak::current(state.completedDays, today)), QStringLiteral("flame")},
        {tr("Meilleure série"), days(Stats::bestStreak(state.completedDays)), QStringLiteral("star")},
        {tr("Jours réalisés sur 30 jours calendaires"),
         QString::number(PracticeReviewSummary::recordedMorningDays(state, Stats::lastDays(30, today))),
         QStringLiteral("calendar.badge.checkmark")},
        {tr("Heure moyenne de fin"), finishText, QStringLiteral("clock")},
        {tr("Durée moyenne du zelmar"), meanLength, QString()},
        {passesTitle(), passesLeft(), QStringLiteral("key")},
    };
}

std::vector<StatsModel::Figure> StatsModel::headlineRows() const
{
    const PageContext& page = context();
    std::vector<Figure> rows = ritualDetails();
    // The third detail is the count of days done over 30 days.
    const AppState& state = page.store.state();
    // The rate is a fraction, hence the factor of 100 before rounding: 0.866 is shown as "87 %".
    // The completed days are copied from the stored list into the container that the rate takes.
    const double rate = DayState::rate(
        {state.completedDays.begin(), state.completedDays.end()}, 30, ritualToday(), morningSince());
    rows[2] = {tr("Réussite sur 30 jours"),
               QStringLiteral("%1 %").arg(static_cast<qint64>(std::round(rate * 100))),
               QString()};
    // Without a symbol each figure becomes a plain labelled row, so the symbols taken over from
    // the detail cards are dropped.
    for (Figure& row : rows) {
        row.symbol.clear();
    }
    return rows;
}

std::vector<StatsModel::FolderRow> StatsModel::ritualRateRows() const
{
    const PageContext& page = context();
    const Config& config = page.store.config();
    const AppState& state = page.store.state();
    // Timed rituals count calendar days: the morning reset time does not move them.
    const QString today = DayClock::dayKey(page.now(), 0, 0, page.calendar());
    // Both windows end on the same day: fourteen days feed the marks and thirty the percentage, so
    // the percentage also reflects days that the marks do not show.
    const QStringList days14 = Stats::lastDays(14, today);
    const QStringList days30 = Stats::lastDays(30, today);
    std::vector<FolderRow> rows;
    for (const RitualFolder& folder : Rituals::folders(config)) {
        // A folder may carry no program, hence the test before the kind is read. Such a folder
        // keeps its row; only night blocks are passed over.
        if (folder.program && folder.program->kind == QLatin1String(Program::kindBlock)) {
            continue;
        }
        const Rituals::Completion done = Rituals::completion(folder, days30, config, state, page.calendar());
        // Multiplying by 100.0 first makes the division a floating-point one: 2 done of 3 due give
        // 66.67, then 67, where an integer 2 / 3 would give 0. The test for no due day comes first
        // because it would be the divisor.
        const QString rate = done.scheduled == 0 ? QStringLiteral("—")
                                                 : QStringLiteral("%1 %").arg(static_cast<qint64>(
                                                     std::round(100.0 * done.done / done.scheduled)));
        rows.push_back({folder.id,
                        folder.name,
                        folder.symbol,
                        folder.color,
                        Rituals::history(folder, days14, config, state, page.calendar()),
                        rate});
    }
    return rows;
}

bool StatsModel::showsFolders() const
{
    return !context().store.config().programs.empty();
}

// Covers the same folders and windows as `ritualRateRows`, but the marks and the text come from
// the days completed for the folder's program. The text is therefore a number of days, such as "12
// jours", and not a share of the days due.
std::vector<StatsModel::FolderRow> StatsModel::folderRows() const
{
    const PageContext& page = context();
    const AppState& state = page.store.state();
    const QString today = DayClock::dayKey(page.now(), 0, 0, page.calendar());
    const QStringList days14 = Stats::lastDays(14, today);
    const QStringList days30 = Stats::lastDays(30, today);
    std::vector<FolderRow> rows;
    for (const RitualFolder& folder : Rituals::folders(page.store.config())) {
        if (folder.program && folder.program->kind == QLatin1String(Program::kindBlock)) {
            continue;
        }
        // The program is passed on as it is, absent for a folder that has none, so the summary
        // functions receive that case too.
        rows.push_back({folder.id,
                        folder.name,
                        folder.symbol,
                        folder.color,
                        PracticeReviewSummary::completionMarks(folder.program, days14, state),
                        days(static_cast<int>(
                            PracticeReviewSummary::completedDays(folder.program, days30, state).size()))});
    }
    return rows;
}

bool StatsModel::nightsKnown() const
{
    const Store& store = context().store;
    const auto& programs = store.config().programs;
    // Either sign is enough. Stored pauses keep the nights known after the last night block has
    // left the configuration, and a configured block makes them known before the first pause.
    return !store.state().nightPauses.empty()
           || std::any_of(programs.begin(), programs.end(), [](const Program& program) {
                  return program.kind == QLatin1String(Program::kindBlock);
              });
}

QString StatsModel::nightsUsed() const
{
    const PageContext& page = context();
    // The policy tells how many pauses are left, while this row shows how many were used, hence
    // the subtraction: with 3 a week and 1 left it would read "2 sur 3". `passesLeft` shows the
    // opposite side, what remains.
    const int used =
        Blocks::pausesPerWeek - Blocks::pausesLeft(page.now(), page.store.state(), page.calendar());
    return tr("%1 sur %2").arg(used).arg(Blocks::pausesPerWeek);
}

QString StatsModel::reclaimedText() const
{
    const PageContext& page = context();
    const qint64 minutes =
        Blocks::reclaimedMinutes(7, page.now(), page.store.config(), page.store.state(), page.calendar());
    // Whole hours and the remaining minutes, without zero padding: 425 minutes give 7 and 5.
    return tr("≈ %1 h %2 min récupérées").arg(minutes / 60).arg(minutes % 60);
}

std::vector<StatsModel::Figure> StatsModel::nightRows() const
{
    const PageContext& page = context();
    const auto& pauses = page.store.state().nightPauses;
    std::vector<Figure> rows;
    // Walks the stored list from its end, so showing the newest first relies on pauses being
    // stored oldest first. The size test ends the walk at five rows, and an empty list gives none.
    for (auto pause = pauses.rbegin(); pause != pauses.rend() && rows.size() < 5; ++pause) {
        rows.push_back({DayLabels::shortDateAndTime(pause->date, page.locale(), page.homeZone),
                        pause->reason.isEmpty() ? QStringLiteral("—") : pause->reason,
                        QString()});
    }
    return rows;
}

std::vector<StatsModel::Milestone> StatsModel::milestones() const
{
    return milestones(data());
}

std::vector<StatsModel::Milestone> StatsModel::milestones(const StatsPageData& page) const
{
    // Milestones not yet earned stay in the result with `earned` false, so the page can show what
    // lies ahead.
    std::vector<Milestone> result;
    // The leading `::` is needed: inside this class the bare name means the nested
    // `StatsModel::Milestone`, which has no list of milestones.
    for (const int milestone : ::Milestone::all) {
        result.push_back(
            {milestone, page.earnedMilestones.contains(milestone), ::Milestone::label(milestone)});
    }
    return result;
}

QString StatsModel::nextMilestoneText() const
{
    return nextMilestoneText(data());
}

QString StatsModel::nextMilestoneText(const StatsPageData& page) const
{
    const int streak = page.maxStreak;
    // The first milestone above the streak is taken as the next one, which requires the list to be
    // in ascending order. The comparison is strict, so a milestone equal to the streak counts as
    // reached: with a streak of 5 and a milestone of 7, `left` is 2.
    for (const int milestone : ::Milestone::all) {
        if (streak < milestone) {
            const int left = milestone - streak;
            // The number left picks the form; both forms write the milestone itself with the
            // plural "jours".
            return Plural::pick(
                left,
                [&] { return tr("Prochain palier : %1 jours, encore %2 jour.").arg(milestone).arg(left); },
                [&] { return tr("Prochain palier : %1 jours, encore %2 jours.").arg(milestone).arg(left); });
        }
    }
    return tr("Tous les paliers sont gagnés. Chapeau.");
}

bool StatsModel::hidesMissedDays() const
{
    return context().model.settingsDraft().draft().missedMark == QLatin1String("none");
}

RitualCalendar::Input StatsModel::calendar() const
{
    const PageContext& page = context();
    const AppState& state = page.store.state();
    RitualCalendar::Input input;
    input.today = ritualToday();
    input.days = Stats::lastDays(84, input.today);
    input.since = morningSince();
    // The mark comes from the settings draft, as in `hidesMissedDays`, so the calendar and the
    // step strips follow the same choice while it is being edited.
    input.mark = page.model.settingsDraft().draft().missedMark;
    input.completed = {state.completedDays.begin(), state.completedDays.end()};
    // One emergency record is enough to enter its day, whatever other records that day has.
    for (const DayRecord& record : state.history) {
        if (record.emergency) {
            input.emergency.insert(record.day);
        }
    }
    return input;
}

std::vector<StatsModel::StepRow> StatsModel::stepRows() const
{
    const Store& store = context().store;
    const QString today = ritualToday();
    const QStringList days14 = Stats::lastDays(14, today);
    const QString morning = morningSince();
    std::vector<StepRow> rows;
    for (const Step& step : store.config().steps) {
        const QStringList done = store.state().daysOf(step.id);
        // The set is used for lookups and for its first element, the earliest day done, which
        // relies on day keys whose text order is their date order. The list is kept beside it
        // because the streak is computed from the list.
        const std::set<QString> doneSet(done.begin(), done.end());
        // A step has no date of its own: it counts from its first day done, never before the practice began,
        // so a step just added is missed on no day.
        const QString since = doneSet.empty() ? QString() : std::max(*doneSet.begin(), morning);
        std::set<QString> missed;
        for (const QString& day : days14) {
            if (DayState::of(day, today, doneSet, {}, since) == DayState::Kind::missed) {
                missed.insert(day);
            }
        }
        // The row holds its own copy of the step, so it stays valid when the configuration is
        // replaced.
        rows.push_back({step,
                        step.title.isEmpty() ? StepKinds::label(step.kind) : step.title,
                        days14,
                        doneSet,
                        std::move(missed),
                        Streak::current(done, today)});
    }
    return rows;
}

void StatsModel::openStep(const QUuid& id)
{
    // Only the id is stored, in the shared editor state. Its signal makes the page ask `sheetStep`
    // and `sheetDays` again.
    context().model.ritualEditor().setStatsStepID(id);
}

void StatsModel::closeStep()
{
    context().model.ritualEditor().setStatsStepID(std::nullopt);
}

std::optional<Step> StatsModel::sheetStep() const
{
    const std::optional<QUuid>& id = context().model.ritualEditor().statsStepID();
    if (!id) {
        return std::nullopt;
    }
    // The id is looked up in the present configuration at each call, so an edit to the step shows
    // in its open sheet.
    const auto& stored = context().store.config().steps;
    const auto found =
        std::find_if(stored.begin(), stored.end(), [&](const Step& step) { return step.id == *id; });
    if (found == stored.end()) {
        return std::nullopt;
    }
    return *found;
}

QStringList StatsModel::sheetDays() const
{
    const std::optional<QUuid>& id = context().model.ritualEditor().statsStepID();
    // The days are asked for by id alone; unlike `sheetStep`, this does not look at whether the
    // step is still configured.
    return id ? context().store.state().daysOf(*id) : QStringList();
}

QString StatsModel::todayDuration() const
{
    // Uses the same midnight-based key as `StatsPageData::make`, so this total and the last bar of
    // the chart speak of the same day.
    const PageContext& page = context();
    return StatusLine::duration(
        page.store.usage().total(DayClock::dayKey(page.now(), 0, 0, page.calendar())));
}

QString StatsModel::barLabel(const QString& day) const
{
    return DayLabels::longDay(day, DayLabels::shortWeekdayDay, context().locale());
}

std::vector<StatsModel::Bar> StatsModel::bars() const
{
    return bars(data());
}

std::vector<StatsModel::Bar> StatsModel::bars(const StatsPageData& page) const
{
    const std::optional<QString>& selected = context().model.navigation().selectedDay();
    std::vector<Bar> result;
    for (const StatsPageData::ScreenDay& point : page.screenTimeDays) {
        Bar bar;
        bar.day = point.day;
        bar.label = barLabel(point.day);
        bar.seconds = point.seconds;
        bar.value = point.value;
        // The selection is held as a label, the text the chart plots, and not as a day key. Seven
        // days in a row have seven different weekdays, so no two bars share a label such as "lun.
        // 15".
        bar.selected = selected && *selected == bar.label;
        // Without a selection every bar is fully opaque. `selected` has to be set first, since the
        // opacity depends on it.
        bar.opacity = !selected || bar.selected ? 1.0 : 0.35;
        result.push_back(bar);
    }
    return result;
}

void StatsModel::selectBar(const std::optional<QString>& label)
{
    context().model.navigation().setSelectedDay(label);
}

QStringList StatsModel::axisLabels() const
{
    const StatsPageData page = data();
    QStringList labels;
    // Five marks, from 0 to 4: a step of 2 in hours gives "0 h", "2 h", "4 h", "6 h" and "8 h".
    for (int mark = 0; mark <= 4; ++mark) {
        const int value = mark * page.axisStep;
        labels << (page.inHours ? QStringLiteral("%1 h").arg(value) : tr("%1 min").arg(value));
    }
    return labels;
}

QString StatsModel::screenTimeFooter() const
{
    // Reads the stored configuration and not the settings draft, so the text changes once the
    // setting is stored.
    return context().store.config().trackScreenTime ? tr(
               "Mesuré par Zelmar : le temps passé dans l'app au premier plan pendant que tu es actif, sur "
               "cet ordinateur.")
                                                    : tr("Mesure désactivée dans Général.");
}

void StatsModel::finish()
{
    // The flow goes back to step 0 as the page is left, so that the finished walk does not remain
    // on its last stage.
    context().model.navigation().setPageFlow(Page::stats, 0);
    context().model.navigation().setPage(Page::today);
}

// Changes the page only; unlike `finish`, it does not reset the flow's step.
void StatsModel::navigate(Page page)
{
    context().model.navigation().setPage(page);
}
