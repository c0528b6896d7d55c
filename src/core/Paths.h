#pragma once

#include <QString>

/// Every location Zelmar reads or writes, in one place so that tests can move them all.
/// By default they follow XDG_DATA_HOME, XDG_CONFIG_HOME and HOME.
class Paths
{
public:
    /// The locations of the running user.
    static Paths standard();

    /// Everything under `root`, for tests and the developer modes: `root`/data, `root`/config, `root`/home
    /// and `root`/system for the machine-wide commitment file.
    static Paths under(const QString& root);

    /// The store directory: `<data>/Zelmar`.
    QString storeDirectory() const;
    /// The secrets folder: `<data>/Zelmar Secrets`.
    QString secretsDirectory() const;
    /// The machine-wide commitment file: `/var/lib/zelmar/engagement.json`.
    QString engagementFile() const;
    /// The user unit that restarts the application: `<config>/systemd/user/com.daverlonix.zelmar.service`.
    QString userUnitFile() const;
    /// The cloud folder: `$HOME/Library/Mobile Documents/com~apple~CloudDocs/Zelmar`.
    QString cloudFolder() const;
    /// The few user-defaults keys: `<config>/Zelmar/Zelmar.conf`.
    QString userDefaultsFile() const;

private:
    QString m_dataHome;
    QString m_configHome;
    QString m_home;
    QString m_systemState;
};
