/*
 * Looks up the shared location sentences in the installed translations at each call, under one
 * context; with no translation loaded, Qt returns the French source text.
 */
#include "app/viewmodels/location/LocationTexts.h"

#include <QCoreApplication>

namespace LocationTexts {

QString refused()
{
    return QCoreApplication::translate(
        "LocationTexts",
        "Localisation refusée : autorise Zelmar dans les paramètres du bureau › "
        "Confidentialité › Services de localisation.");
}

QString unavailable()
{
    return QCoreApplication::translate(
        "LocationTexts",
        "Position indisponible. Autorise Zelmar dans les paramètres du bureau › "
        "Confidentialité › Services de localisation.");
}

}  // namespace LocationTexts
