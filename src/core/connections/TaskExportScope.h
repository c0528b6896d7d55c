#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/connections/TaskExportRoute.h"
#include "core/records/RitualResult.h"

struct Config;

/// Which connectors and destinations each ritual folder sends its list lines to, and which lines those are.
namespace TaskExportScope {

/// The folder id of the morning ritual.
inline constexpr char morningFolderID[] = "matin";

/// The folder's own route; without one, the morning ritual follows the global connector settings and any
/// other folder sends nothing.
TaskExportRoute taskRoute(const Config& config, const QString& folderID);

/// The settings as the connectors must see them for one folder: each connector switched on only when it is
/// on both globally and in the folder's route, and the route's project, list and calendar in place of the
/// global ones. Nothing for a night block or an id that names no folder (program ids are upper case).
std::optional<Config> taskConfiguration(const Config& config, const QString& folderID);

/// The proposed settings as they may be saved: during a commitment the routes and destinations stay as
/// stored and a connector may be switched off but not on.
Config retainingDestinations(Config proposed, const Config& previous, bool engaged);

/// The trimmed, non-empty lines of the list steps, in order; duplicates stay.
QStringList listItems(const std::vector<RitualResult::Entry>& entries);

/// "<folder id>:<day key>": tells one ritual's deliveries from another's.
QString occurrence(const QString& folderID, const QString& day);

}  // namespace TaskExportScope
