#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "app/services/publish/OutboundCall.h"

/// One Todoist project offered to the routing editor.
struct TodoistProjectChoice
{
    QString id;
    QString name;

    bool operator==(const TodoistProjectChoice&) const = default;
};

/// The projects read from Todoist: `partial` when more may exist than were read; `notice` when the reading
/// failed (empty otherwise).
struct TodoistProjectListing
{
    std::vector<TodoistProjectChoice> projects;
    bool partial = false;
    QString notice;

    bool operator==(const TodoistProjectListing&) const = default;
};

/// The checks of a Todoist key for the settings pages; neither ever creates a task.
namespace TodoistAccount {

/// The most project pages read.
inline constexpr int maxPages = 5;

/// Asks the account behind `key` and calls `done` once with a French status text.
void verify(const OutboundLink& link,
            const QString& key,
            QObject* context,
            std::function<void(QString)> done);

/// Reads the account's active projects, page after page, and calls `done` once with what was read.
void projects(const OutboundLink& link,
              const QString& key,
              QObject* context,
              std::function<void(TodoistProjectListing)> done);

}  // namespace TodoistAccount
