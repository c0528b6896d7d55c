#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

#include "core/nextaction/FocusTimebox.h"
#include "core/nextaction/NextActionPlan.h"

/// What `next-action.json` holds: the plan and the current or latest timebox.
struct NextActionDocument
{
    static constexpr int currentVersion = 1;

    int version = currentVersion;
    NextActionPlan plan;
    std::optional<FocusTimebox> timebox;

    static NextActionDocument make(const NextActionPlan& plan, const std::optional<FocusTimebox>& timebox);

    bool isValid() const;

    static std::optional<NextActionDocument> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    /// The bytes as written to disk; nothing when they do not parse as a JSON object or do not decode.
    static std::optional<NextActionDocument> decode(const QByteArray& bytes);
    QByteArray encode() const;

    bool operator==(const NextActionDocument&) const = default;
};
