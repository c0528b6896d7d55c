#pragma once

/// Orders given to the system on the user's behalf: restarting or shutting down the machine, and opening
/// the settings where the account password is changed. Each starts and returns; none reports a failure.
class DesktopActions
{
public:
    virtual ~DesktopActions() = default;

    virtual void reboot() = 0;
    virtual void powerOff() = 0;
    virtual void openUserSettings() = 0;

protected:
    DesktopActions() = default;
    DesktopActions(const DesktopActions&) = default;
    DesktopActions& operator=(const DesktopActions&) = default;
};
