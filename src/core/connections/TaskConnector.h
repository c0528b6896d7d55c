#pragma once

#include <array>
#include <optional>

#include <QString>

#include "core/json/Json.h"

struct Config;

/// The outside task tools that can receive the list lines of a finished ritual.
enum class TaskConnector
{
    todoist,
    things,
    reminders,
};

template <>
struct Json::EnumTable<TaskConnector>
{
    static constexpr std::pair<TaskConnector, const char*> entries[] = {
        {TaskConnector::todoist, "todoist"},
        {TaskConnector::things, "things"},
        {TaskConnector::reminders, "reminders"},
    };
};

namespace TaskConnectors {

/// Every connector, in the order deliveries are queued.
inline constexpr std::array<TaskConnector, 3> all = {
    TaskConnector::todoist,
    TaskConnector::things,
    TaskConnector::reminders,
};

/// "todoist", "things" or "reminders".
QString id(TaskConnector connector);
std::optional<TaskConnector> fromId(QStringView id);

/// The name shown to the user ("Rappels Apple" is translated).
QString name(TaskConnector connector);

/// True when the settings switch the connector on and give it what it needs to send: a Todoist key that is
/// not blank, a Reminders list.
bool enabled(TaskConnector connector, const Config& config);

/// Where the connector's tasks go under these settings: it changes whenever the account, project, list or
/// calendar changes, so that a delivery queued for one is never sent to another. Holds no key, only its
/// fingerprint.
QString destination(TaskConnector connector, const Config& config);

/// The project, list or calendar the settings choose for the connector; empty when none.
QString targetID(TaskConnector connector, const Config& config);

/// The lower-case hexadecimal SHA-256 (64 digits) of the text's UTF-8 bytes, untrimmed.
QString fingerprint(const QString& text);

}  // namespace TaskConnectors
