/*
 * Edits an ordered list of steps held apart from any Config: `of` reads a folder's steps in, and
 * no change reaches a Config until `storeInto` writes the list back. Calls that take an id look it
 * up through `indexOf`, which gives the first match. Positions it returns describe the list at
 * that moment, so look them up again after a change.
 */
#include "core/editor/StepList.h"

#include <algorithm>

#include "core/model/RitualFolder.h"
#include "core/policy/Rituals.h"

StepList::StepList(std::vector<Step> steps)
    : m_steps(std::move(steps))
{}

StepList StepList::of(const Config& config, const QString& folderID)
{
    return StepList(Rituals::steps(config, folderID));
}

bool StepList::storeInto(Config& config, const QString& folderID) const
{
    const std::optional<RitualFolder> folder = Rituals::folder(config, folderID);
    // A folder that has no program passes this test; only one whose program is a block is turned
    // away.
    if (!folder || (folder->program && folder->program->isBlock())) {
        return false;
    }
    Rituals::setSteps(config, m_steps, folderID);
    return true;
}

std::optional<std::size_t> StepList::indexOf(const QUuid& id) const
{
    const auto found =
        std::find_if(m_steps.cbegin(), m_steps.cend(), [&](const Step& s) { return s.id == id; });
    if (found == m_steps.cend()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - m_steps.cbegin());
}

const Step* StepList::find(const QUuid& id) const
{
    const std::optional<std::size_t> index = indexOf(id);
    // The pointer leads into the vector itself, so adding or removing a step can leave it
    // dangling. Copy the step if it must last longer.
    return index ? &m_steps[*index] : nullptr;
}

bool StepList::move(const QUuid& id, int offset)
{
    const std::optional<std::size_t> index = indexOf(id);
    if (!index) {
        return false;
    }
    // Signed arithmetic keeps a move before the start visible: index 0 with offset -1 gives -1 and
    // is rejected, where an unsigned index would wrap to a huge value.
    const auto target = static_cast<qint64>(*index) + offset;
    if (target < 0 || target >= static_cast<qint64>(m_steps.size())) {
        return false;
    }
    // The two steps trade places and those between stay put: moving A by 2 in A, B, C gives C, B,
    // A. `drop` shifts the neighbours instead.
    std::swap(m_steps[*index], m_steps[static_cast<std::size_t>(target)]);
    return true;
}

bool StepList::drop(const QUuid& id, std::size_t destination)
{
    const std::optional<std::size_t> index = indexOf(id);
    if (!index || destination > m_steps.size()) {
        return false;
    }
    // Dropping a step just before or just after itself leaves it where it is.
    if (destination == *index || destination == *index + 1) {
        return false;
    }
    Step step = std::move(m_steps[*index]);
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(*index));
    // `destination` counts positions before the removal, so a move towards the end loses one.
    // Dropping A at 3 in A, B, C, D leaves B, C, D, and inserting at 2 gives B, C, A, D, with A
    // before D as asked.
    const std::size_t target = destination > *index ? destination - 1 : destination;
    m_steps.insert(m_steps.begin() + static_cast<std::ptrdiff_t>(target), std::move(step));
    return true;
}

std::optional<QUuid> StepList::duplicate(const QUuid& id)
{
    const std::optional<std::size_t> index = indexOf(id);
    if (!index) {
        return std::nullopt;
    }
    Step copy = m_steps[*index];
    // The copy needs its own id, or lookups would keep finding the original and the copy could not
    // be edited.
    copy.id = QUuid::createUuid();
    const QUuid newID = copy.id;
    m_steps.insert(m_steps.begin() + static_cast<std::ptrdiff_t>(*index + 1), std::move(copy));
    return newID;
}

bool StepList::replace(const Step& step)
{
    const std::optional<std::size_t> index = indexOf(step.id);
    if (!index) {
        return false;
    }
    m_steps[*index] = step;
    return true;
}

std::optional<std::pair<Step, std::size_t>> StepList::remove(const QUuid& id)
{
    const std::optional<std::size_t> index = indexOf(id);
    if (!index) {
        return std::nullopt;
    }
    Step step = std::move(m_steps[*index]);
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(*index));
    // The pair suits `insert`: passing both back restores the step to its old place if the list
    // has not changed since.
    return std::pair{std::move(step), *index};
}

void StepList::insert(Step step, std::size_t position)
{
    // A position past the end is brought back to the end, so position 9 in a list of three
    // appends.
    m_steps.insert(m_steps.begin() + static_cast<std::ptrdiff_t>(std::min(position, m_steps.size())),
                   std::move(step));
}

void StepList::append(Step step)
{
    m_steps.push_back(std::move(step));
}
