#pragma once

#include <array>
#include <optional>
#include <set>

#include <QString>

#include "core/json/Json.h"

struct Config;

/// The optional outside services the application can be connected to. The text value is the key of a
/// connection in the connection log, the support report and the settings-search anchors.
enum class ConnectionKind
{
    icloud,
    obsidian,
    webhook,
    lifeos,
    notes,
    partner,
    claude,
};

template <>
struct Json::EnumTable<ConnectionKind>
{
    static constexpr std::pair<ConnectionKind, const char*> entries[] = {
        {ConnectionKind::icloud, "icloud"},
        {ConnectionKind::obsidian, "obsidian"},
        {ConnectionKind::webhook, "webhook"},
        {ConnectionKind::lifeos, "lifeos"},
        {ConnectionKind::notes, "notes"},
        {ConnectionKind::partner, "partner"},
        {ConnectionKind::claude, "claude"},
    };
};

namespace ConnectionKinds {

/// Every kind, in the order the pages and the support report list them.
inline constexpr std::array<ConnectionKind, 7> all = {
    ConnectionKind::icloud,
    ConnectionKind::obsidian,
    ConnectionKind::webhook,
    ConnectionKind::lifeos,
    ConnectionKind::notes,
    ConnectionKind::partner,
    ConnectionKind::claude,
};

/// The kind's identifier ("icloud" … "claude").
QString id(ConnectionKind kind);

/// The kind named exactly by `id` (lower case), or nothing.
std::optional<ConnectionKind> fromId(QStringView id);

/// The fixed name shown to the user; product names are not translated.
QString displayName(ConnectionKind kind);

/// True when the user switched the connection on in the settings; an address or key made only of blanks
/// counts as switched on.
bool isEnabled(ConnectionKind kind, const Config& config);

/// The operations whose recorded outcomes decide the kind's readiness.
std::set<QString> diagnosticOperations(ConnectionKind kind);

}  // namespace ConnectionKinds
