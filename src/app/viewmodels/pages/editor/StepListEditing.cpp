#include "app/viewmodels/pages/editor/StepListEditing.h"

#include "app/viewmodels/MainModel.h"
#include "app/viewmodels/pages/PageContext.h"
#include "app/viewmodels/pages/editor/FolderEditing.h"
#include "core/editor/StepList.h"
#include "core/model/RitualFolder.h"
#include "core/shell/PageRules.h"

StepListEditing::StepListEditing(PageContext& context, FolderEditing& folders)
    : m_context(context)
    , m_folders(folders)
{}

QString StepListEditing::folderID() const
{
    return m_context.model.folderID().value_or(QLatin1String(RitualFolder::morningID));
}

std::vector<Step> StepListEditing::steps() const
{
    return StepList::of(m_context.model.draft(), folderID()).steps();
}

template <typename Change>
void StepListEditing::change(Change&& change)
{
    StepList list = StepList::of(m_context.model.draft(), folderID());
    if (!change(list)) {
        return;
    }
    Config config = m_context.model.draft();
    if (list.storeInto(config, folderID())) {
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

Step StepListEditing::step(const QUuid& id) const
{
    const StepList list = StepList::of(m_context.model.draft(), folderID());
    const Step* found = list.find(id);
    return found ? *found : Step::make(StepKind::write, QString());
}

void StepListEditing::setStep(const Step& step)
{
    change([&](StepList& list) { return list.replace(step); });
}

bool StepListEditing::canMove(const QUuid& id, int offset) const
{
    StepList list = StepList::of(m_context.model.draft(), folderID());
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

bool StepListEditing::canRemove() const
{
    if (folderID() != QLatin1String(RitualFolder::morningID) || !m_context.engaged()) {
        return true;
    }
    return static_cast<int>(steps().size()) > PageRules::signedStepCount(m_context.model.engagement());
}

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
    if (!stored || StepList::of(m_context.model.draft(), folderID()).find(id) == nullptr) {
        return std::nullopt;
    }
    return id;
}
