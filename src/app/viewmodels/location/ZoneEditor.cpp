/*
 * Holds the edits of the zone map sheet until saved() merges them into a zone. A map click, a
 * location fix and a chosen suggestion each move the centre, then set the name directly or through
 * the geocoder. The private setters emit their signal only when ModelField::assign reports a
 * change. The camera is kept apart from the centre, so the user can move the map without moving
 * the zone.
 */
#include "app/viewmodels/location/ZoneEditor.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/viewmodels/location/LocationTexts.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "app/viewmodels/location/PlaceSearch.h"
#include "app/viewmodels/shared/ModelField.h"
#include "platform/Geocoder.h"

// The camera is computed from the centre and radius, which must therefore stay declared before it:
// members are initialised in declaration order. A radius of 50 km gives a view 130,000 metres
// wide.
ZoneEditor::ZoneEditor(const VacationZone& zone, Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_center(zone.isSet() ? Coordinate{zone.latitude, zone.longitude} : defaultCenter)
    , m_label(zone.isSet() ? zone.label : QStringLiteral("Paris"))
    , m_radiusKm(zone.radiusKm)
    , m_camera{m_center, m_radiusKm * cameraMetresPerKm}
    , m_search(new PlaceSearch(services.geocoder, services.clock, this))
{}

ZoneEditor::~ZoneEditor() = default;

void ZoneEditor::setRadiusKm(double km)
{
    // Clamped first, so a value beyond the limit changes nothing when the radius is already at
    // that limit.
    const double radius = std::clamp(km, VacationZone::radiusRange.lower, VacationZone::radiusRange.upper);
    if (ModelField::assign(m_radiusKm, double(radius))) {
        emit radiusKmChanged();
        // Comes after the assignment, because showAround() sizes the view from the stored radius.
        showAround(m_center);
    }
}

void ZoneEditor::setCamera(MapRegion camera)
{
    if (ModelField::assign(m_camera, std::move(camera))) {
        emit cameraChanged();
    }
}

void ZoneEditor::setCenter(Coordinate center)
{
    if (ModelField::assign(m_center, std::move(center))) {
        emit centerChanged();
    }
}

void ZoneEditor::setLabel(QString label)
{
    if (ModelField::assign(m_label, std::move(label))) {
        emit labelChanged();
    }
}

void ZoneEditor::setLocating(bool locating)
{
    if (ModelField::assign(m_locating, bool(locating))) {
        emit locatingChanged();
    }
}

void ZoneEditor::setMessage(std::optional<QString> message)
{
    if (ModelField::assign(m_message, std::move(message))) {
        emit messageChanged();
    }
}

void ZoneEditor::showAround(Coordinate center)
{
    setCamera(MapRegion{center, m_radiusKm * cameraMetresPerKm});
}

void ZoneEditor::nameAfter(Coordinate point, const QString& fallback)
{
    if (!m_services.geocoder) {
        setLabel(fallback);
        return;
    }
    // Nothing cancels a look-up: the last one to answer names the centre.
    m_services.geocoder->placeName(point, this, [this, fallback](const std::optional<QString>& name) {
        setLabel(name.value_or(fallback));
    });
}

void ZoneEditor::moveTo(Coordinate point)
{
    if (!point.isValid()) {
        return;
    }
    // The centre does not wait for the name: until the look-up answers, the previous label stays.
    setCenter(point);
    nameAfter(point, QCoreApplication::translate("ZoneEditor", "Point choisi"));
}

void ZoneEditor::useMyLocation()
{
    setLocating(true);
    setMessage(std::nullopt);
    // Serves both paths below, so the locating state ends the same way with a fix, without one, or
    // without a watcher.
    const auto answered = [this](const std::optional<LocationFix>& fix) {
        setLocating(false);
        if (!fix) {
            setMessage(LocationTexts::unavailable());
            return;
        }
        const Coordinate point{fix->latitude, fix->longitude};
        setCenter(point);
        showAround(point);
        nameAfter(point, QCoreApplication::translate("ZoneEditor", "Ma position"));
    };
    if (!m_services.location) {
        answered(std::nullopt);
        return;
    }
    // Passing this editor as the context drops the answer if the sheet's editor is destroyed
    // first.
    m_services.location->requestOnce(this, answered);
}

void ZoneEditor::pick(const Geocoding::Place& place)
{
    if (!place.coordinate.isValid()) {
        setMessage(QCoreApplication::translate("ZoneEditor", "Lieu introuvable, essaie une autre écriture."));
        return;
    }
    setCenter(place.coordinate);
    setLabel(place.title);
    setMessage(std::nullopt);
    showAround(place.coordinate);
    // Clears the query too, which also stops a search waiting on the typing timer.
    m_search->clear();
}

VacationZone ZoneEditor::saved(VacationZone zone, const QDateTime& now) const
{
    // Must run before the fields are overwritten below, since it compares the old zone with the
    // edits. Renaming an enabled zone keeps its date; changing its radius from 50 to 60 km sets it
    // to `now`.
    if (zone.latitude != m_center.latitude || zone.longitude != m_center.longitude
        || zone.radiusKm != m_radiusKm || !zone.enabled) {
        zone.changedAt = now;
    }
    zone.enabled = true;
    zone.latitude = m_center.latitude;
    zone.longitude = m_center.longitude;
    zone.radiusKm = m_radiusKm;
    zone.label = m_label;
    return zone;
}
