#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "core/connections/ConnectionKind.h"
#include "core/connections/ConnectionLog.h"
#include "core/json/Json.h"

/// How far an optional connection is from working, as the diagnostics pages show it.
enum class ConnectionReadiness
{
    disabled,
    incomplete,
    needsCheck,
    attention,
    observed,
};

template <>
struct Json::EnumTable<ConnectionReadiness>
{
    static constexpr std::pair<ConnectionReadiness, const char*> entries[] = {
        {ConnectionReadiness::disabled, "disabled"},
        {ConnectionReadiness::incomplete, "incomplete"},
        {ConnectionReadiness::needsCheck, "needsCheck"},
        {ConnectionReadiness::attention, "attention"},
        {ConnectionReadiness::observed, "observed"},
    };
};

namespace ConnectionReadinesses {

QString id(ConnectionReadiness readiness);
std::optional<ConnectionReadiness> fromId(QStringView id);

/// Short French label, translated for the current locale.
QString label(ConnectionReadiness readiness);

/// One French sentence on what to do next, translated for the current locale.
QString guidance(ConnectionReadiness readiness);

/// The state of a connection: switched off outranks everything, then a blocking condition (such as an
/// unreadable credential vault), then missing settings; otherwise the outcomes of the newest record of each
/// diagnostic operation decide.
ConnectionReadiness
assess(bool enabled, bool configured, bool blocked, const std::vector<ConnectionRecord>& records);

/// The French corrective advice for a failed operation of `kind` that ended with `code`; for a connection
/// this system cannot run (`availableHere` false), that it is not available here.
QString remedy(ConnectionKind kind, QStringView code);

/// Whether this system can run `kind`: the Notes and partner-message connections drive programs that do
/// not exist here.
bool availableHere(ConnectionKind kind);

/// The French sentence that a connection is not available on this system.
QString unavailableText();

}  // namespace ConnectionReadinesses
