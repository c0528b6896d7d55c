#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/json/Json.h"

/// One request to the LifeOS planning service, waiting in the outbox or kept in the history of sent ones.
struct LifeOSItem
{
    /// Identity of the request, and its idempotency key when it is a task.
    QUuid id = QUuid::createUuid();
    QString title;
    /// Day key of the ritual day the request belongs to; a task's due date.
    QString day;
    /// French explanation of the last failed send.
    std::optional<QString> error;
    /// When LifeOS confirmed the request.
    std::optional<QDateTime> sentAt;
    /// "planning", "intention" or "tache".
    QString kind = QStringLiteral("tache");
    std::optional<QString> receipt;
    /// The LifeOS account marker the item is addressed to.
    std::optional<QString> destinationID;

    bool operator==(const LifeOSItem&) const = default;

    /// `id`, `title` and `day` are required; a missing or unreadable `kind` reads as "tache"; the other keys
    /// are optional but fail the item when present with the wrong type.
    static std::optional<LifeOSItem> fromJson(const QJsonValue& value,
                                              Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
