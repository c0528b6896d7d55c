/*
 * Moves a preview through its steps by writing to the model: the deadline, the input, the done
 * set, the position and the end flag live there, while the repeating timer is held here. A step is
 * begun with startCurrent and left through advance, reached from an accepted answer, a skip or a
 * tick at the deadline. Neither advance nor navigate starts the step it shows; the caller calls
 * startCurrent again, or a timer step gets no deadline.
 */
#include "app/viewmodels/lock/PreviewJourney.h"

#include <algorithm>

#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/lock/StepAnswers.h"
#include "core/policy/StepRules.h"
#include "platform/Clock.h"

PreviewJourney::PreviewJourney(LockModel& model, Clock& clock, bool schedulesTimers)
    : m_model(&model)
    , m_clock(clock)
    , m_schedulesTimers(schedulesTimers)
{}

// Defined here because the header only forward-declares Timer, and destroying the unique_ptr needs
// the complete type.
PreviewJourney::~PreviewJourney() = default;

namespace {

/// The current step of the model when it is of `kind`.
std::optional<Step> currentOf(const LockModel& model, StepKind kind)
{
    std::optional<Step> step = model.current();
    if (!step || step->kind != kind) {
        return std::nullopt;
    }
    return step;
}

}  // namespace

void PreviewJourney::startCurrent()
{
    LockModel* model = activeModel();
    const std::optional<Step> step = model != nullptr ? model->current() : std::nullopt;
    if (!step) {
        return;
    }
    switch (step->kind) {
    case StepKind::write:
    case StepKind::bullets:
    case StepKind::checklist:
        break;
    case StepKind::timer:
        // Starting again never moves the deadline.
        if (model->timerEnd()) {
            return;
        }
        model->setMessage(std::nullopt);
        // The deadline is now plus 3000 ms and is set even when no timer is scheduled, so a caller
        // ticking by hand gets the same result.
        model->setTimerEnd(m_clock.now().addMSecs(std::chrono::milliseconds(timerLength).count()));
        if (m_schedulesTimers) {
            m_timer = m_clock.makeTimer();
            // The timer is also the context object, so the connection that captures `this` ends
            // with it.
            QObject::connect(m_timer.get(), &Timer::fired, m_timer.get(), [this] { tick(); });
            m_timer->start(tickInterval, Timer::Mode::repeating);
        }
        break;
    case StepKind::openApp:
    case StepKind::openURL:
    case StepKind::shortcut:
    case StepKind::signal:
        // Nothing is opened, run or awaited in a dry run.
        advance(true);
        break;
    }
}

void PreviewJourney::submitWriting()
{
    LockModel* model = activeModel();
    const std::optional<Step> step = model != nullptr ? currentOf(*model, StepKind::write) : std::nullopt;
    if (!step) {
        return;
    }
    if (const qint64 missing = StepAnswers::missingWords(*step, model->text()); missing > 0) {
        model->setMessage(StepAnswers::wordsMessage(missing));
        return;
    }
    advance(true);
}

void PreviewJourney::submitBullets()
{
    LockModel* model = activeModel();
    const std::optional<Step> step = model != nullptr ? currentOf(*model, StepKind::bullets) : std::nullopt;
    if (!step) {
        return;
    }
    if (const qint64 missing = StepAnswers::missingLines(*step, model->lines()); missing > 0) {
        model->setMessage(StepAnswers::linesMessage(missing));
        return;
    }
    advance(true);
}

void PreviewJourney::submitChecklist()
{
    LockModel* model = activeModel();
    const std::optional<Step> step = model != nullptr ? currentOf(*model, StepKind::checklist) : std::nullopt;
    if (!step) {
        return;
    }
    // Every position must be ticked; ticks elsewhere count for nothing.
    const qsizetype items = StepRules::checklistItems(*step).size();
    // With 3 items and ticks at 0 and 5, positions 1 and 2 are missing, so the message asks for 2.
    // An empty list misses nothing and completes.
    qint64 missing = 0;
    for (qsizetype position = 0; position < items; ++position) {
        if (!model->checked().contains(static_cast<qint64>(position))) {
            ++missing;
        }
    }
    if (missing > 0) {
        model->setMessage(StepAnswers::ticksMessage(missing));
        return;
    }
    advance(true);
}

void PreviewJourney::skipCurrent()
{
    LockModel* model = activeModel();
    if (model != nullptr && model->canSkip()) {
        advance(false);
    }
}

void PreviewJourney::advance(bool completed)
{
    LockModel* model = activeModel();
    const std::optional<Step> step = model != nullptr ? model->current() : std::nullopt;
    if (!step) {
        return;
    }
    // Must come before the move: startCurrent returns early while a deadline is set, so a
    // following timer step would otherwise run on the old one.
    cancel();
    if (completed) {
        std::set<QUuid> done = model->doneIDs();
        done.insert(step->id);
        model->setDoneIDs(std::move(done));
        model->setCompleted(model->completed() + 1);
    }
    clearInput(*model);
    // Leaving the last of 4 steps makes the index 4, one past the end, which the test below reads
    // as nothing left. With 2 required, the second completion ends the walk earlier, whatever
    // steps remain.
    model->setIndex(model->index() + 1);
    if (model->completed() >= model->required()
        || static_cast<size_t>(model->index()) >= model->steps().size()) {
        model->setCelebrating(true);
    }
}

// Calls that come early, or while another kind of step is shown, do nothing. A tick exactly at the
// deadline counts as due.
void PreviewJourney::tick()
{
    LockModel* model = activeModel();
    if (model == nullptr || !currentOf(*model, StepKind::timer) || !model->timerEnd()
        || m_clock.now() < *model->timerEnd()) {
        return;
    }
    advance(true);
}

// Looked up again at each use because the QPointer turns null once the model is destroyed.
LockModel* PreviewJourney::drivenModel() const
{
    LockModel* model = m_model.data();
    if (model == nullptr || !model->isPreview() || model->controller() != nullptr) {
        return nullptr;
    }
    return model;
}

LockModel* PreviewJourney::activeModel() const
{
    LockModel* model = drivenModel();
    if (model == nullptr || model->celebrating() || model->index() < 0
        || static_cast<size_t>(model->index()) >= model->steps().size()) {
        return nullptr;
    }
    return model;
}

void PreviewJourney::previous()
{
    LockModel* model = drivenModel();
    if (model == nullptr || model->steps().empty() || model->index() <= 0) {
        return;
    }
    // After all 4 steps the index is 4, so 3 is shown, the last one. The minimum matters only for
    // an index further out: 6 also gives 3.
    navigate(std::min(static_cast<int>(model->steps().size()) - 1, model->index() - 1));
}

// Unlike skipCurrent, this does not ask canSkip, and it cannot end the walk-through because it
// stops at the last step.
void PreviewJourney::next()
{
    LockModel* model = activeModel();
    if (model == nullptr || static_cast<size_t>(model->index()) + 1 >= model->steps().size()) {
        return;
    }
    navigate(model->index() + 1);
}

// The index is stored as given, so callers pass one that lies inside the steps; previous and next
// do.
void PreviewJourney::navigate(int index)
{
    LockModel* model = drivenModel();
    if (model == nullptr) {
        return;
    }
    cancel();
    model->setIndex(index);
    model->setCelebrating(false);
    // Going back undoes the step returned to and every later one; earlier steps stay done.
    std::set<QUuid> done = model->doneIDs();
    const std::vector<Step>& steps = model->steps();
    // With steps 0, 1 and 2 done, going to 1 erases 1 and 2 and leaves a count of 1.
    for (size_t position = static_cast<size_t>(std::max(index, 0)); position < steps.size(); ++position) {
        done.erase(steps[position].id);
    }
    // The size is read before the set is moved away on the next line; the other order would count
    // a moved-from set.
    model->setCompleted(static_cast<int>(done.size()));
    model->setDoneIDs(std::move(done));
    clearInput(*model);
}

void PreviewJourney::startOver()
{
    LockModel* model = drivenModel();
    if (model == nullptr) {
        return;
    }
    cancel();
    model->setIndex(0);
    model->setCompleted(0);
    model->setDoneIDs({});
    model->setCelebrating(false);
    clearInput(*model);
}

void PreviewJourney::cancel()
{
    if (m_timer) {
        // It may be the timer whose firing got here: it goes once that firing is over.
        m_timer->stop();
        // Releasing empties m_timer, so neither a second cancel nor the destructor deletes the
        // timer again.
        m_timer.release()->deleteLater();
    }
    if (LockModel* model = drivenModel()) {
        model->setTimerEnd(std::nullopt);
    }
}

// The steps share these fields. Ticks are plain positions, so any left over would count towards
// the next checklist.
void PreviewJourney::clearInput(LockModel& model)
{
    model.setText({});
    model.setLines({});
    model.setChecked({});
    model.setMessage(std::nullopt);
    model.setChecklistFocusIndex(0);
    model.setShortcutRunning(false);
}
