/*
 * Joins a plan and an optional timebox under a format version and converts them to JSON bytes and
 * back. `decode` parses the bytes and hands the object to `fromJson`, where plan and timebox read
 * their own parts; `encode` runs the other way. Decoding does not check limits, so callers must
 * still ask `isValid`.
 */
#include "core/nextaction/NextActionDocument.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include "core/json/Json.h"
#include "core/json/JsonBytes.h"

NextActionDocument NextActionDocument::make(const NextActionPlan& plan,
                                            const std::optional<FocusTimebox>& timebox)
{
    return NextActionDocument{currentVersion, plan, timebox};
}

bool NextActionDocument::isValid() const
{
    return version == currentVersion && plan.isValid() && (!timebox || timebox->isValid());
}

std::optional<NextActionDocument> NextActionDocument::fromJson(const QJsonValue& value)
{
    Json::Reader reader(value);
    std::optional<int> version = reader.required<int>("version");
    std::optional<NextActionPlan> plan = reader.required<NextActionPlan>("plan");
    std::optional<FocusTimebox> timebox = reader.strictOptional<FocusTimebox>("timebox");
    if (!reader.ok() || !version || !plan) {
        return std::nullopt;
    }
    // The version is kept as read: a document with version 2 can decode, but `isValid` refuses it.
    return NextActionDocument{*version, *plan, timebox};
}

QJsonObject NextActionDocument::toJson() const
{
    return Json::Writer().put("version", version).put("plan", plan).put("timebox", timebox).object();
}

std::optional<NextActionDocument> NextActionDocument::decode(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
    // A top-level array parses without error, hence the separate object test.
    if (error.error != QJsonParseError::NoError || !parsed.isObject()) {
        return std::nullopt;
    }
    return fromJson(parsed.object());
}

QByteArray NextActionDocument::encode() const
{
    return JsonBytes::compact(toJson());
}
