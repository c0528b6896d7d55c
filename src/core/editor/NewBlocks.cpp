/*
 * Holds one day key per block id, so adding an id again replaces its day, and a block counts as
 * new only while its key equals today's as text.
 */
#include "core/editor/NewBlocks.h"

void NewBlocks::add(const QUuid& id, const QString& dayKey)
{
    m_created[id] = dayKey;
}

void NewBlocks::forget(const QUuid& id)
{
    m_created.erase(id);
}

bool NewBlocks::isNew(const QUuid& id, const QString& todayKey) const
{
    const auto found = m_created.find(id);
    return found != m_created.end() && found->second == todayKey;
}
