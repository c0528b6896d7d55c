#pragma once

#include <functional>

#include <QString>

#include "core/connections/TaskExportRoute.h"
#include "core/model/Config.h"

class TaskDeliveryService;

/// What a task page is given by the page that shows it: the settings it edits (the embedder saves them),
/// the folder of the delivery log, the delivery service, how one ritual's route is committed, and whether a
/// commitment runs.
struct TaskSettingsHost
{
    /// The settings as they stand now.
    std::function<Config()> config;
    /// Writes the edited settings back; the embedder saves them like any settings change.
    std::function<void(const Config&)> setConfig;
    /// The folder that holds "task-deliveries.json".
    QString directory;
    TaskDeliveryService* service = nullptr;
    /// Saves one ritual's route; true only when the stored settings now hold exactly it. None: the page can
    /// preview a route but not save it.
    std::function<bool(const QString& folderID, const TaskExportRoute& route)> commitRoute = {};
    /// A commitment runs now; none: never.
    std::function<bool()> engaged = {};
};
