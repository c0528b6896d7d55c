#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "core/connections/LifeOSItem.h"

/// Turns LifeOS replies into receipts or French error texts, and explains receipts to the history pages.
namespace LifeOSReceipt {

/// Exactly one of the two is present: the receipt code of a confirmed request, or why it stays pending.
struct Outcome
{
    std::optional<QString> receipt;
    std::optional<QString> error;

    bool operator==(const Outcome&) const = default;
};

/// What a day-plan reply says of one "planning" or "intention" item it carried: "placed:HH:mm", "already",
/// "intention-added" or "intention-kept"; anything that does not prove the item was applied is an error.
Outcome outcome(const QByteArray& data, const LifeOSItem& item);

/// What a task reply says of its "tache" item: "task:<ID>" or "task-replayed:<ID>" (upper-case id) when the
/// reply's title and due date are the item's.
Outcome taskOutcome(const QByteArray& data, const LifeOSItem& item);

/// French label of what the item is.
QString destination(const LifeOSItem& item);

/// French sentence on a confirmed item's receipt; nothing for a pending item or an unknown receipt.
std::optional<QString> detail(const LifeOSItem& item);

/// The item's day in the LifeOS web planner: only for "planning" and "intention" items of a real day.
std::optional<QUrl> plannerURL(const LifeOSItem& item);

}  // namespace LifeOSReceipt
