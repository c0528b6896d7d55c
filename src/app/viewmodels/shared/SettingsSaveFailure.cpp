/*
 * Holds the failed-save message in one function, with a small helper class giving it the
 * translation context that a free function lacks.
 */
#include "app/viewmodels/shared/SettingsSaveFailure.h"

#include <QCoreApplication>

namespace {

class SettingsSaveFailureTexts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsSaveFailure)
};

}  // namespace

namespace SettingsSaveFailure {

QString text()
{
    return SettingsSaveFailureTexts::tr(
        "Réglages non enregistrés : vérifie l’accès au trousseau et au dossier de Zelmar.");
}

}  // namespace SettingsSaveFailure
