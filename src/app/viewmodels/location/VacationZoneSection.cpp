/*
 * Links the schedule's vacation switch and map sheet to the settings draft and the location watch.
 * Writes copy the draft, change its zone and put it back, then start or stop the watch. Reads
 * compute their result afresh from the draft and the watcher, and the constructor funnels the
 * signals of the draft, the sheets and the watcher into one changed().
 */
#include "app/viewmodels/location/VacationZoneSection.h"

#include <QCoreApplication>

#include "app/viewmodels/location/LocationWatcher.h"
#include "app/viewmodels/window/MainModel.h"
#include "platform/Clock.h"

VacationZoneSection::VacationZoneSection(MainModel& model,
                                         Clock& clock,
                                         LocationWatcher* location,
                                         QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_clock(clock)
    , m_location(location)
{
    connect(&m_model.settingsDraft(), &SettingsDraft::draftChanged, this, &VacationZoneSection::changed);
    connect(&m_model.sheets(), &WindowSheets::zoneSheetChanged, this, &VacationZoneSection::changed);
    // Without a watcher, changed() follows the draft and the sheet alone.
    if (m_location) {
        connect(m_location, &LocationWatcher::fixChanged, this, &VacationZoneSection::changed);
        connect(m_location, &LocationWatcher::statusChanged, this, &VacationZoneSection::changed);
    }
}

const VacationZone& VacationZoneSection::zone() const
{
    return m_model.settingsDraft().draft().vacationZone;
}

void VacationZoneSection::setEnabled(bool on)
{
    // A zone without a place cannot be switched on, so the map opens and the draft is left
    // untouched.
    if (on && !zone().isSet()) {
        openMap();
        return;
    }
    Config draft = m_model.settingsDraft().draft();
    draft.vacationZone.enabled = on;
    // Switching off keeps the earlier date; switching on restarts it from now.
    if (on) {
        draft.vacationZone.changedAt = m_clock.now();
    }
    m_model.settingsDraft().setDraft(std::move(draft));
    if (!m_location) {
        return;
    }
    if (on) {
        m_location->start();
    } else {
        m_location->stop();
    }
}

// A zone labelled "Paris" with a radius of 50.8 km reads "Paris · 50 km".
std::optional<QString> VacationZoneSection::summary() const
{
    if (!zone().isSet()) {
        return std::nullopt;
    }
    // The radius as a whole number, its fraction dropped.
    return QCoreApplication::translate("VacationZoneSection", "%1 · %2 km")
        .arg(zone().label)
        .arg(static_cast<qint64>(zone().radiusKm));
}

std::optional<ZoneStatus::Line> VacationZoneSection::status() const
{
    // Without a watcher, the line is worked out from no fix and a permission not refused.
    return ZoneStatus::line(zone(),
                            m_location ? m_location->fix() : std::nullopt,
                            m_location && m_location->denied(),
                            m_clock.now());
}

QString VacationZoneSection::mapButtonTitle() const
{
    return zone().isSet()
               ? QCoreApplication::translate("VacationZoneSection", "Modifier sur la carte…")
               : QCoreApplication::translate("VacationZoneSection", "Choisir ma zone sur la carte…");
}

void VacationZoneSection::openMap()
{
    m_model.openZoneMap();
}

void VacationZoneSection::saveMap()
{
    // The editor is read before the sheet is closed below. With no editor there is nothing to
    // save, and the sheet just closes.
    if (const ZoneEditor* editor = m_model.sheets().zoneEditor()) {
        Config draft = m_model.settingsDraft().draft();
        // The draft's current zone is passed in so that saved() can compare it with the edits and
        // decide whether its change date moves.
        draft.vacationZone = editor->saved(draft.vacationZone, m_clock.now());
        m_model.settingsDraft().setDraft(std::move(draft));
        if (m_location) {
            m_location->start();
        }
    }
    m_model.sheets().setZoneSheet(false);
}

void VacationZoneSection::cancelMap()
{
    m_model.sheets().setZoneSheet(false);
}
