/*
 * Changes the step list of a ritual folder inside the settings draft. Each call builds a fresh
 * `StepList` from the draft; a change works on that copy, is stored into a copy of the config, and
 * reaches the draft through the folder editing's `apply`. While a commitment is engaged, the
 * morning folder's signed step count limits removals, and separate queries tell the cards what is
 * locked. The only state kept here is the last step deleted from a card, for one undo.
 */
#include "app/viewmodels/pages/editor/StepListEditing.h"

#include <algorithm>

#include "app/viewmodels/pages/editor/FolderEditing.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/editor/StepList.h"
#include "core/model/RitualFolder.h"
#include "core/shell/PageRules.h"

StepListEditing::StepListEditing(PageContext& context, FolderEditing& folders)
    : m_context(context)
    , m_folders(folders)
{}

// Evaluated at each call, so the methods that take no folder follow whichever one is open at that
// moment.
QString StepListEditing::folderID() const
{
    return m_context.model.ritualEditor().folderID().value_or(QLatin1String(RitualFolder::morningID));
}

std::vector<Step> StepListEditing::steps() const
{
    return StepList::of(m_context.model.settingsDraft().draft(), folderID()).steps();
}

template <typename Change>
void StepListEditing::change(Change&& change)
{
    changeIn(folderID(), std::forward<Change>(change));
}

// The callback edits the list and returns whether there is something to store. On false the draft
// is left alone and nothing is applied; the same happens when `storeInto` refuses the folder.
// Neither case is reported, so a caller that needs to know must look at the draft afterwards, as
// `append` does.
template <typename Change>
void StepListEditing::changeIn(const QString& folder, Change&& change)
{
    StepList list = StepList::of(m_context.model.settingsDraft().draft(), folder);
    if (!change(list)) {
        return;
    }
    Config config = m_context.model.settingsDraft().draft();
    if (list.storeInto(config, folder)) {
        m_folders.apply(config);
    }
}

void StepListEditing::setSteps(const std::vector<Step>& steps)
{
    change([&](StepList& list) {
        list = StepList(steps);
        return true;
    });
}

// Returns a copy, because `found` refers to the local list, which ends with this call.
Step StepListEditing::step(const QUuid& id) const
{
    const StepList list = StepList::of(m_context.model.settingsDraft().draft(), folderID());
    const Step* found = list.find(id);
    return found ? *found : Step::make(StepKind::write, QString());
}

void StepListEditing::setStep(const Step& step)
{
    change([&](StepList& list) { return list.replace(step); });
}

// Tries the move on a throwaway copy, so the answer follows the very rule `move` applies and the
// draft stays untouched.
bool StepListEditing::canMove(const QUuid& id, int offset) const
{
    StepList list = StepList::of(m_context.model.settingsDraft().draft(), folderID());
    return list.move(id, offset);
}

void StepListEditing::move(const QUuid& id, int offset)
{
    change([&](StepList& list) { return list.move(id, offset); });
}

void StepListEditing::drop(const QUuid& id, std::size_t destination)
{
    change([&](StepList& list) { return list.drop(id, destination); });
}

void StepListEditing::duplicate(const QUuid& id)
{
    change([&](StepList& list) { return list.duplicate(id).has_value(); });
}

// The count must be strictly above the signed one: with 5 signed steps, a list of 6 may lose one
// and a list of 5 may not. Disabled steps count too.
bool StepListEditing::canRemove() const
{
    if (folderID() != QLatin1String(RitualFolder::morningID) || !m_context.engaged()) {
        return true;
    }
    return static_cast<int>(steps().size())
           > PageRules::signedStepCount(m_context.model.commitment().engagement());
}

// Unlike `deleteStep`, this keeps nothing for undo and leaves an earlier kept step as it is.
void StepListEditing::remove(const QUuid& id)
{
    if (!canRemove()) {
        return;
    }
    change([&](StepList& list) { return list.remove(id).has_value(); });
}

std::optional<QUuid> StepListEditing::append(StepKind kind)
{
    Step step = Step::make(kind);
    const QUuid id = step.id;
    bool stored = false;
    change([&](StepList& list) {
        list.append(step);
        stored = true;
        return true;
    });
    // `stored` only tells that the callback ran. The folder may still have refused the list, so
    // the draft is read again and the id is returned only if the step is really there.
    if (!stored || StepList::of(m_context.model.settingsDraft().draft(), folderID()).find(id) == nullptr) {
        return std::nullopt;
    }
    return id;
}

// The counterpart of `canRemove` for a folder named by the card: 3 signed steps lock a list of 3,
// but not one of 4.
bool StepListEditing::deleteLocked(const QString& folder) const
{
    if (folder != QLatin1String(RitualFolder::morningID) || !m_context.engaged()) {
        return false;
    }
    const auto count = StepList::of(m_context.model.settingsDraft().draft(), folder).steps().size();
    return PageRules::signedStepCount(m_context.model.commitment().engagement()) >= static_cast<int>(count);
}

// A step already off is never locked. With 3 signed steps and five in the list, three of them
// enabled, switching one off is locked although `deleteLocked` still allows a deletion.
bool StepListEditing::switchLocked(const Step& step, const QString& folder) const
{
    if (folder != QLatin1String(RitualFolder::morningID) || !m_context.engaged() || !step.enabled) {
        return false;
    }
    const std::vector<Step> steps = StepList::of(m_context.model.settingsDraft().draft(), folder).steps();
    const auto enabled = std::ranges::count_if(steps, [](const Step& s) { return s.enabled; });
    return PageRules::signedStepCount(m_context.model.commitment().engagement()) >= static_cast<int>(enabled);
}

void StepListEditing::setEnabled(const QUuid& id, bool enabled, const QString& folder)
{
    changeIn(folder, [&](StepList& list) {
        const Step* found = list.find(id);
        if (found == nullptr) {
            return false;
        }
        // `find` gives read-only access, so a copy is altered and put back under the same id.
        Step changed = *found;
        changed.enabled = enabled;
        return list.replace(changed);
    });
}

// An id the folder does not hold changes nothing, and a step kept from an earlier deletion stays
// available.
void StepListEditing::deleteStep(const QUuid& id, const QString& folder)
{
    if (deleteLocked(folder)) {
        return;
    }
    changeIn(folder, [&](StepList& list) {
        const std::optional<std::pair<Step, std::size_t>> removed = list.remove(id);
        if (!removed) {
            return false;
        }
        m_deleted = Deleted{removed->first, folder, removed->second};
        return true;
    });
}

void StepListEditing::restoreDeleted()
{
    if (!m_deleted) {
        return;
    }
    // Copied and forgotten before the change is applied, so the undo works once and whatever reads
    // `deleted` meanwhile finds nothing.
    const Deleted deleted = *m_deleted;
    m_deleted.reset();
    // Goes to the folder the step came from, which need not be the one open now. A step kept from
    // index 4 goes to index 2 if only two steps remain.
    changeIn(deleted.folder, [&](StepList& list) {
        list.insert(deleted.step, std::min(deleted.index, list.steps().size()));
        return true;
    });
}

// Positions are those of the list before the dragged step leaves it. In A B C D, A dropped on C
// goes from 0 to destination 3, before D, giving B C A D; D dropped on B goes to destination 1,
// giving A D B C.
bool StepListEditing::dropOn(const QString& dragged, const QUuid& target, const QString& folder)
{
    // Text that is not an id parses to a null id, which the next check refuses.
    const QUuid id = QUuid::fromString(dragged);
    if (id.isNull() || id == target) {
        return false;
    }
    StepList list = StepList::of(m_context.model.settingsDraft().draft(), folder);
    const std::optional<std::size_t> from = list.indexOf(id);
    const std::optional<std::size_t> to = list.indexOf(target);
    if (!from || !to) {
        return false;
    }
    // Dragged down it lands just after the target, dragged up just before it.
    const std::size_t destination = *from < *to ? *to + 1 : *to;
    changeIn(folder, [&](StepList& l) { return l.drop(id, destination); });
    return true;
}
