#pragma once

#include <QPointer>

#include "platform/PositionSource.h"

class Clock;
class QGeoPositionInfo;
class QGeoPositionInfoSource;

/// The position from Qt Positioning (GeoClue on a Linux desktop). Qt asks no permission of its own: the
/// desktop's location agent decides when the first reading is asked for, so the permission is unknown until
/// a reading arrives (granted) or access is refused (denied). Without any positioning service the
/// permission is denied from the start.
class QtPositionSource final : public PositionSource
{
    Q_OBJECT

public:
    /// A watch reports at most this often; it stands in for a report on a large move.
    static constexpr int watchIntervalMs = 15 * 60 * 1000;
    /// How long a single reading may take.
    static constexpr int readingTimeoutMs = 60 * 1000;

    /// `desktopID` names the program to the location agent (its desktop entry without ".desktop"); `clock`
    /// dates a reading that comes without a time.
    QtPositionSource(const QString& desktopID, Clock& clock, QObject* parent = nullptr);
    ~QtPositionSource() override;

    Permission permission() const override { return m_permission; }

    void requestPermission() override;
    void startWatching() override;
    void stopWatching() override;
    void requestReading() override;

    /// The reading of a Qt position: accuracy 0 when unknown, the time of `fallback` when it has none.
    static LocationFix fix(const QGeoPositionInfo& info, const QDateTime& fallback);

private:
    void setPermission(Permission permission);

    Clock& m_clock;
    QPointer<QGeoPositionInfoSource> m_source;
    Permission m_permission = Permission::notDetermined;
};
