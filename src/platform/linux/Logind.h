#pragma once

#include <optional>

#include <QDBusConnection>
#include <QString>

/// Names and look-ups of the login manager on the system bus, shared by the backends that ask it.
namespace Logind {

inline const QString service = QStringLiteral("org.freedesktop.login1");
inline const QString managerPath = QStringLiteral("/org/freedesktop/login1");
inline const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
inline const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
inline const QString userInterface = QStringLiteral("org.freedesktop.login1.User");

/// The object path of the login session `sessionId`, or of the session this process belongs to when the
/// id is empty, or else of the user's graphical session (a process of the user's service manager belongs to
/// none); nothing when the manager or the session is not there.
std::optional<QString> sessionPath(const QDBusConnection& bus, const QString& sessionId);

}  // namespace Logind
