/*
 * Swaps a sentence written for a Mac for its counterpart on this system. One constant table feeds
 * both functions: text() scans it for the exact original and returns the right-hand side
 * translated at the time of the call, while replacements() lists the right-hand sides as they
 * stand in the source. QT_TRANSLATE_NOOP leaves a literal unchanged and marks it for Qt's
 * translation tools, so the translation itself happens in text().
 */
#include "app/viewmodels/SystemWording.h"

#include <cstring>

#include <QCoreApplication>
#include <QStringList>

namespace SystemWording {

namespace {

// One row of the table; both pointers refer to string literals, which live as long as the program.
struct Replacement
{
    // The lookup key, matched byte for byte: the rows mix straight and curly apostrophes, so a
    // caller must use the same one as the row.
    const char* mac;
    // The source text of the replacement. A placeholder such as %1 stays in it for the caller to
    // fill.
    const char* here;
};

// Left: the wording for a Mac. Right: this system's.
constexpr Replacement table[] = {
    {"Au réveil du Mac", QT_TRANSLATE_NOOP("SystemWording", "Au réveil de l’ordinateur")},
     {"Le zelmar s'affiche au premier réveil ou déverrouillage du Mac après cette heure.",
      QT_TRANSLATE_NOOP("SystemWording",
                       "Le zelmar s'affiche au premier réveil ou déverrouillage de l'ordinateur après cette heure.")},
      {"Si le Mac reste allumé toute la nuit, le zelmar s'affiche dès qu'il est inactif depuis ce délai.",
       QT_TRANSLATE_NOOP(
         "SystemWording",
         "Si l'ordinateur reste allumé toute la nuit, le zelmar s'affiche dès qu'il est inactif depuis ce délai.")},
       {"Hors de la zone, pas de verrou le matin. Sans position fiable (localisation coupée, Mac hors ligne), le "
        "zelmar s'applique. En engagement, une nouvelle zone compte après 48 heures.",
        QT_TRANSLATE_NOOP("SystemWording",
                       "Hors de la zone, pas de verrou le matin. Sans position fiable (localisation coupée, "
                       "ordinateur hors ligne), le zelmar s'applique. En engagement, une nouvelle zone compte "
                       "après 48 heures.")},
        {"Ton Mac", QT_TRANSLATE_NOOP("SystemWording", "Ton ordinateur")},
         {"Ton Mac est à %1 km : mode vacances.",
          QT_TRANSLATE_NOOP("SystemWording", "Ton ordinateur est à %1 km : mode vacances.")},
          {"Ton Mac est à %1 km : le zelmar s'applique.",
           QT_TRANSLATE_NOOP("SystemWording", "Ton ordinateur est à %1 km : le zelmar s'applique.")},
           {"Localisation refusée : autorise Zelmar dans Réglages Système › Confidentialité et sécurité › Service de "
            "localisation.",
            QT_TRANSLATE_NOOP("SystemWording",
                       "Localisation refusée : autorise Zelmar dans les paramètres du bureau › Confidentialité "
                       "› Services de localisation.")},
            {"Position indisponible. Autorise Zelmar dans Réglages Système › Confidentialité et sécurité › Service de "
             "localisation.",
             QT_TRANSLATE_NOOP("SystemWording",
                       "Position indisponible. Autorise Zelmar dans les paramètres du bureau › Confidentialité › "
                       "Services de localisation.")},
             {"Un passage retire l’écran Zelmar sans terminer ta routine. Le verrou de session macOS reste distinct.",
              QT_TRANSLATE_NOOP("SystemWording",
                       "Un passage retire l’écran Zelmar sans terminer ta routine. Le verrou de session de "
                       "l’ordinateur reste distinct.")},
              {"Option facultative, vérifiée par macOS. Elle ne remplace pas le verrou de session.",
               QT_TRANSLATE_NOOP("SystemWording",
                       "Option facultative, vérifiée par le système. Elle ne remplace pas le verrou de session.")},
               {"Demander le mot de passe du Mac en premier",
                QT_TRANSLATE_NOOP("SystemWording", "Demander le mot de passe de l’ordinateur en premier")},
                {"macOS vérifie ton mot de passe ou Touch ID avant les étapes. Zelmar ne conserve pas ce mot de passe. Cette "
                 "option ne remplace pas la sécurité de ta session Mac.",
                 QT_TRANSLATE_NOOP("SystemWording",
                       "Le système vérifie ton mot de passe ou ton empreinte avant les étapes. Zelmar ne "
                       "conserve pas ce mot de passe. Cette option ne remplace pas la sécurité de ta session.")},
};

}  // namespace

// Compares whole strings, so "Ton Mac" does not match the longer row "Ton Mac est à %1 km : mode
// vacances.". `macText` must not be null, since strcmp reads it.
QString text(const char* macText)
{
    for (const Replacement& entry : table) {
        if (std::strcmp(entry.mac, macText) == 0) {
            // The context must be the one given to QT_TRANSLATE_NOOP in the table, or the
            // translation is not found.
            return QCoreApplication::translate("SystemWording", entry.here);
        }
    }
    // A text without a row stops a build with assertions on; elsewhere the original wording is
    // returned untranslated.
    Q_ASSERT_X(false, "SystemWording::text", macText);
    return QString::fromUtf8(macText);
}

QStringList replacements()
{
    QStringList texts;
    for (const Replacement& entry : table) {
        // Not passed through translate(), so the result does not depend on the language in use.
        texts.append(QString::fromUtf8(entry.here));
    }
    return texts;
}

}  // namespace SystemWording
