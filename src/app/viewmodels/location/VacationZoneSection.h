#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "app/viewmodels/location/ZoneStatus.h"
#include "core/model/VacationZone.h"

class Clock;
class LocationWatcher;
class MainModel;

/// The automatic vacation mode of the schedule: the switch, the zone's summary and status line, and the
/// actions of the zone map sheet that write the draft's zone. Both layouts show it.
class VacationZoneSection final : public QObject
{
    Q_OBJECT

public:
    /// `location` may be null: the status then waits for a position that never comes.
    VacationZoneSection(MainModel& model, Clock& clock, LocationWatcher* location, QObject* parent = nullptr);

    /// The draft's zone.
    const VacationZone& zone() const;

    /// The switch. Turning it on for a zone never set opens the map sheet and leaves it off (saving the
    /// zone turns it on); otherwise the draft's zone follows, dated now when switched on, and the watch
    /// starts, or stops when switched off.
    void setEnabled(bool on);

    /// "Label · N km" for a zone that is set; nothing otherwise.
    std::optional<QString> summary() const;

    /// The status line of an enabled zone.
    std::optional<ZoneStatus::Line> status() const;

    /// The map button's title: to change the zone when one is set, to choose it otherwise.
    QString mapButtonTitle() const;

    /// Opens the map sheet on a fresh editor of the draft's zone.
    void openMap();

    /// "Enregistrer la zone": the editor's zone goes into the draft, switched on, the watch starts and the
    /// sheet closes. Never refused.
    void saveMap();

    /// "Annuler": the sheet closes; nothing edited in it is kept.
    void cancelMap();

signals:
    /// The zone, the status or the sheet changed: the views read everything again.
    void changed();

private:
    MainModel& m_model;
    Clock& m_clock;
    LocationWatcher* m_location;
};
