#pragma once

#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include "core/json/Json.h"

/// The one next action the user writes after a ritual: a sentence, an optional place to open and the length
/// of the focus timebox run on it.
struct NextActionPlan
{
    static constexpr qsizetype maxText = 500;
    static constexpr qsizetype maxDestination = 4096;
    static constexpr int minMinutes = 1;
    static constexpr int maxMinutes = 180;
    static constexpr int defaultMinutes = 25;

    QString text;
    /// The text of an address the window can open; empty for none.
    QString destination;
    int minutes = defaultMinutes;

    /// Cuts the texts to their limits (in characters as the user sees them, nothing trimmed) and clamps the
    /// minutes.
    static NextActionPlan make(const QString& text, const QString& destination, int minutes);
    static int clampMinutes(int minutes);

    /// The sentence is not blank.
    bool isReady() const;
    /// Within the limits; says nothing about readiness or the destination.
    bool isValid() const;
    /// A file address as it stands, or https with a host and no credentials; nothing otherwise.
    std::optional<QUrl> destinationURL() const;

    static std::optional<NextActionPlan> fromJson(const QJsonValue& value,
                                                  Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const NextActionPlan&) const = default;
};
