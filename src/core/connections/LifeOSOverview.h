#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QUuid>

#include "core/Result.h"
#include "core/connections/LifeOSItem.h"

/// What LifeOS holds for one day, its dated tasks and its planner's slots, read from its raw replies.
struct LifeOSOverview
{
    enum class Failure
    {
        /// The day does not have the shape of a day key.
        invalidDay,
        /// The tasks reply is not an object with a readable "taches" list.
        unreadableTasks,
        /// A slots page is not an object with a readable "lignes" list.
        unreadableSlots,
    };

    struct TaskItem
    {
        QUuid id;
        QString title;
        /// LifeOS's own status word.
        QString status;
        std::optional<QString> dueDate;

        bool operator==(const TaskItem&) const = default;
    };

    struct Slot
    {
        QUuid id;
        QString date;
        QString content;
        int slotIndex = 0;

        bool operator==(const Slot&) const = default;
    };

    QString day;
    /// The tasks due that day, in reply order.
    std::vector<TaskItem> tasks;
    /// The day's non-empty planner slots, each id once, by slot index (equal indexes in page order).
    std::vector<Slot> daySlots;
    /// False when the caller could not prove it read every page.
    bool complete = false;

    bool operator==(const LifeOSOverview&) const = default;

    /// The overview of `day` from the tasks reply and the slot pages in order.
    [[nodiscard]] static Result<LifeOSOverview, Failure> make(const QString& day,
                                                              const QByteArray& tasks,
                                                              const std::vector<QByteArray>& slotPages,
                                                              bool complete);

    /// True when the overview does not show a sent item as LifeOS should hold it: a task whose receipt names
    /// a task that is not there with the item's title and day, or a priority in no slot. Other items, and
    /// tasks whose receipt names no task, never differ.
    bool differs(const LifeOSItem& item) const;
};
