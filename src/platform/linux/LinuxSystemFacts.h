#pragma once

#include "platform/SystemFacts.h"

/// The facts of a Linux desktop session: the freedesktop places, the session bus and the desktop entries.
class LinuxSystemFacts final : public SystemFacts
{
public:
    /// The folders the facts are read under.
    struct Places
    {
        QString runningProgram;
        /// The user's home folder.
        QString home;
        /// The user's executables folder (`XDG_BIN_HOME`); empty: the one under the home folder.
        QString binHome;
        /// The user's settings folder (`XDG_CONFIG_HOME` or its default).
        QString configHome;
    };

    explicit LinuxSystemFacts(Places places);

    /// The places of this process's session.
    static LinuxSystemFacts forSession();

    QString runningProgram() const override;
    QStringList installedPrograms() const override;
    QString autostartEntry() const override;
    QString machineUnitFile() const override;
    QString programToProtect() const override;
    std::optional<bool> notificationServiceAnswers() const override;
    std::vector<SystemApplication> applications() const override;
    std::vector<SystemApplication> installedAmong(const QStringList& ids) const override;

private:
    QString userProgram() const;

    Places m_places;
};
