/*
 * Judges how far a connection is from working and supplies the French texts that go with the
 * verdict. assess reduces three flags and the recorded attempts to one readiness, which label and
 * guidance turn into a short name and a next step. remedy starts from a kind and a result code
 * instead, and goes from the narrowest match to the kind's general advice. Nothing here keeps
 * state or searches the log, so the caller picks the records to judge.
 */
#include "core/connections/ConnectionReadiness.h"

#include <algorithm>

#include <QCoreApplication>

namespace {

// Gives the free functions below a tr() whose translation context is "ConnectionReadiness".
// Translations are looked up under that name, so changing it alone would leave the French source
// texts showing.
class ConnectionReadinessTexts
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionReadiness)
};

}  // namespace

namespace ConnectionReadinesses {

QString id(ConnectionReadiness readiness)
{
    return Json::enumText(readiness);
}

std::optional<ConnectionReadiness> fromId(QStringView id)
{
    return Json::enumFromText<ConnectionReadiness>(id);
}

QString label(ConnectionReadiness readiness)
{
    switch (readiness) {
    case ConnectionReadiness::disabled:
        return ConnectionReadinessTexts::tr("Désactivée");
    case ConnectionReadiness::incomplete:
        return ConnectionReadinessTexts::tr("À compléter");
    case ConnectionReadiness::needsCheck:
        return ConnectionReadinessTexts::tr("Prête à tester");
    case ConnectionReadiness::attention:
        return ConnectionReadinessTexts::tr("Action nécessaire");
    case ConnectionReadiness::observed:
        return ConnectionReadinessTexts::tr("Un contrôle a réussi");
    }
    return {};
}

QString guidance(ConnectionReadiness readiness)
{
    switch (readiness) {
    case ConnectionReadiness::disabled:
        return ConnectionReadinessTexts::tr(
            "Cette connexion reste facultative. Active-la dans ses réglages si tu en as besoin.");
    case ConnectionReadiness::incomplete:
        return ConnectionReadinessTexts::tr(
            "Complète les réglages, puis lance le contrôle proposé ci-dessous.");
    case ConnectionReadiness::needsCheck:
        return ConnectionReadinessTexts::tr(
            "Les réglages sont présents. Lance le contrôle proposé ; aucun résultat n’est encore confirmé.");
    case ConnectionReadiness::attention:
        return ConnectionReadinessTexts::tr(
            "Relis l’opération en échec et son action corrective ci-dessous avant de réessayer.");
    case ConnectionReadiness::observed:
        return ConnectionReadinessTexts::tr(
            "Relis les étapes ci-dessous : un contrôle réussi ne prouve pas toujours la réception finale.");
    }
    return {};
}

// The first test that applies decides: a connection that is enabled, blocked and not configured
// gives attention, not incomplete. The kind is not a parameter, so whether this system can run the
// connection has to be asked of availableHere.
ConnectionReadiness
assess(bool enabled, bool configured, bool blocked, const std::vector<ConnectionRecord>& records)
{
    if (!enabled) {
        return ConnectionReadiness::disabled;
    }
    if (blocked) {
        return ConnectionReadiness::attention;
    }
    if (!configured) {
        return ConnectionReadiness::incomplete;
    }
    // Must come before the search below: any_of is false for an empty list, which would give
    // observed without a single attempt.
    if (records.empty()) {
        return ConnectionReadiness::needsCheck;
    }
    // One failure outweighs any number of successes: success, success, failure gives attention. An
    // old failure passed along with a newer success of the same operation would count too, so the
    // list should hold only the newest record of each.
    const bool anyFailed = std::any_of(records.begin(), records.end(), [](const ConnectionRecord& record) {
        return record.outcome == ConnectionRecord::Outcome::failure;
    });
    return anyFailed ? ConnectionReadiness::attention : ConnectionReadiness::observed;
}

// The answer is fixed per kind; the system is not probed.
bool availableHere(ConnectionKind kind)
{
    return kind != ConnectionKind::notes && kind != ConnectionKind::partner;
}

QString unavailableText()
{
    return ConnectionReadinessTexts::tr(
        "Pas disponible sur ce système : le programme que pilote cette connexion n'existe pas ici. "
        "Ton réglage reste dans le fichier de réglages.");
}

QString remedy(ConnectionKind kind, QStringView code)
{
    // Comes first so that no code, not even network or storage, draws advice that cannot be
    // followed here.
    if (!availableHere(kind)) {
        return unavailableText();
    }
    // This code and the next have their own advice only for LifeOS; a webhook that ends with
    // rate-limit gets the webhook advice of the switch below.
    if (kind == ConnectionKind::lifeos && code == u"rate-limit") {
        return ConnectionReadinessTexts::tr(
            "Attends un peu avant de réessayer. Les demandes restent en attente ; vérifie les reçus avant un "
            "renvoi.");
    }
    if (kind == ConnectionKind::lifeos && code == u"service-unavailable") {
        return ConnectionReadinessTexts::tr(
            "Le service est momentanément indisponible. Réessaie plus tard ; les demandes sont conservées.");
    }
    if (code == u"network") {
        return ConnectionReadinessTexts::tr("Vérifie Internet, puis relance le contrôle de cette opération.");
    }
    if (code == u"storage") {
        return kind == ConnectionKind::icloud
                   ? ConnectionReadinessTexts::tr(
                       "Vérifie l’espace libre et la synchronisation de ton dossier, puis vérifie la dernière copie "
                       "avant d’en créer une autre.")
                   : ConnectionReadinessTexts::tr(
                       "Vérifie l’espace libre et l’accès au dossier choisi, puis réessaie l’enregistrement.");
    }
    // From here on the code no longer matters: permission, refused or an unknown code all get the
    // kind's general advice.
    switch (kind) {
    case ConnectionKind::icloud:
        return ConnectionReadinessTexts::tr(
            "Vérifie la synchronisation de ton dossier et la dernière copie sur cet ordinateur.");
    case ConnectionKind::obsidian:
        return ConnectionReadinessTexts::tr(
            "Choisis à nouveau le dossier des notes du jour, active la connexion, puis teste l’accès au "
            "dossier.");
    case ConnectionKind::webhook:
        return ConnectionReadinessTexts::tr(
            "Vérifie l’adresse et l’authentification dans ton automatisation. Le test transmet uniquement "
            "un exemple fictif.");
    case ConnectionKind::lifeos:
        return ConnectionReadinessTexts::tr(
            "Relis la clé et ses droits dans LifeOS. Avant un renvoi, compare les reçus avec le jour "
            "concerné et coche seulement les demandes à traiter.");
    case ConnectionKind::claude:
        return ConnectionReadinessTexts::tr(
            "Vérifie ta clé Anthropic et les modèles accessibles ; choisis un modèle avant de préparer le "
            "bilan.");
    case ConnectionKind::notes:
    case ConnectionKind::partner:
        return unavailableText();
    }
    return {};
}

}  // namespace ConnectionReadinesses
