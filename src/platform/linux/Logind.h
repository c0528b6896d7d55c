#pragma once

#include <chrono>
#include <optional>

#include <QDBusConnection>
#include <QString>
#include <QVariant>

/// Names and look-ups of the login manager on the system bus, shared by the backends that ask it.
namespace Logind {

inline const QString service = QStringLiteral("org.freedesktop.login1");
inline const QString managerPath = QStringLiteral("/org/freedesktop/login1");
inline const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
inline const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

/// Blocking calls to system services are short: an absent service answers at once, a hung one must not
/// freeze the program.
constexpr std::chrono::milliseconds callTimeout{2000};

/// Whether the bus name `name` has an owner on `bus`; false when the bus itself is not there.
bool hasOwner(const QDBusConnection& bus, const QString& name);

/// The object path of the login session `sessionId`, or of the session this process belongs to when the
/// id is empty; nothing when the manager or the session is not there.
std::optional<QString> sessionPath(const QDBusConnection& bus, const QString& sessionId);

/// One property read with `org.freedesktop.DBus.Properties.Get`; nothing when the call fails.
std::optional<QVariant> property(const QDBusConnection& bus,
                                 const QString& destination,
                                 const QString& path,
                                 const QString& interface,
                                 const QString& name);

}  // namespace Logind
