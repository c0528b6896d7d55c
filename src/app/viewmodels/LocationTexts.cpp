/*
 * Gives the messages for a refused location access and for a missing position; both name the
 * settings path that grants access and pass through SystemWording::text.
 */
#include "app/viewmodels/LocationTexts.h"

#include "app/viewmodels/SystemWording.h"

namespace LocationTexts {

QString refused()
{
    return SystemWording::text(
        "Localisation refusée : autorise Zelmar dans Réglages Système › Confidentialité et "
        "sécurité › Service de localisation.");
}

QString unavailable()
{
    return SystemWording::text(
        "Position indisponible. Autorise Zelmar dans Réglages Système › Confidentialité et "
        "sécurité › Service de localisation.");
}

}  // namespace LocationTexts
