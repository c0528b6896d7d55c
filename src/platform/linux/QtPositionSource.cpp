/*
 * Turns Qt's position updates and errors into the signals of PositionSource, and derives the
 * permission from them. A valid update grants it and an access error denies it, and the permission
 * is set before the reading or failure is announced, so listeners see the new state. Without a
 * source the object stays usable: watching does nothing and a requested reading fails.
 */
#include "platform/linux/QtPositionSource.h"

#include <cmath>

#include <QGeoPositionInfoSource>
#include <QVariantMap>

#include "platform/Clock.h"

QtPositionSource::QtPositionSource(const QString& desktopID, Clock& clock, QObject* parent)
    : PositionSource(parent)
    , m_clock(clock)
{
    // GeoClue refuses a client that does not name its desktop entry.
    const QVariantMap parameters{{QStringLiteral("desktopId"), desktopID}};
    // GeoClue is asked for by name first; the default source is whatever other plugin Qt can
    // offer. Either one is a child of this object and is deleted with it.
    m_source = QGeoPositionInfoSource::createSource(QStringLiteral("geoclue2"), parameters, this);
    if (!m_source) {
        m_source = QGeoPositionInfoSource::createDefaultSource(parameters, this);
    }
    if (!m_source) {
        // Set directly, without setPermission(): nobody can be connected to the signal during
        // construction.
        m_permission = Permission::denied;
        return;
    }
    // A town is precise enough: the zone is at least 10 km across.
    m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        if (!info.isValid()) {
            return;
        }
        setPermission(Permission::granted);
        emit positioned(fix(info, m_clock.now()));
    });
    connect(
        m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
            // Other errors, such as a timeout, say nothing about access, so they leave the
            // permission as it was and only report the failure.
            if (error == QGeoPositionInfoSource::AccessError) {
                setPermission(Permission::denied);
            }
            emit failed();
        });
}

QtPositionSource::~QtPositionSource() = default;

LocationFix QtPositionSource::fix(const QGeoPositionInfo& info, const QDateTime& fallback)
{
    const QGeoCoordinate coordinate = info.coordinate();
    LocationFix fix;
    fix.latitude = coordinate.latitude();
    fix.longitude = coordinate.longitude();
    // Unknown (missing, NaN or negative) counts as 0.
    const double accuracy = info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                                ? info.attribute(QGeoPositionInfo::HorizontalAccuracy)
                                : 0;
    // A comparison with NaN is false, so this one test covers NaN and negatives alike: -5 gives 0,
    // while 1200 stays 1200.
    fix.accuracy = accuracy > 0 ? accuracy : 0;
    fix.date = info.timestamp().isValid() ? info.timestamp().toUTC() : fallback;
    return fix;
}

void QtPositionSource::setPermission(Permission permission)
{
    // Every valid update calls this, so the signal goes out only on a real change.
    if (m_permission != permission) {
        m_permission = permission;
        emit permissionChanged();
    }
}

void QtPositionSource::requestPermission()
{
    // The agent asks the user when a reading is first wanted; its answer is the first reading or a refusal.
    requestReading();
}

void QtPositionSource::startWatching()
{
    if (!m_source) {
        return;
    }
    m_source->setUpdateInterval(watchIntervalMs);
    m_source->startUpdates();
}

void QtPositionSource::stopWatching()
{
    if (m_source) {
        m_source->stopUpdates();
    }
}

void QtPositionSource::requestReading()
{
    if (!m_source) {
        // Emitted before this call returns, so the caller must be ready for the answer by then.
        emit failed();
        return;
    }
    m_source->requestUpdate(readingTimeoutMs);
}
