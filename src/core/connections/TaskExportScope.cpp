/*
 * Works out, for one ritual folder, the settings its task sending runs under. taskConfiguration
 * first uses folderIsBlock to rule out night blocks and unknown ids, then takes the route from
 * taskRoute and lays it over a copy of the settings. retainingDestinations works on the same
 * fields at saving time, and listItems and occurrence supply the lines and the key of a ritual.
 */
#include "core/connections/TaskExportScope.h"

#include "core/json/Json.h"
#include "core/model/Config.h"

namespace TaskExportScope {
namespace {

/// The folder named by `folderID`: the morning ritual, or the first program whose upper-case id text is it.
/// Nothing when no folder has that id; otherwise whether the folder is a night block.
std::optional<bool> folderIsBlock(const Config& config, const QString& folderID)
{
    // The morning ritual is answered before the search because its id is a fixed word, not the id
    // text of a program.
    if (folderID == QLatin1String(morningFolderID)) {
        return false;
    }
    for (const Program& program : config.programs) {
        if (Json::uuidText(program.id) == folderID) {
            return program.isBlock();
        }
    }
    return std::nullopt;
}

}  // namespace

TaskExportRoute taskRoute(const Config& config, const QString& folderID)
{
    // A stored route wins as a whole, for the morning ritual too: its fields are not mixed with
    // the global ones.
    if (const auto found = config.taskExportRoutes.find(folderID); found != config.taskExportRoutes.end()) {
        return found->second;
    }
    if (folderID == QLatin1String(morningFolderID)) {
        return TaskExportRoute{config.todoistEnabled,
                               config.thingsEnabled,
                               config.remindersEnabled,
                               config.todoistProjectID,
                               config.thingsListID,
                               config.remindersCalendarID};
    }
    return TaskExportRoute();
}

std::optional<Config> taskConfiguration(const Config& config, const QString& folderID)
{
    const std::optional<bool> block = folderIsBlock(config, folderID);
    // Only a block or an unknown id gives nothing. A program without a route still gets settings,
    // with its three connectors off.
    if (!block || *block) {
        return std::nullopt;
    }
    const TaskExportRoute route = taskRoute(config, folderID);
    Config copy = config;
    // Both switches must be on: global on with route off gives off, and a route cannot turn on a
    // connector that is globally off.
    copy.todoistEnabled = config.todoistEnabled && route.todoist;
    copy.thingsEnabled = config.thingsEnabled && route.things;
    copy.remindersEnabled = config.remindersEnabled && route.reminders;
    copy.todoistProjectID = route.todoistProjectID;
    copy.thingsListID = route.thingsListID;
    copy.remindersCalendarID = route.remindersCalendarID;
    return copy;
}

Config retainingDestinations(Config proposed, const Config& previous, bool engaged)
{
    if (!engaged) {
        return proposed;
    }
    proposed.taskExportRoutes = previous.taskExportRoutes;
    proposed.todoistProjectID = previous.todoistProjectID;
    proposed.thingsListID = previous.thingsListID;
    proposed.remindersCalendarID = previous.remindersCalendarID;
    // With the previous switch as a factor, on to off passes as off, while off to on stays off.
    proposed.todoistEnabled = previous.todoistEnabled && proposed.todoistEnabled;
    proposed.thingsEnabled = previous.thingsEnabled && proposed.thingsEnabled;
    proposed.remindersEnabled = previous.remindersEnabled && proposed.remindersEnabled;
    return proposed;
}

QStringList listItems(const std::vector<RitualResult::Entry>& entries)
{
    QStringList lines;
    for (const RitualResult::Entry& entry : entries) {
        // A list step can come without items, so the optional is tested before it is dereferenced
        // below.
        if (entry.kind != StepKind::bullets || !entry.items) {
            continue;
        }
        for (const QString& line : *entry.items) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty()) {
                lines.append(trimmed);
            }
        }
    }
    return lines;
}

QString occurrence(const QString& folderID, const QString& day)
{
    return folderID + QLatin1Char(':') + day;
}

}  // namespace TaskExportScope
