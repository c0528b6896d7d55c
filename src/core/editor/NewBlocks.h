#pragma once

#include <map>

#include <QString>
#include <QUuid>

/// The night blocks the editor created, each with the day it was created on. On that day a block is still
/// the user's fresh draft: it takes any edit at once and is deleted outright. From the next day on it is an
/// ordinary block, however long the program has been running.
class NewBlocks
{
public:
    /// Remembers `id` as created on the calendar day `dayKey` ("yyyy-MM-dd").
    void add(const QUuid& id, const QString& dayKey);
    void forget(const QUuid& id);
    /// True only when `id` was created on `todayKey`.
    bool isNew(const QUuid& id, const QString& todayKey) const;

    bool operator==(const NewBlocks&) const = default;

private:
    std::map<QUuid, QString> m_created;
};
