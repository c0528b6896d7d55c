#include "core/records/UsageLog.h"

#include <algorithm>

void UsageLog::add(double seconds, const QString& bundleID, const QString& name, const QString& day)
{
    days[day][bundleID] += seconds;
    names[bundleID] = name;
}

void UsageLog::prune(int keeping)
{
    // A negative count would otherwise ask for more days to go than exist; it keeps nothing.
    const size_t keep = static_cast<size_t>(std::max(keeping, 0));
    // Day keys sort as text in date order, and the map keeps them sorted: the oldest come first.
    while (days.size() > keep) {
        days.erase(days.begin());
    }
}

double UsageLog::total(const QString& day) const
{
    const auto found = days.find(day);
    if (found == days.end()) {
        return 0;
    }
    double sum = 0;
    for (const auto& [bundleID, seconds] : found->second) {
        sum += seconds;
    }
    return sum;
}

std::vector<UsageLog::Entry> UsageLog::top(const QString& day, int limit) const
{
    std::vector<Entry> result;
    const auto found = days.find(day);
    if (found == days.end() || limit <= 0) {
        return result;
    }
    result.reserve(found->second.size());
    for (const auto& [bundleID, seconds] : found->second) {
        const auto named = names.find(bundleID);
        result.push_back({bundleID, named == names.end() ? bundleID : named->second, seconds});
    }
    // Stable over the map's order, so equal times keep the bundle identifiers' order.
    std::stable_sort(
        result.begin(), result.end(), [](const Entry& a, const Entry& b) { return a.seconds > b.seconds; });
    if (result.size() > static_cast<size_t>(limit)) {
        result.resize(static_cast<size_t>(limit));
    }
    return result;
}

std::optional<UsageLog> UsageLog::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader read(value, form);
    UsageLog log;
    std::optional<std::map<QString, std::map<QString, double>>> days =
        read.required<std::map<QString, std::map<QString, double>>>("days");
    std::optional<std::map<QString, QString>> names = read.required<std::map<QString, QString>>("names");
    if (!read.ok() || !days || !names) {
        return std::nullopt;
    }
    log.days = std::move(*days);
    log.names = std::move(*names);
    return log;
}

QJsonObject UsageLog::toJson(Json::DateForm form) const
{
    return Json::Writer(form).put("days", days).put("names", names).object();
}
