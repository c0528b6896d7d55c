/*
 * Moves a lock session from step to step. An answer is checked against the current step, collected
 * in the controller's lists and followed by advance, the one method here that changes the index;
 * timer firings and skips end there too. advance clears what belonged to the old step, saves the
 * progress, and then lets the controller start the next step or finish the ritual. The model
 * carries what the screen shows, and the store receives the steps recorded as done.
 */
#include "app/lock/StepRunner.h"

#include <algorithm>
#include <chrono>

#include "app/lock/LockController.h"
#include "app/viewmodels/lock/StepAnswers.h"
#include "core/connections/LifeOSTasks.h"
#include "core/policy/StepRules.h"
#include "core/store/Store.h"
#include "platform/Clock.h"

using namespace std::chrono_literals;

namespace {

constexpr qint64 shortestTimerMinutes = 1;
constexpr qint64 longestTimerMinutes = 60;
/// An early firing is never re-armed for less, so that a late clock cannot spin the timer.
constexpr auto shortestRearm = 500ms;

}  // namespace

StepRunner::StepRunner(
    LockController& controller, Store& store, Clock& clock, SessionOutlets& outlets, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
    , m_store(store)
    , m_clock(clock)
    , m_outlets(outlets)
    , m_stepTimer(clock.makeTimer(this))
{
    // One timer for the runner's life: it is restarted or stopped from inside its own firing.
    connect(m_stepTimer.get(), &Timer::fired, this, [this] { finishTimer(m_timerStep); });
}

// Defined here because the header only forward-declares Timer, and unique_ptr needs the complete
// type to delete it.
StepRunner::~StepRunner() = default;

bool StepRunner::outsideRunning() const
{
    return m_controller.outsideRunning();
}

void StepRunner::startCurrent()
{
    LockModel& model = m_controller.model();
    const std::optional<Step> step = model.current();
    if (!step) {
        return;
    }
    model.setMessage(std::nullopt);
    switch (step->kind) {
    // Steps answered at the lock have nothing to start; they end through their submit method.
    case StepKind::write:
    case StepKind::bullets:
    case StepKind::checklist:
        return;
    case StepKind::timer: {
        // A running timer is never restarted.
        if (model.timerEnd()) {
            return;
        }
        // Minutes outside the range are pulled to its nearest end: 0 runs for 1 minute, and 90
        // runs for 60, a duration of 3600 seconds.
        const qint64 minutes = std::clamp(step->minutes, shortestTimerMinutes, longestTimerMinutes);
        const std::chrono::seconds duration{minutes * 60};
        // The end time, not the firing itself, decides when the step is over: finishTimer compares
        // the clock with it.
        model.setTimerEnd(m_clock.now().addSecs(duration.count()));
        // Lets finishTimer recognise a firing that belongs to a step no longer current.
        m_timerStep = step->id;
        m_stepTimer->start(duration, Timer::Mode::once);
        return;
    }
    case StepKind::openApp:
    case StepKind::openURL:
    case StepKind::shortcut:
    case StepKind::signal:
        startOutside(*step);
        return;
    }
}

void StepRunner::startOutside(const Step& step)
{
    // A missing starter and one that declines the step are treated alike.
    if (m_outsideStarter && m_outsideStarter->start(step)) {
        return;
    }
    LockModel& model = m_controller.model();
    // A step that may be skipped stays current, and the user passes it through skipCurrent.
    if (model.canSkip()) {
        model.setMessage(tr("Cette étape n’est pas encore disponible ici : tu peux la passer."));
    } else {
        // The ritual could no longer be finished without it: a writing takes its place.
        skipBroken(tr("Cette étape n’est pas encore disponible ici : étape passée."));
    }
}

// Must run before advance, because the piece takes the index of the step being finished. The
// callers leave it out in a test run, so no test writing joins the journal pieces.
void StepRunner::addPiece(const Step& step, const QString& body)
{
    m_controller.journalPieces().push_back({m_controller.model().index(), step.title, body});
}

void StepRunner::submitWriting()
{
    LockModel& model = m_controller.model();
    const std::optional<Step> step = model.current();
    if (model.resumeChoice() || !step || step->kind != StepKind::write) {
        return;
    }
    if (const qint64 missing = StepAnswers::missingWords(*step, model.text()); missing > 0) {
        model.setMessage(StepAnswers::wordsMessage(missing));
        return;
    }
    const QString text = model.text();
    if (!model.isTest()) {
        addPiece(*step, text);
    }
    // The answer has to be collected before advance, which empties the model's text and moves on
    // to another step.
    m_controller.entries().push_back({step->title, StepKind::write, text, std::nullopt});
    m_controller.memoryEntries().push_back(MorningMemory::Entry::make(step->id, StepKind::write, text, {}));
    advance(true, true);
}

void StepRunner::submitBullets()
{
    LockModel& model = m_controller.model();
    const std::optional<Step> step = model.current();
    if (model.resumeChoice() || !step || step->kind != StepKind::bullets) {
        return;
    }
    // Trimmed before counting, so a line made of spaces is already empty when the missing lines
    // are worked out.
    QStringList lines;
    for (const QString& line : model.lines()) {
        lines.append(line.trimmed());
    }
    // The step's items set how many lines are wanted; lines typed beyond that number are dropped
    // below.
    const qsizetype wanted = StepRules::checklistItems(*step).size();
    if (const qint64 missing = StepAnswers::missingLines(*step, lines); missing > 0) {
        model.setMessage(StepAnswers::linesMessage(missing));
        return;
    }
    const QStringList written = lines.first(wanted);
    if (!model.isTest()) {
        QStringList body;
        for (const QString& line : written) {
            body.append(QString(QStringLiteral("- ") + line));
        }
        addPiece(*step, body.join(QLatin1Char('\n')));
    }
    m_controller.entries().push_back({step->title, StepKind::bullets, std::nullopt, written});
    m_controller.memoryEntries().push_back(
        MorningMemory::Entry::make(step->id, StepKind::bullets, std::nullopt, written));
    // Queued before advance, which may finish the whole ritual when this was the last required
    // step.
    sendPrioritiesNow(*step, written);
    advance(true, true);
}

void StepRunner::submitChecklist()
{
    LockModel& model = m_controller.model();
    const std::optional<Step> step = model.current();
    if (model.resumeChoice() || !step || step->kind != StepKind::checklist) {
        return;
    }
    const QStringList items = StepRules::checklistItems(*step);
    // Only the number of ticks counts, not which positions they are on.
    const qint64 missing = items.size() - static_cast<qint64>(model.checked().size());
    // With 5 items and 3 ticks, 2 are missing: the message says so and the step stays current.
    if (missing > 0) {
        model.setMessage(StepAnswers::ticksMessage(missing));
        return;
    }
    if (!model.isTest()) {
        QStringList body;
        for (const QString& item : items) {
            body.append(QString(QStringLiteral("- [x] ") + item));
        }
        addPiece(*step, body.join(QLatin1Char('\n')));
    }
    // The entry carries the full item list. Unlike the written steps, a checklist leaves no memory
    // entry.
    m_controller.entries().push_back({step->title, StepKind::checklist, std::nullopt, items});
    advance(true, true);
}

void StepRunner::sendPrioritiesNow(const Step& step, const QStringList& written)
{
    const LockModel& model = m_controller.model();
    if (m_controller.currentProgram() || model.isTest() || model.isPreview()) {
        return;
    }
    const Config config = m_store.config();
    if (!config.lifeOSEnabled) {
        return;
    }
    // Holds this one step. SessionRecord::recordMorning passes the entries of the whole morning
    // through the same outbox when the ritual completes.
    const std::vector<RitualResult::Entry> entries{{step.title, StepKind::bullets, std::nullopt, written}};
    const AppState queued = LifeOSTasks::outbox(
        entries, m_controller.todayKey(), config.lifeOSTarget, config.lifeOSDestinationID, m_store.state());
    (void)m_store.update(queued);  // a failed write is the store's own flag to show
    // The sending runs on its own; the step never waits for it.
    m_outlets.flushLifeOS();
}

void StepRunner::finishTimer(const QUuid& id)
{
    LockModel& model = m_controller.model();
    const std::optional<Step> step = model.current();
    // A firing can arrive after the session ended, after the step changed, or after advance
    // cleared the end time; it must then complete nothing.
    if (!m_controller.isLocked() || !step || step->id != id || !model.timerEnd()) {
        return;
    }
    const qint64 leftMs = m_clock.now().msecsTo(*model.timerEnd());
    if (leftMs > 0) {
        // Fired early: wait for the rest rather than cut the step short.
        m_timerStep = id;
        // With 200 ms left the timer is armed for 500 ms, with 5 seconds left for the full 5
        // seconds.
        m_stepTimer->start(
            std::max(std::chrono::milliseconds(leftMs), std::chrono::milliseconds(shortestRearm)),
            Timer::Mode::once);
        return;
    }
    advance(true, true);
}

void StepRunner::skipCurrent()
{
    const LockModel& model = m_controller.model();
    // Besides the model's own rule, a skip must not run past an open recovery choice, an outside
    // step still running, or a password prompt.
    if (!m_controller.isLocked() || model.resumeChoice() || outsideRunning() || !model.canSkip()
        || model.askPassword()) {
        return;
    }
    // A skip leaves the count of completed steps as it was, so the required number must come from
    // the steps that remain. The second argument has no effect when the first is false.
    advance(false, true);
}

void StepRunner::skipBroken(const QString& message)
{
    LockModel& model = m_controller.model();
    const int index = model.index();
    std::vector<Step> steps = model.steps();
    // Without a current step there is nothing to replace, and the message is not shown either.
    if (index < 0 || static_cast<size_t>(index) >= steps.size()) {
        return;
    }
    // Replaced in place, so the index and the number of steps stay as they were and the required
    // count can still be reached.
    steps[static_cast<size_t>(index)] = Step::defaultWrite();
    model.setSteps(std::move(steps));
    model.setText(QString());
    model.setMessage(message);
}

// `completed` raises the count; `record` additionally notes the step as done, in the model and,
// outside a test run, in the store. Both the clearing and the move to the next index happen in
// either case.
void StepRunner::advance(bool completed, bool record)
{
    LockModel& model = m_controller.model();
    // The timer is stopped and its end time cleared before the index moves, so a late firing finds
    // no end time and is ignored.
    stop();
    model.setTimerEnd(std::nullopt);
    model.setExternalLeft(std::nullopt);

    if (completed) {
        // Read before the index changes; further down, current() would already give the next step.
        const std::optional<Step> step = model.current();
        if (record && step) {
            std::set<QUuid> done = model.doneIDs();
            done.insert(step->id);
            model.setDoneIDs(std::move(done));
        }
        model.setCompleted(model.completed() + 1);
        if (record && step && !model.isTest()) {
            AppState state = m_store.state();
            state.recordStep(step->id, m_controller.todayKey());
            (void)m_store.update(state);  // a failed write is the store's own flag to show
        }
    }

    model.setText(QString());
    model.setMessage(std::nullopt);
    model.setChecked({});
    model.setChecklistFocusIndex(0);
    model.setLines({});
    model.setIndex(model.index() + 1);
    m_controller.setStepShownAt(m_clock.now());
    // Saved after the count and index have changed, so that the progress kept is the new position
    // and not the step just left.
    m_controller.persistProgress(std::nullopt, std::nullopt, std::nullopt);

    // With 5 steps of which 3 are required, the third completion ends the ritual and leaves the
    // rest unshown. Running past the last step ends it too, whatever the count.
    if (model.completed() < model.required() && static_cast<size_t>(model.index()) < model.steps().size()) {
        m_controller.autoStartIfNeeded();
        return;
    }
    // The ritual is over; steps beyond the required ones are not shown.
    if (model.isTest() && !m_store.state().trialPassed) {
        AppState state = m_store.state();
        // Reaching the end of a test run is what passes the trial; later test runs find it set and
        // write nothing here.
        state.trialPassed = true;
        (void)m_store.update(state);
    }
    m_controller.celebrateThenUnlock();
}

// Stops the timer alone. The end time in the model is left to the caller, as advance shows.
void StepRunner::stop()
{
    m_stepTimer->stop();
}
