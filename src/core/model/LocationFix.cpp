/*
 * Turns a location reading into JSON and back. Both directions go through the same four key names,
 * and the date is written in the form the caller passes, so it has to be read with that same form.
 */
#include "core/model/LocationFix.h"

namespace {
constexpr const char* latitudeKey = "latitude";
constexpr const char* longitudeKey = "longitude";
constexpr const char* accuracyKey = "accuracy";
constexpr const char* dateKey = "date";
}  // namespace

std::optional<LocationFix> LocationFix::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    const std::optional<double> latitude = reader.required<double>(latitudeKey);
    const std::optional<double> longitude = reader.required<double>(longitudeKey);
    const std::optional<double> accuracy = reader.required<double>(accuracyKey);
    const std::optional<QDateTime> date = reader.required<QDateTime>(dateKey);
    // All four fields are read before this single check, so a reading is either complete or absent
    // and never filled up with zeros.
    if (!reader.ok() || !latitude || !longitude || !accuracy || !date) {
        return std::nullopt;
    }
    return LocationFix{*latitude, *longitude, *accuracy, *date};
}

QJsonObject LocationFix::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put(latitudeKey, latitude)
        .put(longitudeKey, longitude)
        .put(accuracyKey, accuracy)
        .put(dateKey, date)
        .object();
}
