#pragma once

#include <chrono>
#include <optional>

#include <QDBusConnection>
#include <QString>
#include <QVariant>

/// Small blocking look-ups that several backends make on a bus.
namespace DBusCalls {

/// Blocking calls are short: an absent service answers at once, a hung one must not freeze the program.
constexpr std::chrono::milliseconds timeout{2000};

/// Whether the bus name `name` has an owner on `bus`; false when the bus itself is not there.
bool hasOwner(const QDBusConnection& bus, const QString& name);

/// One property read with `org.freedesktop.DBus.Properties.Get`; nothing when the call fails.
std::optional<QVariant> property(const QDBusConnection& bus,
                                 const QString& destination,
                                 const QString& path,
                                 const QString& interface,
                                 const QString& name);

}  // namespace DBusCalls
