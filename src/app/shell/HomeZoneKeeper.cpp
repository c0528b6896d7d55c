/*
 * Works out the zone in use from the stored home zone and the system's, and passes changes on to
 * the notification scheduler and to listeners. The constructor starts with the system zone; apply
 * then resolves the stored state and may replace it.
 */
#include "app/shell/HomeZoneKeeper.h"

#include "core/policy/HomeZone.h"
#include "core/store/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationScheduler.h"

namespace {

// A system without a readable zone works in UTC rather than in an invalid zone.
QByteArray systemZoneOf(const std::function<QByteArray()>& read)
{
    return read ? read() : QTimeZone::systemTimeZoneId();
}

QTimeZone validOrUtc(const QTimeZone& zone)
{
    return zone.isValid() ? zone : QTimeZone::utc();
}

}  // namespace

// m_zone is computed from m_services, so m_services must stay declared before it in the class.
HomeZoneKeeper::HomeZoneKeeper(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_zone(validOrUtc(QTimeZone(systemZoneOf(m_services.systemZone))))
{
    m_services.notifications.setTimeZone(m_zone);
}

void HomeZoneKeeper::apply()
{
    const QByteArray system = systemZoneOf(m_services.systemZone);
    const AppState stored = m_services.store.state();
    const AppState resolved = HomeZone::resolve(stored, QString::fromUtf8(system), m_services.clock.now());
    if (resolved != stored) {
        static_cast<void>(m_services.store.update(resolved));
    }
    QTimeZone zone(system);
    if (resolved.homeTimeZone && HomeZone::isKnown(*resolved.homeTimeZone)) {
        zone = QTimeZone(resolved.homeTimeZone->toUtf8());
    }
    zone = validOrUtc(zone);
    // Comparing identifiers keeps repeated calls silent. The member and the scheduler are updated
    // before the signal, so listeners that read zone() get the new zone.
    if (zone.id() != m_zone.id()) {
        m_zone = zone;
        m_services.notifications.setTimeZone(m_zone);
        emit zoneChanged();
    }
}
