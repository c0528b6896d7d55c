#pragma once

#include <optional>

#include <QString>

#include "core/connections/TaskConnector.h"
#include "core/json/Json.h"

/// Which task connectors receive the list lines of one ritual folder, and into which project or list.
struct TaskExportRoute
{
    bool todoist = false;
    bool things = false;
    bool reminders = false;
    QString todoistProjectID;
    QString thingsListID;
    QString remindersCalendarID;

    bool operator==(const TaskExportRoute&) const = default;

    /// The route's switch for `connector`.
    bool enabled(TaskConnector connector) const;

    /// All six keys are required: a missing key or a wrong type gives nothing (and fails the settings that
    /// hold the route).
    static std::optional<TaskExportRoute> fromJson(const QJsonValue& value,
                                                   Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
