/*
 * Answers questions about the installed program, the login files and the desktop's applications.
 * Paths are put together from the `Places` given at construction, which lets a caller point them
 * at other folders, plus a few fixed system paths. The notification service and the desktop
 * entries are looked up anew at each call, so two calls may give different answers.
 */
#include "platform/linux/LinuxSystemFacts.h"

#include <utility>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/shell/LoginUnit.h"
#include "platform/linux/DesktopEntries.h"

LinuxSystemFacts::LinuxSystemFacts(Places places)
    : m_places(std::move(places))
{}

LinuxSystemFacts LinuxSystemFacts::forSession()
{
    // The values fill `Places` by position. The fields are all strings, so a changed order would
    // still compile and give wrong paths.
    return LinuxSystemFacts(Places{QCoreApplication::applicationFilePath(),
                                   QDir::homePath(),
                                   qEnvironmentVariable("XDG_BIN_HOME"),
                                   QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)});
}

QString LinuxSystemFacts::runningProgram() const
{
    return m_places.runningProgram;
}

QString LinuxSystemFacts::userProgram() const
{
    // An empty variable counts as unset, as the base-directory rules say: never "/zelmar".
    const QString folder =
        m_places.binHome.isEmpty() ? m_places.home + QStringLiteral("/.local/bin") : m_places.binHome;
    // With no executables folder set and the home "/home/user", this gives
    // "/home/user/.local/bin/zelmar".
    return folder + QStringLiteral("/zelmar");
}

QStringList LinuxSystemFacts::installedPrograms() const
{
    // These are the candidate places, the user's own first; none is checked for existence here.
    return {userProgram(), QStringLiteral("/usr/bin/zelmar"), QStringLiteral("/usr/local/bin/zelmar")};
}

QString LinuxSystemFacts::autostartEntry() const
{
    return m_places.configHome + QStringLiteral("/autostart/zelmar.desktop");
}

QString LinuxSystemFacts::machineUnitFile() const
{
    return QStringLiteral("/etc/systemd/user/") + LoginUnit::name();
}

QString LinuxSystemFacts::programToProtect() const
{
    const QString user = userProgram();
    // The user's installed copy wins over the running one, which may have been started from
    // elsewhere. A link whose target is gone counts as missing.
    return QFileInfo::exists(user) ? user : m_places.runningProgram;
}

std::optional<bool> LinuxSystemFacts::notificationServiceAnswers() const
{
    // Without a session bus connection there is no interface object, and the answer is a plain
    // false, not an empty optional.
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (bus == nullptr) {
        return false;
    }
    // A failed query also ends as false, since the value of an invalid reply is the default one.
    return bus->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")).value();
}

std::vector<SystemApplication> LinuxSystemFacts::applications() const
{
    std::vector<SystemApplication> apps;
    for (const DesktopEntry& entry : DesktopEntries().all()) {
        apps.push_back({entry.id, entry.name, entry.icon});
    }
    return apps;
}

std::vector<SystemApplication> LinuxSystemFacts::installedAmong(const QStringList& ids) const
{
    std::vector<SystemApplication> found;
    const DesktopEntries entries;
    for (const QString& id : ids) {
        // Ids with no entry are left out, so the result can be shorter than `ids` and must be
        // matched by id, not by position. The order of `ids` is kept, and an id given twice is
        // looked up and added twice.
        if (const std::optional<DesktopEntry> entry = entries.find(id)) {
            found.push_back({entry->id, entry->name, entry->icon});
        }
    }
    return found;
}
