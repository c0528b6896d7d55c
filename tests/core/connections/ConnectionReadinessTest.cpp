/*
 * Pins how a connection's state is judged and put into words. Three flags and a list of past
 * records go through assess to give one state, which then has an id, a label and guidance;
 * separately, a connection kind and a failure code go through remedy to give advice. Both
 * functions are checked as ordered rules, so many rows satisfy several rules at once and the
 * expected value shows which one wins. The French texts are compared in full, so a change of
 * wording has to be made here too.
 */
#include "core/connections/ConnectionReadiness.h"

#include <gtest/gtest.h>

namespace {

// The operation and the code are the same for both outcomes, even a failure carries "ok", so
// assess can tell the two records apart by their outcome field alone.
ConnectionRecord outcome(ConnectionRecord::Outcome result)
{
    ConnectionRecord record;
    record.operation = QStringLiteral("send");
    record.outcome = result;
    record.code = QStringLiteral("ok");
    return record;
}

const ConnectionRecord kSuccess = outcome(ConnectionRecord::Outcome::success);
const ConnectionRecord kFailure = outcome(ConnectionRecord::Outcome::failure);

TEST(ConnectionReadiness, FirstRuleThatAppliesDecides)
{
    using R = ConnectionReadiness;

    struct Case
    {
        bool enabled;
        bool configured;
        bool blocked;
        std::vector<ConnectionRecord> records;
        R expected;
    };

    // Rows go in rule order. Disabled wins over a block and over a failure. A block comes next,
    // before missing configuration: the third row is unconfigured and still gives attention.
    // Missing configuration then wins over a recorded failure. The records count only after that:
    // an empty list gives needsCheck, and one failure outweighs the successes around it. In the
    // seventh row the failure sits in the middle, so reading just the first or the last record
    // would wrongly give observed.
    const Case cases[] = {
        {false, false, true, {kFailure}, R::disabled},
        {false, true, false, {kSuccess}, R::disabled},
        {true, false, true, {}, R::attention},
        {true, true, true, {kSuccess}, R::attention},
        {true, false, false, {kFailure}, R::incomplete},
        {true, true, false, {}, R::needsCheck},
        {true, true, false, {kSuccess, kFailure, kSuccess}, R::attention},
        {true, true, false, {kSuccess, kSuccess}, R::observed},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The rows have no name, so a failed check is traced by its index, counted from 0.
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_EQ(ConnectionReadinesses::assess(c.enabled, c.configured, c.blocked, c.records), c.expected);
    }
}

TEST(ConnectionReadiness, StatesHaveTheirTextValuesLabelsAndGuidance)
{
    struct Case
    {
        ConnectionReadiness readiness;
        const char* id;
        const char* label;
    };

    const Case cases[] = {
        {ConnectionReadiness::disabled, "disabled", "Désactivée"},
        {ConnectionReadiness::incomplete, "incomplete", "À compléter"},
        {ConnectionReadiness::needsCheck, "needsCheck", "Prête à tester"},
        {ConnectionReadiness::attention, "attention", "Action nécessaire"},
        {ConnectionReadiness::observed, "observed", "Un contrôle a réussi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ConnectionReadinesses::id(c.readiness), QString::fromLatin1(c.id));
        EXPECT_EQ(ConnectionReadinesses::fromId(QString::fromLatin1(c.id)), c.readiness);
        // Labels hold accented letters and must be read as UTF-8, whereas the ids are plain ASCII,
        // for which Latin-1 gives the same text.
        EXPECT_EQ(ConnectionReadinesses::label(c.readiness), QString::fromUtf8(c.label));
        EXPECT_FALSE(ConnectionReadinesses::guidance(c.readiness).isEmpty());
    }
    // Ids match by exact case, and an unknown one gives no state instead of falling back to a
    // default.
    EXPECT_EQ(ConnectionReadinesses::fromId(u"Observed"), std::nullopt);
    // The loop asks only that guidance is not empty; this state's sentence is also fixed word for
    // word.
    EXPECT_EQ(
        ConnectionReadinesses::guidance(ConnectionReadiness::needsCheck),
        QStringLiteral("Les réglages sont présents. Lance le contrôle proposé ; aucun résultat n’est encore "
                       "confirmé."));
}

TEST(ConnectionReadiness, RemedyTakesTheFirstMatchingRow)
{
    const QString wait = QStringLiteral(
        "Attends un peu avant de réessayer. Les demandes restent en attente ; vérifie les reçus avant un renvoi.");
    const QString unavailable = QStringLiteral(
        "Le service est momentanément indisponible. Réessaie plus tard ; les demandes sont conservées.");
    const QString network = QStringLiteral("Vérifie Internet, puis relance le contrôle de cette opération.");
    const QString cloudSpace =
        QStringLiteral("Vérifie l’espace libre et la synchronisation de ton dossier, puis vérifie la "
                       "dernière copie avant d’en créer une autre.");
    const QString folderSpace = QStringLiteral(
        "Vérifie l’espace libre et l’accès au dossier choisi, puis réessaie l’enregistrement.");
    const QString webhook =
        QStringLiteral("Vérifie l’adresse et l’authentification dans ton automatisation. Le test "
                       "transmet uniquement un exemple fictif.");
    const QString lifeos =
        QStringLiteral("Relis la clé et ses droits dans LifeOS. Avant un renvoi, compare les reçus "
                       "avec le jour concerné et coche seulement les demandes à traiter.");
    // The Notes and partner connections drive programs this system does not have: whatever failed, the
    // advice says so.
    const QString apps = QStringLiteral(
        "Pas disponible sur ce système : le programme que pilote cette connexion n'existe pas ici. "
        "Ton réglage reste dans le fichier de réglages.");

    struct Case
    {
        ConnectionKind kind;
        const char* code;
        QString expected;
    };

    // The kind can outrank the code: rate-limit gives the waiting advice for lifeos but the
    // webhook text for webhook, and notes and partner keep their one text through storage,
    // permission, service-unavailable and network. Where the code does decide, the kind may still
    // split it, as storage does between icloud and obsidian. A code without a row of its own, such
    // as "refused" for lifeos or the empty code for obsidian, falls through to that kind's general
    // advice.
    const Case cases[] = {
        {ConnectionKind::lifeos, "rate-limit", wait},
        {ConnectionKind::lifeos, "service-unavailable", unavailable},
        {ConnectionKind::lifeos, "network", network},
        {ConnectionKind::lifeos, "refused", lifeos},
        {ConnectionKind::webhook, "rate-limit", webhook},
        {ConnectionKind::webhook, "Network", webhook},
        {ConnectionKind::claude, "network", network},
        {ConnectionKind::icloud, "storage", cloudSpace},
        {ConnectionKind::notes, "storage", apps},
        {ConnectionKind::obsidian, "storage", folderSpace},
        {ConnectionKind::icloud,
         "partial",
         QStringLiteral(
             "Vérifie la synchronisation de ton dossier et la dernière copie sur cet ordinateur.")},
        {ConnectionKind::obsidian,
         "",
         QStringLiteral(
             "Choisis à nouveau le dossier des notes du jour, active la connexion, puis teste l’accès "
             "au dossier.")},
        {ConnectionKind::claude,
         "missing-model",
         QStringLiteral(
             "Vérifie ta clé Anthropic et les modèles accessibles ; choisis un modèle avant de préparer "
             "le bilan.")},
        {ConnectionKind::notes, "permission", apps},
        {ConnectionKind::partner, "service-unavailable", apps},
        {ConnectionKind::partner, "network", apps},
    };
    for (const Case& c : cases) {
        // Codes repeat across kinds, so it takes both to identify a row.
        SCOPED_TRACE(ConnectionKinds::id(c.kind).toStdString() + " " + c.code);
        EXPECT_EQ(ConnectionReadinesses::remedy(c.kind, QString::fromLatin1(c.code)), c.expected);
    }
}

}  // namespace
