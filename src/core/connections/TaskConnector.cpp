/*
 * Answers, for each outside task tool, whether the settings allow sending, where its tasks would
 * go and what identifies that place. The destination text is meant for comparison: a delivery
 * stores it when queued and is matched against a freshly computed one later. The target id is the
 * bare project, list or calendar that a request needs.
 */
#include "core/connections/TaskConnector.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include "core/model/Config.h"

using namespace Qt::StringLiterals;

namespace TaskConnectors {

QString id(TaskConnector connector)
{
    return Json::enumText(connector);
}

std::optional<TaskConnector> fromId(QStringView id)
{
    return Json::enumFromText<TaskConnector>(id);
}

QString name(TaskConnector connector)
{
    // With no default label, a compiler can point out a connector missing here; the return after
    // the switch serves values outside the enum.
    switch (connector) {
    case TaskConnector::todoist:
        return u"Todoist"_s;
    case TaskConnector::things:
        return u"Things 3"_s;
    case TaskConnector::reminders:
        return QCoreApplication::translate("TaskConnector", "Rappels Apple");
    }
    return {};
}

bool enabled(TaskConnector connector, const Config& config)
{
    switch (connector) {
    case TaskConnector::todoist:
        // A key made of spaces counts as no key.
        return config.todoistEnabled && !config.todoistKey.trimmed().isEmpty();
    case TaskConnector::things:
        return config.thingsEnabled;
    case TaskConnector::reminders:
        return config.remindersEnabled && !config.remindersCalendarID.isEmpty();
    }
    return false;
}

QString destination(TaskConnector connector, const Config& config)
{
    switch (connector) {
    case TaskConnector::todoist: {
        // Trimmed as in enabled(), so stray spaces around the key do not make it look like another
        // account.
        QString key = fingerprint(config.todoistKey.trimmed());
        // Without a project the destination is the 64 digits alone; with project 42 it ends in
        // "|project:42", so choosing a project changes the destination even under the same key.
        if (!config.todoistProjectID.isEmpty()) {
            key += u"|project:"_s + config.todoistProjectID;
        }
        return key;
    }
    case TaskConnector::things:
        // There is no account to tell apart here, so a constant stands for the app and the list is
        // added when one is chosen.
        return config.thingsListID.isEmpty() ? u"things-local"_s
                                             : u"things-local|list:"_s + config.thingsListID;
    case TaskConnector::reminders:
        return config.remindersCalendarID;
    }
    return {};
}

QString targetID(TaskConnector connector, const Config& config)
{
    switch (connector) {
    case TaskConnector::todoist:
        return config.todoistProjectID;
    case TaskConnector::things:
        return config.thingsListID;
    case TaskConnector::reminders:
        return config.remindersCalendarID;
    }
    return {};
}

QString fingerprint(const QString& text)
{
    // Callers trim where spaces should not matter. Queued deliveries keep these digests, so
    // another algorithm or encoding would stop them from matching.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace TaskConnectors
