#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "core/Result.h"
#include "core/connections/TaskConnector.h"
#include "core/json/Json.h"
#include "core/net/HttpRequest.h"
#include "core/records/RitualResult.h"

struct Config;

/// One list line to create as a task in one connector, with its sending status.
struct TaskDelivery
{
    static constexpr char queued[] = "queued";
    static constexpr char confirmed[] = "confirmed";
    static constexpr char handoff[] = "handoff";

    /// Identity of the delivery; also the idempotency identifier sent to Todoist.
    QUuid id = QUuid::createUuid();
    /// Fingerprint of the line's source text: names the line of one ritual occurrence.
    QString source;
    TaskConnector connector = TaskConnector::todoist;
    /// The connector's destination key when the delivery was queued.
    QString destination;
    /// The list line, trimmed.
    QString title;
    /// Day key of the ritual; the task's due day.
    QString day;
    /// "queued", "confirmed" or "handoff".
    QString status = QLatin1String(queued);
    /// The tool's identifier of the created task.
    std::optional<QString> receipt;
    /// The sending service's last French message about this delivery.
    std::optional<QString> issue;
    /// The ritual folder whose result produced the delivery; absent in deliveries older than folders.
    std::optional<QString> folderID;
    std::optional<QString> occurrenceID;
    /// The connector's project, list or calendar when the delivery was queued; may be empty.
    std::optional<QString> targetID;

    bool operator==(const TaskDelivery&) const = default;

    /// Strict: the six first keys are required; a wrong type anywhere or an unknown connector fails it.
    static std::optional<TaskDelivery> fromJson(const QJsonValue& value,
                                                Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};

/// Every task delivery ever queued, in queuing order, as "task-deliveries.json" keeps it; and the pure
/// builders of what is sent for one.
struct TaskDeliveryLog
{
    enum class Failure
    {
        /// The Things address could not be formed.
        malformedAddress,
        /// A header value would hold a line break (a Todoist key with one inside it).
        unsafeHeader,
        /// A reply body is not JSON.
        notJson,
    };

    std::vector<TaskDelivery> items;

    bool operator==(const TaskDeliveryLog&) const = default;

    /// Queues the list lines of a finished ritual for every connector the folder uses. A line already queued
    /// for the same connector and destination (or, for the morning ritual, sent before folders were
    /// recorded) is not queued again; an emergency pass or a folder without route queues nothing.
    void enqueue(const RitualResult& result,
                 const Config& config,
                 const QString& folderID,
                 const std::optional<QString>& occurrenceID);

    /// things:///json?data=…&reveal=false: asks Things to create the task, in its list when one was chosen.
    [[nodiscard]] static Result<QUrl, Failure> thingsURL(const TaskDelivery& delivery);

    /// The Todoist sync request creating the task; a resend carries the same command ids. The key is trimmed.
    [[nodiscard]] static Result<HttpRequest, Failure> todoistRequest(const TaskDelivery& delivery,
                                                                     const QString& key);

    /// The Todoist id of the created task when the reply proves it was created, else nothing; `notJson` when
    /// the body is not JSON.
    [[nodiscard]] static Result<std::optional<QString>, Failure> todoistReceipt(const QByteArray& data,
                                                                                const TaskDelivery& delivery);

    /// Whether a delivery may be sent (again) under these settings: still "queued", its folder still routed
    /// (the morning ritual when it has none), its connector on and its destination unchanged.
    static bool canRetry(const TaskDelivery& delivery, const Config& config);

    /// The ids of the queued deliveries of one ritual occurrence; for the morning ritual also those queued
    /// before folders were recorded on the same day.
    QSet<QUuid> preparedIDs(const QString& folderID, const QString& occurrenceID, const QString& day) const;

    /// "items" is required; one delivery that does not decode fails the log.
    static std::optional<TaskDeliveryLog> fromJson(const QJsonValue& value,
                                                   Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
