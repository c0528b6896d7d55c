/*
 * Converts an outbox item to and from JSON, with the same key names on both sides so that a
 * written item can be read back.
 */
#include "core/connections/LifeOSItem.h"

std::optional<LifeOSItem> LifeOSItem::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    std::optional<QUuid> id = reader.required<QUuid>("id");
    std::optional<QString> title = reader.required<QString>("title");
    std::optional<QString> day = reader.required<QString>("day");
    // The item starts with a fresh random id, which the stored one replaces below. Keeping that
    // step matters: a random id would break the link with the request already sent.
    LifeOSItem item;
    item.error = reader.strictOptional<QString>("error");
    item.sentAt = reader.strictOptional<QDateTime>("sentAt");
    item.kind = reader.lenient("kind", QStringLiteral("tache"));
    item.receipt = reader.strictOptional<QString>("receipt");
    item.destinationID = reader.strictOptional<QString>("destinationID");
    // One failed read rejects the whole item, so no half-filled item is returned.
    if (!reader.ok() || !id || !title || !day) {
        return std::nullopt;
    }
    item.id = *id;
    item.title = *title;
    item.day = *day;
    return item;
}

QJsonObject LifeOSItem::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("id", id)
        .put("title", title)
        .put("day", day)
        .put("error", error)
        .put("sentAt", sentAt)
        .put("kind", kind)
        .put("receipt", receipt)
        .put("destinationID", destinationID)
        .object();
}
