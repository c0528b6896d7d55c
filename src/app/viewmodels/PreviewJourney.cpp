/*
 * Moves a lock preview back and forth through its steps by writing to its LockModel. The moves
 * fetch the model through drivenModel(), directly or through activeModel(), and do nothing when it
 * answers null. They go through navigate(), which clears the timer's end, sets the position and
 * forgets progress from there on; restart() goes back to the first step with no progress at all.
 */
#include "app/viewmodels/PreviewJourney.h"

#include <algorithm>

#include "app/viewmodels/LockModel.h"

PreviewJourney::PreviewJourney(LockModel& model, Clock& clock, bool schedulesTimers)
    : m_model(&model)
    , m_clock(clock)
    , m_schedulesTimers(schedulesTimers)
{}

LockModel* PreviewJourney::drivenModel() const
{
    LockModel* model = m_model.data();
    // A model that has a controller, or that is not a preview, is left untouched by the calls
    // below.
    if (model == nullptr || !model->isPreview() || model->controller() != nullptr) {
        return nullptr;
    }
    return model;
}

LockModel* PreviewJourney::activeModel() const
{
    LockModel* model = drivenModel();
    // The index is tested for a negative value before the cast, which would turn it into a huge
    // size_t.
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
    // The cap matters when the index lies past the end: with 4 steps and index 6, this goes to 3
    // rather than 5.
    navigate(std::min(static_cast<int>(model->steps().size()) - 1, model->index() - 1));
}

void PreviewJourney::next()
{
    LockModel* model = activeModel();
    // activeModel() makes this do nothing during the celebration, whereas previous() still works
    // then and ends it through navigate().
    if (model == nullptr || static_cast<size_t>(model->index()) + 1 >= model->steps().size()) {
        return;
    }
    navigate(model->index() + 1);
}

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
    // With four steps done, returning to index 1 keeps the first one and leaves a completed count
    // of 1.
    for (size_t position = static_cast<size_t>(std::max(index, 0)); position < steps.size(); ++position) {
        done.erase(steps[position].id);
    }
    // The count is read before the set is moved, since a moved-from set has no guaranteed size.
    model->setCompleted(static_cast<int>(done.size()));
    model->setDoneIDs(std::move(done));
    clearInput(*model);
}

void PreviewJourney::restart()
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
    if (LockModel* model = drivenModel()) {
        model->setTimerEnd(std::nullopt);
    }
}

void PreviewJourney::clearInput(LockModel& model)
{
    model.setText({});
    model.setLines({});
    model.setChecked({});
    model.setMessage(std::nullopt);
    model.setChecklistFocusIndex(0);
    model.setShortcutRunning(false);
}
