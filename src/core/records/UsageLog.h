#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QJsonObject>
#include <QString>

#include "core/json/Json.h"

/// Screen time per calendar day and application, with the applications' display names.
struct UsageLog
{
    /// One application's time on one day, as the statistics list it.
    struct Entry
    {
        QString bundleID;
        QString name;
        double seconds = 0;

        bool operator==(const Entry&) const = default;
    };

    /// Day key ("yyyy-MM-dd") → bundle identifier → seconds in the foreground that day.
    std::map<QString, std::map<QString, double>> days;
    /// Bundle identifier → display name last reported; never pruned.
    std::map<QString, QString> names;

    /// Adds `seconds` to the application's time on `day` and remembers its latest name. Changes the log in
    /// place: it runs every few seconds for the life of the process.
    void add(double seconds, const QString& bundleID, const QString& name, const QString& day);

    /// Keeps only the `keeping` latest day keys (a negative count keeps none); `names` stays whole.
    void prune(int keeping);

    /// Every second recorded on `day`; 0 for a day never recorded.
    double total(const QString& day) const;

    /// The day's applications with the most seconds first, at most `limit` of them (a negative limit gives
    /// none); an application without a known name is listed under its bundle identifier. Equal times are
    /// listed by bundle identifier.
    std::vector<Entry> top(const QString& day, int limit) const;

    /// Strict: both keys are required and every value must have its type.
    static std::optional<UsageLog> fromJson(const QJsonValue& value,
                                            Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const UsageLog&) const = default;
};
