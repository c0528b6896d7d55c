#pragma once

#include <vector>

#include <QJsonObject>
#include <QString>

#include "core/connections/ConnectionLog.h"

struct AppState;
struct Config;

/// One French line of the summary shown above a support report.
struct SupportSummaryLine
{
    /// Stable key of the line ("morning", a connection kind, "log", "draft", "settings", "unavailable").
    QString id;
    QString title;
    QString value;
    /// Advice; may be empty.
    QString detail;

    bool operator==(const SupportSummaryLine&) const = default;
};

/// The report a user reads and shares when asking for help: switches, counts, step kinds, presence flags and
/// fixed result codes only. No title, prompt, answer, journal text, name, key, address, path, date or error
/// text from outside ever reaches it.
namespace SupportReport {

/// The report's form; `summary` reads no other.
inline constexpr int format = 2;

/// The report as indented JSON with sorted keys; "{}" in the unlikely case it cannot be written.
QString make(const Config& config,
             const AppState& state,
             const QString& version,
             const QString& system,
             bool activeCommitment,
             bool recoveredSettings,
             bool draftAvailable,
             const ConnectionLog& connections,
             bool connectionLogWriteFailed);

/// Connection kind id → {"enabled", "configuration_present", "observed_operations"}; an operation or code
/// outside the fixed lists never appears as such.
QJsonObject connectionSummary(const Config& config, const ConnectionLog& log);

/// The French lines a report text says, read from the text alone; one "unavailable" line for a text that is
/// not a report of this form. Never empty.
std::vector<SupportSummaryLine> summary(const QString& report);

}  // namespace SupportReport
