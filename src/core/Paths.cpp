/*
 * Derives each location from four base directories, which one of two factories fills in. The
 * accessors only join strings: nothing is created or looked up on disk.
 */
#include "core/Paths.h"

#include <QDir>
#include <QStandardPaths>

// The generic locations contain no application name, so the results do not depend on how the
// QCoreApplication is named.
Paths Paths::standard()
{
    Paths paths;
    paths.m_dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    paths.m_configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    paths.m_home = QDir::homePath();
    paths.m_systemState = QStringLiteral("/var/lib/zelmar");
    return paths;
}

// `root` is used as given, without a trailing slash: "/tmp/t" puts the store in
// "/tmp/t/data/Zelmar".
Paths Paths::under(const QString& root)
{
    Paths paths;
    paths.m_dataHome = root + QStringLiteral("/data");
    paths.m_configHome = root + QStringLiteral("/config");
    paths.m_home = root + QStringLiteral("/home");
    paths.m_systemState = root + QStringLiteral("/system");
    return paths;
}

QString Paths::storeDirectory() const
{
    return m_dataHome + QStringLiteral("/Zelmar");
}

QString Paths::secretsDirectory() const
{
    return m_dataHome + QStringLiteral("/Zelmar Secrets");
}

QString Paths::engagementFile() const
{
    return m_systemState + QStringLiteral("/engagement.json");
}

QString Paths::userUnitFile() const
{
    return m_configHome + QStringLiteral("/systemd/user/com.daverlonix.zelmar.service");
}

QString Paths::cloudFolder() const
{
    return m_home + QStringLiteral("/Library/Mobile Documents/com~apple~CloudDocs/Zelmar");
}

QString Paths::userDefaultsFile() const
{
    return m_configHome + QStringLiteral("/Zelmar/Zelmar.conf");
}
