#pragma once

#include <QObject>

#include "core/model/VacationZone.h"

/// The state of the vacation-zone map sheet: the zone being edited, a copy of the draft's.
class ZoneEditor final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VacationZone zone READ zone WRITE setZone NOTIFY zoneChanged)

public:
    explicit ZoneEditor(VacationZone zone, QObject* parent = nullptr)
        : QObject(parent)
        , m_zone(std::move(zone))
    {}

    const VacationZone& zone() const { return m_zone; }

    void setZone(VacationZone zone)
    {
        if (m_zone == zone) {
            return;
        }
        m_zone = std::move(zone);
        emit zoneChanged();
    }

signals:
    void zoneChanged();

private:
    VacationZone m_zone;
};
