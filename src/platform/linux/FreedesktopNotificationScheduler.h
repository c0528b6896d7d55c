#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include <QDBusConnection>
#include <QObject>

#include "platform/Clock.h"
#include "platform/NotificationScheduler.h"

/// Shows notifications through `org.freedesktop.Notifications`, at moments kept by this process: the
/// desktop has no scheduled notifications, so pending requests live here and are shown by timers on the
/// `Clock`. Each identifier keeps the server's id of its last notification, so a new one replaces it.
class FreedesktopNotificationScheduler final : public QObject, public NotificationScheduler
{
    Q_OBJECT

public:
    /// A request found more than this late (the machine slept through it, or the clock jumped past it) is
    /// not shown: "in 5 minutes" read hours later would be wrong.
    static constexpr std::chrono::milliseconds lateness{120000};
    /// Timers never wait longer than this, so that a sleep or a clock change is noticed soon even when
    /// nobody calls `rearm`.
    static constexpr std::chrono::milliseconds longestWait{60000};

    FreedesktopNotificationScheduler(QDBusConnection sessionBus,
                                     Clock& clock,
                                     QTimeZone zone,
                                     QString applicationName = QStringLiteral("Zelmar"),
                                     QObject* parent = nullptr);

    bool isAvailable() override;
    void schedule(const NotificationRequest& request) override;
    void remove(const QStringList& identifiers) override;
    void removeWithPrefix(const QString& prefix) override;
    QStringList pendingIdentifiers() const override;
    void setTimeZone(const QTimeZone& zone) override;
    void rearm() override;

signals:
    /// The server took the notification of `identifier` and gave it an id.
    void notificationShown(const QString& identifier);

private slots:
    void onNotificationClosed(uint id, uint reason);

private:
    struct Pending
    {
        NotificationRequest request;
        QDateTime due;
    };

    void check();
    void arm();
    void show(const NotificationRequest& request);

    QDBusConnection m_sessionBus;
    Clock& m_clock;
    QTimeZone m_zone;
    QString m_applicationName;
    std::vector<Pending> m_pending;
    std::map<QString, uint> m_shownIds;
    std::unique_ptr<Timer> m_timer;
};
