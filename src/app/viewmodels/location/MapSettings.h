#pragma once

#include <QString>
#include <QUrl>

class Preferences;

/// Where the map's tiles and the place search come from: user defaults, with the public services of
/// OpenStreetMap when nothing is set.
namespace MapSettings {

/// The user-default keys.
inline constexpr char tileAddressKey[] = "mapTileAddress";
inline constexpr char attributionKey[] = "mapAttribution";
inline constexpr char geocoderAddressKey[] = "geocoderAddress";

inline constexpr char defaultTileAddress[] = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr char defaultGeocoderAddress[] = "https://nominatim.openstreetmap.org";

/// The tile address with "{z}", "{x}" and "{y}" standing for the zoom and the tile's column and row.
QString tileAddress(const Preferences& preferences);

/// The credit the tiles' owner asks to be shown on the map.
QString attribution(const Preferences& preferences);

QUrl geocoderAddress(const Preferences& preferences);

/// How the program names itself to the map and search services: "Zelmar/" and its version.
QString userAgent(const QString& version);

}  // namespace MapSettings
