/*
 * Holds the limits of a next action and decides which destination may be opened. `make` forces its
 * input into the limits, whereas `fromJson` keeps what it reads, so a decoded plan needs
 * `isValid`.
 */
#include "core/nextaction/NextActionPlan.h"

#include <algorithm>

#include "core/json/Json.h"
#include "core/text/Graphemes.h"

NextActionPlan NextActionPlan::make(const QString& text, const QString& destination, int minutes)
{
    NextActionPlan plan;
    plan.text = Graphemes::prefix(text, maxText);
    plan.destination = Graphemes::prefix(destination, maxDestination);
    plan.minutes = clampMinutes(minutes);
    return plan;
}

// 0 becomes 1 and 500 becomes 180.
int NextActionPlan::clampMinutes(int minutes)
{
    return std::clamp(minutes, minMinutes, maxMinutes);
}

bool NextActionPlan::isReady() const
{
    return !text.trimmed().isEmpty();
}

bool NextActionPlan::isValid() const
{
    return Graphemes::count(text) <= maxText && Graphemes::count(destination) <= maxDestination
           && minutes >= minMinutes && minutes <= maxMinutes;
}

// Judged afresh from the text on each call, since `isValid` says nothing about the address.
std::optional<QUrl> NextActionPlan::destinationURL() const
{
    if (destination.isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(destination, QUrl::StrictMode);
    // "example.org" is a valid relative URL for Qt, so the missing scheme has to be tested
    // separately.
    if (!url.isValid() || url.scheme().isEmpty()) {
        return std::nullopt;
    }
    if (Graphemes::count(destination) > maxDestination) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file")) {
        return url;
    }
    // Plain http and addresses carrying credentials are refused: the window would open them without asking.
    if (scheme == QLatin1String("https") && !url.host().isEmpty() && url.userName().isEmpty()
        && url.password().isEmpty()) {
        return url;
    }
    return std::nullopt;
}

std::optional<NextActionPlan> NextActionPlan::fromJson(const QJsonValue& value, Json::DateForm)
{
    Json::Reader reader(value);
    std::optional<QString> text = reader.required<QString>("text");
    std::optional<QString> destination = reader.required<QString>("destination");
    std::optional<int> minutes = reader.required<int>("minutes");
    if (!reader.ok() || !text || !destination || !minutes) {
        return std::nullopt;
    }
    // Minutes of 500 are returned as 500 and not clamped, so that `isValid` can tell the stored
    // value was out of range.
    return NextActionPlan{*text, *destination, *minutes};
}

QJsonObject NextActionPlan::toJson(Json::DateForm) const
{
    return Json::Writer().put("text", text).put("destination", destination).put("minutes", minutes).object();
}
