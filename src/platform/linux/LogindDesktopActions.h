#pragma once

#include <QDBusConnection>

#include "platform/DesktopActions.h"
#include "platform/linux/ProgramRunner.h"

/// Restarts and shuts down through logind, without asking for a password (a lock screen cannot show the
/// system's dialog: a refused order is simply not carried out), and opens the desktop's account settings.
class LogindDesktopActions final : public DesktopActions
{
public:
    LogindDesktopActions(QDBusConnection systemBus, ProgramRunner runner);

    void reboot() override;
    void powerOff() override;
    void openUserSettings() override;

private:
    void managerCall(const QString& method);

    QDBusConnection m_bus;
    ProgramRunner m_runner;
};
