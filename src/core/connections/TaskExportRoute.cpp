/*
 * Converts a folder's route to and from JSON under the same six keys in both directions, so what
 * toJson writes is what fromJson requires, and answers whether one connector is on.
 */
#include "core/connections/TaskExportRoute.h"

std::optional<TaskExportRoute> TaskExportRoute::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    std::optional<bool> todoist = reader.required<bool>("todoist");
    std::optional<bool> things = reader.required<bool>("things");
    std::optional<bool> reminders = reader.required<bool>("reminders");
    std::optional<QString> todoistProjectID = reader.required<QString>("todoistProjectID");
    std::optional<QString> thingsListID = reader.required<QString>("thingsListID");
    std::optional<QString> remindersCalendarID = reader.required<QString>("remindersCalendarID");
    // The presence tests guard the six dereferences below, which need a value in each optional.
    if (!reader.ok() || !todoist || !things || !reminders || !todoistProjectID || !thingsListID
        || !remindersCalendarID) {
        return std::nullopt;
    }
    // The values are positional and must follow the declaration order of the struct. Two swapped
    // switches or two swapped strings would still compile and would route lines to the wrong
    // place.
    return TaskExportRoute{
        *todoist, *things, *reminders, *todoistProjectID, *thingsListID, *remindersCalendarID};
}

QJsonObject TaskExportRoute::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("todoist", todoist)
        .put("things", things)
        .put("reminders", reminders)
        .put("todoistProjectID", todoistProjectID)
        .put("thingsListID", thingsListID)
        .put("remindersCalendarID", remindersCalendarID)
        .object();
}

bool TaskExportRoute::enabled(TaskConnector connector) const
{
    switch (connector) {
    case TaskConnector::todoist:
        return todoist;
    case TaskConnector::things:
        return things;
    case TaskConnector::reminders:
        return reminders;
    }
    // A value that matches no case counts as switched off.
    return false;
}
