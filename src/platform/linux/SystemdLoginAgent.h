#pragma once

#include <QString>
#include <QStringList>

#include "platform/LoginAgent.h"

/// The login agent is the systemd user unit that the installation writes: `systemctl --user is-active` tells
/// whether it is loaded in this session (status 0 yes, any other no, no answer when the tool cannot start).
/// The autostart entry of the desktop is looked for beside it.
class SystemdLoginAgent final : public LoginAgent
{
    Q_OBJECT

public:
    static constexpr const char* unit = "com.daverlonix.zelmar.service";

    /// `searchPath`: where `systemctl` is looked for; `autostartFile`: the desktop's autostart entry.
    SystemdLoginAgent(QStringList searchPath, QString autostartFile, QObject* parent = nullptr);

    /// The user's `PATH` and `$XDG_CONFIG_HOME/autostart/zelmar.desktop`.
    explicit SystemdLoginAgent(QObject* parent = nullptr);

    void check() override;

private:
    QStringList m_searchPath;
    QString m_autostartFile;
};
