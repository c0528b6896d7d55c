#pragma once

#include <functional>

#include <QByteArray>
#include <QObject>
#include <QTimeZone>

class Clock;
class NotificationScheduler;
class Store;

/// Keeps the home time zone that every calendar of the application is built on. The process's own zone is
/// never changed: owners ask this object for the zone and pass it on.
class HomeZoneKeeper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QTimeZone zone READ zone NOTIFY zoneChanged)

public:
    struct Services
    {
        Store& store;
        Clock& clock;
        /// The system's zone identifier, read afresh on every call; empty: Qt's reading of it.
        std::function<QByteArray()> systemZone;
        /// Its wall-time triggers follow the zone in use.
        NotificationScheduler& notifications;
    };

    explicit HomeZoneKeeper(Services services, QObject* parent = nullptr);

    /// The zone in use; the system's until the first `apply`.
    const QTimeZone& zone() const { return m_zone; }

    /// Brings the stored home zone up to date with the system zone seen now (a new system zone becomes home
    /// only after a day), saves the progress when that changed it, and uses the home zone when the system
    /// knows it, the system zone otherwise. A failed save is told by the store's flag; the zone still
    /// applies.
    void apply();

signals:
    void zoneChanged();

private:
    Services m_services;
    QTimeZone m_zone;
};
