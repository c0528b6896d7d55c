/*
 * Reads the map and search settings from the preferences at each call, replacing a blank value
 * with a built-in default, and builds the user agent.
 */
#include "app/viewmodels/location/MapSettings.h"

#include <QCoreApplication>

#include "platform/Preferences.h"

namespace MapSettings {

namespace {

// A value is trimmed before the test, so one made of spaces counts as unset and gives `fallback`.
QString text(const Preferences& preferences, const char* key, const QString& fallback)
{
    const QString value = preferences.value(QLatin1StringView(key)).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}

}  // namespace

QString tileAddress(const Preferences& preferences)
{
    return text(preferences, tileAddressKey, QLatin1StringView(defaultTileAddress));
}

QString attribution(const Preferences& preferences)
{
    return text(preferences,
                attributionKey,
                QCoreApplication::translate("MapSettings", "© les contributeurs d’OpenStreetMap"));
}

QUrl geocoderAddress(const Preferences& preferences)
{
    return QUrl(text(preferences, geocoderAddressKey, QLatin1StringView(defaultGeocoderAddress)));
}

QString userAgent(const QString& version)
{
    // An empty version gives "Zelmar/0", so the part after the slash is never empty.
    return QStringLiteral("Zelmar/") + (version.isEmpty() ? QStringLiteral("0") : version);
}

}  // namespace MapSettings
