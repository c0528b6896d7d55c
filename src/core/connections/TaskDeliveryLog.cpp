#include "core/connections/TaskDeliveryLog.h"

#include <algorithm>

#include <QJsonDocument>
#include <QJsonParseError>

#include "core/connections/TaskExportScope.h"
#include "core/json/JsonBytes.h"
#include "core/model/Config.h"

using namespace Qt::StringLiterals;

namespace {

QString notes(const TaskDelivery& delivery)
{
    return u"Zelmar · "_s + delivery.day;
}

// An absent target and an empty one mean the same: the request names no list or project.
bool hasTarget(const TaskDelivery& delivery)
{
    return delivery.targetID && !delivery.targetID->isEmpty();
}

}  // namespace

std::optional<TaskDelivery> TaskDelivery::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    std::optional<QUuid> id = reader.required<QUuid>("id");
    std::optional<QString> source = reader.required<QString>("source");
    std::optional<TaskConnector> connector = reader.required<TaskConnector>("connector");
    std::optional<QString> destination = reader.required<QString>("destination");
    std::optional<QString> title = reader.required<QString>("title");
    std::optional<QString> day = reader.required<QString>("day");
    std::optional<QString> status = reader.required<QString>("status");
    TaskDelivery delivery;
    delivery.receipt = reader.strictOptional<QString>("receipt");
    delivery.issue = reader.strictOptional<QString>("issue");
    delivery.folderID = reader.strictOptional<QString>("folderID");
    delivery.occurrenceID = reader.strictOptional<QString>("occurrenceID");
    delivery.targetID = reader.strictOptional<QString>("targetID");
    // The reader is asked after the last field has been read, so a malformed optional field
    // rejects the delivery as well as a missing required one.
    if (!reader.ok() || !id || !source || !connector || !destination || !title || !day || !status) {
        return std::nullopt;
    }
    delivery.id = *id;
    delivery.source = *source;
    delivery.connector = *connector;
    delivery.destination = *destination;
    delivery.title = *title;
    delivery.day = *day;
    delivery.status = *status;
    return delivery;
}

// The keys must stay those that fromJson reads, or stored deliveries would no longer load.
QJsonObject TaskDelivery::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("id", id)
        .put("source", source)
        .put("connector", connector)
        .put("destination", destination)
        .put("title", title)
        .put("day", day)
        .put("status", status)
        .put("receipt", receipt)
        .put("issue", issue)
        .put("folderID", folderID)
        .put("occurrenceID", occurrenceID)
        .put("targetID", targetID)
        .object();
}

// Safe to repeat for the same result: lines already listed for the same destination are skipped,
// whatever their status, so a delivery that was already sent is not queued again.
void TaskDeliveryLog::enqueue(const RitualResult& result,
                              const Config& config,
                              const QString& folderID,
                              const std::optional<QString>& occurrenceID)
{
    if (result.emergency) {
        return;
    }
    // From here on the settings as scoped to this folder are used, not the general ones; a folder
    // without a task configuration queues nothing.
    const std::optional<Config> scoped = TaskExportScope::taskConfiguration(config, folderID);
    if (!scoped) {
        return;
    }
    // Without an occurrence id from the caller, one is derived from folder and day, so a second
    // call for that day arrives at the same sources.
    const QString occurrence = occurrenceID.value_or(TaskExportScope::occurrence(folderID, result.day));
    const bool morning = folderID == QLatin1String(TaskExportScope::morningFolderID);

    for (size_t entryIndex = 0; entryIndex < result.entries.size(); ++entryIndex) {
        const RitualResult::Entry& entry = result.entries[entryIndex];
        if (entry.kind != StepKind::bullets || !entry.items) {
            continue;
        }
        for (qsizetype lineIndex = 0; lineIndex < entry.items->size(); ++lineIndex) {
            const QString title = entry.items->at(lineIndex).trimmed();
            if (title.isEmpty()) {
                continue;
            }
            const QString source =
                TaskConnectors::fingerprint(folderID + u'|' + occurrence + u'|' + QString::number(entryIndex)
                                            + u'|' + QString::number(lineIndex) + u'|' + title);
            for (const TaskConnector connector : TaskConnectors::all) {
                if (!TaskConnectors::enabled(connector, *scoped)) {
                    continue;
                }
                const QString destination = TaskConnectors::destination(connector, *scoped);
                // The destination is part of the match, so after a change of project the same line
                // can be queued again for the new one. The check also sees deliveries added
                // earlier in this call. Those carry a folder id and so escape the looser
                // day-and-title match, which lets two equal lines both be queued; an older
                // delivery without a folder blocks both.
                const bool queuedBefore = std::any_of(items.begin(), items.end(), [&](const TaskDelivery& d) {
                    if (d.connector != connector || d.destination != destination) {
                        return false;
                    }
                    // Deliveries older than folders were all made by the morning ritual.
                    return d.source == source
                           || (morning && !d.folderID && d.day == result.day && d.title == title);
                });
                if (queuedBefore) {
                    continue;
                }
                TaskDelivery delivery;
                delivery.source = source;
                delivery.connector = connector;
                delivery.destination = destination;
                delivery.title = title;
                delivery.day = result.day;
                delivery.folderID = folderID;
                delivery.occurrenceID = occurrence;
                // Stored now, so that the request later names the project or list chosen at
                // queueing time, in step with the destination above.
                delivery.targetID = TaskConnectors::targetID(connector, *scoped);
                items.push_back(std::move(delivery));
            }
        }
    }
}

// Builds the address that asks Things to add one to-do; nothing is opened here.
Result<QUrl, TaskDeliveryLog::Failure> TaskDeliveryLog::thingsURL(const TaskDelivery& delivery)
{
    QJsonObject attributes{
        {u"title"_s, delivery.title}, {u"notes"_s, notes(delivery)}, {u"when"_s, delivery.day}};
    if (hasTarget(delivery)) {
        attributes.insert(u"list-id"_s, *delivery.targetID);
    }
    const QJsonArray data{QJsonObject{{u"type"_s, u"to-do"_s}, {u"attributes"_s, attributes}}};
    // The JSON is encoded before it is joined to the rest: a bare "&" in a title would otherwise
    // end the data parameter and cut the JSON short.
    const QByteArray text =
        "things:///json?data=" + HttpRequest::queryValue(QString::fromUtf8(JsonBytes::compact(data)))
        + "&reveal=false";
    // Strict parsing reports a badly encoded address as invalid, where the tolerant mode would try
    // to repair it.
    QUrl url = QUrl::fromEncoded(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return make_unexpected(Failure::malformedAddress);
    }
    return url;
}

Result<HttpRequest, TaskDeliveryLog::Failure> TaskDeliveryLog::todoistRequest(const TaskDelivery& delivery,
                                                                              const QString& key)
{
    QJsonObject arguments{{u"content"_s, delivery.title},
                          {u"description"_s, notes(delivery)},
                          {u"due"_s, QJsonObject{{u"date"_s, delivery.day}}}};
    if (hasTarget(delivery)) {
        arguments.insert(u"project_id"_s, *delivery.targetID);
    }
    // The delivery's id makes a resend the same command, which Todoist applies once.
    const QString commandID = Json::uuidText(delivery.id);
    const QJsonArray commands{QJsonObject{{u"type"_s, u"item_add"_s},
                                          {u"uuid"_s, commandID},
                                          {u"temp_id"_s, commandID},
                                          {u"args"_s, arguments}}};
    HttpRequest request;
    request.method = HttpRequest::Method::post;
    request.path = u"/api/v1/sync"_s;
    request.timeoutSeconds = 15;
    request.body = "commands=" + HttpRequest::queryValue(QString::fromUtf8(JsonBytes::compact(commands)));
    // A header that is refused gives up the whole request, so none goes out without its
    // authorization. The key is trimmed as it was for the destination's fingerprint.
    if (!request.addHeader("Authorization", u"Bearer "_s + key.trimmed())
        || !request.addHeader("Content-Type", u"application/x-www-form-urlencoded"_s)) {
        return make_unexpected(Failure::unsafeHeader);
    }
    return request;
}

// There are three results: a failure when the data is not JSON, an empty success when the reply
// does not prove that the task was added, and the task's id when it does.
Result<std::optional<QString>, TaskDeliveryLog::Failure>
TaskDeliveryLog::todoistReceipt(const QByteArray& data, const TaskDelivery& delivery)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        return make_unexpected(Failure::notJson);
    }
    const QString key = Json::uuidText(delivery.id);
    const QJsonObject reply = document.object();
    const QJsonValue status = reply.value(u"sync_status"_s);
    // A refused command has something other than the text "ok" under its id, and a reply to other
    // commands has no such entry; both count as unproven.
    if (!status.isObject() || status.toObject().value(key) != QJsonValue(u"ok"_s)) {
        return std::optional<QString>();
    }
    const QJsonValue mapping = reply.value(u"temp_id_mapping"_s);
    if (!mapping.isObject()) {
        return std::optional<QString>();
    }
    const QJsonObject table = mapping.toObject();
    // The mapping must be text to text throughout, as Todoist writes it.
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it.value().isString()) {
            return std::optional<QString>();
        }
    }
    // A missing entry reads as an empty string, so it is treated like an empty id: no receipt,
    // even though the status was "ok".
    const QString taskID = table.value(key).toString();
    return taskID.isEmpty() ? std::optional<QString>() : std::optional<QString>(taskID);
}

// The destination is computed again from the current settings and must equal the stored one. A
// delivery queued for project A cannot be retried while project B is chosen, but can be once A is
// chosen again.
bool TaskDeliveryLog::canRetry(const TaskDelivery& delivery, const Config& config)
{
    // Deliveries without a folder are judged by the morning ritual's settings, in line with how
    // enqueue treats them.
    const std::optional<Config> scoped = TaskExportScope::taskConfiguration(
        config, delivery.folderID.value_or(QLatin1String(TaskExportScope::morningFolderID)));
    return scoped && delivery.status == QLatin1String(TaskDelivery::queued)
           && TaskConnectors::enabled(delivery.connector, *scoped)
           && delivery.destination == TaskConnectors::destination(delivery.connector, *scoped);
}

QSet<QUuid>
TaskDeliveryLog::preparedIDs(const QString& folderID, const QString& occurrenceID, const QString& day) const
{
    const bool morning = folderID == QLatin1String(TaskExportScope::morningFolderID);
    QSet<QUuid> ids;
    for (const TaskDelivery& delivery : items) {
        if (delivery.status != QLatin1String(TaskDelivery::queued)) {
            continue;
        }
        // An absent folder or occurrence id does not equal any text, so older deliveries fail this
        // test and need the match by day below.
        const bool ofOccurrence = delivery.folderID == folderID && delivery.occurrenceID == occurrenceID;
        const bool olderMorning = morning && !delivery.folderID && delivery.day == day;
        if (ofOccurrence || olderMorning) {
            ids.insert(delivery.id);
        }
    }
    return ids;
}

std::optional<TaskDeliveryLog> TaskDeliveryLog::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    std::optional<std::vector<TaskDelivery>> items = reader.required<std::vector<TaskDelivery>>("items");
    // An unreadable log gives nothing instead of an empty log, so the caller can tell it from one
    // that holds no deliveries.
    if (!reader.ok() || !items) {
        return std::nullopt;
    }
    return TaskDeliveryLog{std::move(*items)};
}

QJsonObject TaskDeliveryLog::toJson(Json::DateForm form) const
{
    return Json::Writer(form).put("items", items).object();
}
