#pragma once

#include <vector>

#include "platform/NotificationScheduler.h"

/// Keeps the pending requests in memory for tests to read; nothing is ever shown.
class FakeNotificationScheduler final : public NotificationScheduler
{
public:
    bool isAvailable() override { return m_available; }

    void setAvailable(bool available) { m_available = available; }

    void schedule(const NotificationRequest& request) override;
    void remove(const QStringList& identifiers) override;
    void removeWithPrefix(const QString& prefix) override;
    QStringList pendingIdentifiers() const override;

    void setTimeZone(const QTimeZone& zone) override { m_zone = zone; }

    void rearm() override { ++m_rearmCount; }

    /// The pending requests in the order they were first added.
    const std::vector<NotificationRequest>& pending() const { return m_pending; }

    const NotificationRequest* find(const QString& identifier) const;

    const QTimeZone& timeZone() const { return m_zone; }

    int rearmCount() const { return m_rearmCount; }

private:
    bool m_available = true;
    std::vector<NotificationRequest> m_pending;
    QTimeZone m_zone = QTimeZone::utc();
    int m_rearmCount = 0;
};
