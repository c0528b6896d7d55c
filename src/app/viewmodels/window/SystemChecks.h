#pragma once

#include <optional>

#include <QObject>

/// What the diagnostics last found about the system: whether the login agent is loaded and whether
/// notifications are allowed; none until read.
class SystemChecks final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        std::optional<bool> agentLoaded READ agentLoaded WRITE setAgentLoaded NOTIFY agentLoadedChanged)
    Q_PROPERTY(std::optional<bool> notificationsAllowed READ notificationsAllowed WRITE
                   setNotificationsAllowed NOTIFY notificationsAllowedChanged)

public:
    using QObject::QObject;

    const std::optional<bool>& agentLoaded() const { return m_agentLoaded; }

    const std::optional<bool>& notificationsAllowed() const { return m_notificationsAllowed; }

    void setAgentLoaded(std::optional<bool> agentLoaded);
    void setNotificationsAllowed(std::optional<bool> notificationsAllowed);

signals:
    void agentLoadedChanged();
    void notificationsAllowedChanged();

private:
    std::optional<bool> m_agentLoaded;
    std::optional<bool> m_notificationsAllowed;
};
