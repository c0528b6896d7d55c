#pragma once

#include <optional>

#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/geo/Coordinate.h"
#include "core/geo/Geocoding.h"
#include "core/geo/MapRegion.h"
#include "core/model/VacationZone.h"

class Clock;
class Geocoder;
class LocationWatcher;
class PlaceSearch;

/// The state of the vacation-zone map sheet, one per opening: the centre, name and radius being edited,
/// the part of the map on show, the place search, and the sheet's own actions. Nothing reaches the settings
/// until the zone is saved.
class ZoneEditor final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Coordinate center READ center NOTIFY centerChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(double radiusKm READ radiusKm WRITE setRadiusKm NOTIFY radiusKmChanged)
    Q_PROPERTY(MapRegion camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(bool locating READ locating NOTIFY locatingChanged)
    Q_PROPERTY(std::optional<QString> message READ message NOTIFY messageChanged)

public:
    /// What the sheet looks things up with; a missing one answers every question with nothing.
    struct Services
    {
        Clock& clock;
        LocationWatcher* location = nullptr;
        Geocoder* geocoder = nullptr;
    };

    /// Where a zone never set starts.
    static constexpr Coordinate defaultCenter{48.8566, 2.3522};
    /// The map shows a square this many metres wide per kilometre of radius.
    static constexpr double cameraMetresPerKm = 2600;
    /// The radius moves in steps of this many kilometres.
    static constexpr double radiusStep = 10;

    /// Starts from `zone`: its centre, name and radius when it is set, else Paris with its radius.
    ZoneEditor(const VacationZone& zone, Services services, QObject* parent = nullptr);
    ~ZoneEditor() override;

    const Coordinate& center() const { return m_center; }

    const QString& label() const { return m_label; }

    double radiusKm() const { return m_radiusKm; }

    /// Kept within the zone's radius range; a new radius brings the map back around the centre.
    void setRadiusKm(double km);

    const MapRegion& camera() const { return m_camera; }

    /// The user moved or zoomed the map.
    void setCamera(MapRegion camera);

    bool locating() const { return m_locating; }

    /// The sheet's last warning.
    const std::optional<QString>& message() const { return m_message; }

    PlaceSearch& search() { return *m_search; }

    /// A click on the map: the centre moves there at once (the map stays put), and the name follows when the
    /// look-up answers ("Point choisi" without one). An invalid point changes nothing.
    void moveTo(Coordinate point);

    /// "Ma position": the centre and the map go to the next fix, named by the look-up ("Ma position" without
    /// one); without a fix, the sheet says where to allow location.
    void useMyLocation();

    /// A chosen suggestion: the centre, the map and the name go to it and the search empties; a suggestion
    /// without a usable coordinate leaves everything and says so.
    void pick(const Geocoding::Place& place);

    /// `zone` (the draft's) with this editor's centre, radius and name, switched on. Its change date becomes
    /// `now` when the centre or the radius moved or the zone was off, and stays otherwise, even for a new
    /// name.
    VacationZone saved(VacationZone zone, const QDateTime& now) const;

signals:
    void centerChanged();
    void labelChanged();
    void radiusKmChanged();
    void cameraChanged();
    void locatingChanged();
    void messageChanged();

private:
    void setCenter(Coordinate center);
    void setLabel(QString label);
    void setLocating(bool locating);
    void setMessage(std::optional<QString> message);
    void showAround(Coordinate center);
    /// Names the centre after the look-up of `point`, or `fallback`.
    void nameAfter(Coordinate point, const QString& fallback);

    Services m_services;
    Coordinate m_center;
    QString m_label;
    double m_radiusKm = 0;
    MapRegion m_camera;
    bool m_locating = false;
    std::optional<QString> m_message;
    PlaceSearch* m_search = nullptr;
};
