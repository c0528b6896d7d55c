/*
 * Sends restart and shutdown orders to logind over the system bus, and opens the desktop's account
 * panel as a separate program. Both orders share managerCall, which sends without waiting, so the
 * caller never learns whether they were carried out.
 */
#include "platform/linux/LogindDesktopActions.h"

#include <QDBusMessage>

LogindDesktopActions::LogindDesktopActions(QDBusConnection systemBus, ProgramRunner runner)
    : m_bus(std::move(systemBus))
    , m_runner(std::move(runner))
{}

// Queues the call and returns at once; the result of the send is dropped. It suits manager methods
// that take a single boolean, the "interactive" flag.
void LogindDesktopActions::managerCall(const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                       QStringLiteral("/org/freedesktop/login1"),
                                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                                       method);
    // Not interactive: an authentication dialog would open behind the lock windows.
    call << false;
    (void)m_bus.send(call);
}

void LogindDesktopActions::reboot()
{
    managerCall(QStringLiteral("Reboot"));
}

void LogindDesktopActions::powerOff()
{
    managerCall(QStringLiteral("PowerOff"));
}

void LogindDesktopActions::openUserSettings()
{
    // The account panel of the desktops that have one; the first found is opened.
    const std::pair<QString, QStringList> panels[] = {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("users")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_users")}},
        {QStringLiteral("cinnamon-settings"), {QStringLiteral("user")}},
    };
    // The search ends at the first program found, whatever its launch returns. When none is
    // installed, nothing happens.
    for (const auto& [program, arguments] : panels) {
        if (!m_runner.find(program).isEmpty()) {
            (void)m_runner.launch(program, arguments);
            return;
        }
    }
}
