#pragma once

#include <QString>
#include <QStringList>

/// The program's texts as they read on Linux. They were first written for a Mac; every user text (lock,
/// shell, notifications, core messages) that named the Mac, macOS or an Apple-only feature was rewritten at
/// its source with the replacements below, and a test of the sources fails on any user text that names one
/// again outside the exceptions.
namespace LinuxWording {

struct Replacement
{
    const char* mac;
    const char* here;
};

/// What the texts said, and what they say instead.
inline constexpr Replacement replacements[] = {
    {"ton Mac", "ton ordinateur"},
    {"ce Mac", "cet ordinateur"},
    {"le Mac", "l'ordinateur"},
    {"Le Mac", "L'ordinateur"},
    {"du Mac", "de l'ordinateur"},
    {"Mac bloqué", "Ordinateur bloqué"},
    {"Éteindre le Mac", "Éteindre l'ordinateur"},
    {"Touch ID", "l'empreinte (le lecteur d'empreinte)"},
    {"Utiliser Touch ID", "Utiliser l'empreinte"},
    {"Lecture interrompue par macOS", "Lecture de l'empreinte interrompue"},
    {"macOS demande ton mot de passe avant de réaccepter Touch ID", "Trop d'essais d'empreinte"},
    {"macOS n'a pas laissé Zelmar lire ton empreinte", "Le bureau n'a pas laissé Zelmar lire ton empreinte"},
    {"l'écran de connexion de macOS … ton compte Apple ou ta clé de secours",
     "le mot de passe de ton compte sur cet ordinateur, celui de l'écran de connexion; un administrateur ou le "
     "mode de récupération le réinitialise"},
    {"iCloud Drive", "Dossier synchronisé (ton dossier synchronisé)"},
    {"réglages iCloud Drive de macOS", "la synchronisation de ton dossier"},
    {"l'autorisation Automatisation de Zelmar dans macOS", "le programme « osascript » qui pilote l'app"},
    {"Raccourci Apple", "Raccourci"},
    {"Ton Mac", "Ton ordinateur"},
    {"Mac hors ligne", "ordinateur hors ligne"},
    {"Le verrou de session macOS", "Le verrou de session de l'ordinateur"},
    {"vérifiée par macOS", "vérifiée par le système"},
    {"macOS vérifie ton mot de passe ou Touch ID", "Le système vérifie ton mot de passe ou ton empreinte"},
    {"ta session Mac", "ta session"},
    {"Réglages Système › Confidentialité et sécurité › Service de localisation",
     "les paramètres du bureau › Confidentialité › Services de localisation"},
    {"Afficher dans le Finder", "Afficher dans le gestionnaire de fichiers"},
    {"sur ce Mac. Les données de « Temps d'écran » d'Apple ne sont pas accessibles aux apps.",
     "sur cet ordinateur."},
    {"comme l'écran de verrouillage de macOS", "comme l'écran de verrouillage du bureau"},
    {"Réglages Système › Accessibilité › Affichage", "les paramètres du bureau › Accessibilité"},
};

/// The names a text written for a Mac gives away.
inline constexpr const char* macNames[] = {
    "Mac", "macOS", "Touch ID", "Apple", "iCloud", "Réglages Système", "Finder"};

/// Names of outside programs that keep an Apple name wherever they run: the deliveries that hand a ritual
/// to them say whom they hand it to. (Todoist, Obsidian, LifeOS, Things and iMessage keep their names too;
/// none of them holds one of `macNames`.)
inline constexpr const char* exceptions[] = {
    "Apple Notes",
    "Rappels Apple",
};

/// The names of `macNames` that `text` holds outside the exceptions, in order of appearance; empty for a text
/// that is true on Linux.
QStringList macNamesIn(const QString& text);

}  // namespace LinuxWording
