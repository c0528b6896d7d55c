#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "core/json/Json.h"
#include "core/model/Step.h"

struct Config;
class Paths;

/// A commitment: a period during which the morning ritual's protective settings can only be strengthened.
/// It is installed, root-owned and immutable, as the machine-wide file; the application only reads it.
struct Engagement
{
    // When and on which schedule the commitment runs.
    QDateTime since;
    QDateTime until;
    qint64 resetHour = 0;
    qint64 resetMinute = 0;
    std::vector<qint64> activeWeekdays;

    // Frozen copies of protective settings; an absent one is not re-imposed.
    std::optional<QString> emergencyCodeHash;
    std::optional<QString> emergencySalt;
    std::optional<qint64> emergencyPerMonth;
    std::optional<std::vector<Step>> steps;
    std::optional<qint64> requiredSteps;
    std::optional<qint64> relockAfterMinutes;
    std::optional<qint64> idleLockMinutes;

    bool operator==(const Engagement&) const = default;

    /// Copies the protective settings into the frozen fields; the schedule is left as it is.
    void freeze(const Config& config);

    /// The settings with the frozen values re-imposed. Callers apply it only while the commitment is active.
    Config harden(Config config) const;

    /// True strictly before `until`; `since` does not matter.
    bool isActive(const QDateTime& at) const;

    /// The file to install: pretty JSON with sorted keys and ISO 8601 dates; empty when a date cannot be
    /// written.
    QByteArray encoded() const;

    /// Where the machine-wide commitment file lies.
    static QString fileURL(const Paths& paths);

    /// Reads the commitment file at `path`. Returns nothing when `ignoreFile` is set (the developer modes,
    /// whose throw-away data must never be hardened by a real commitment; the disk is then not touched), and
    /// when the file is missing, unreadable or does not decode: each of those means "no commitment".
    static std::optional<Engagement> load(const QString& path, bool ignoreFile = false);

    /// Requires the five schedule keys; the frozen keys are read when present. Any wrong type fails the
    /// record.
    static std::optional<Engagement> fromJson(const QJsonValue& value,
                                              Json::DateForm form = Json::DateForm::iso8601);

    /// Absent frozen fields are left out.
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
