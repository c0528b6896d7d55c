/*
 * Turns the saved settings and the logged attempts of a connection into what a page can show:
 * readiness, a card message, a list of stages and the tests on offer. Settings are read from the
 * store, not from the draft being edited, and evidence from the store's connection log; nothing is
 * cached, so each call reflects the current state. readiness weighs the latest record of each
 * diagnostic operation and cardMessage falls back on its guidance, while stages groups operations
 * under display titles. runTest takes the names that tests hands out and passes them to the
 * webhook tester or to the context.
 */
#include "app/viewmodels/shared/ConnectionEvidence.h"

#include <set>

#include "app/viewmodels/shared/ConnectionSettings.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/WebhookTester.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

// Both arguments are held by reference, so the context and the tester must outlive this object.
ConnectionEvidence::ConnectionEvidence(PageContext& context, WebhookTester& webhook, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_webhook(webhook)
{}

bool ConnectionEvidence::cloudAvailable() const
{
    return ConnectionSettings::cloudAvailable(m_context);
}

// Checks the saved values only: an Obsidian folder that is set but no longer exists still counts
// as configured. An edit in the settings draft changes nothing here until the store holds it.
bool ConnectionEvidence::configured(ConnectionKind kind) const
{
    const Config& config = m_context.store.config();
    switch (kind) {
    case ConnectionKind::icloud:
        return config.iCloudBackup && cloudAvailable();
    case ConnectionKind::obsidian:
        return config.obsidianEnabled && !config.obsidianFolder.isEmpty();
    case ConnectionKind::webhook:
        // The address comes through a callback of the context; without that callback the webhook
        // counts as unconfigured. No separate switch is read, so clearing the address is what
        // turns this case off.
        return m_context.webhookAddress && m_context.webhookAddress(config).has_value();
    case ConnectionKind::lifeos:
        return config.lifeOSEnabled && !config.lifeOSKey.isEmpty();
    case ConnectionKind::notes:
        return config.notesEnabled;
    case ConnectionKind::partner:
        return config.partnerEnabled && !config.partnerHandle.isEmpty();
    case ConnectionKind::claude:
        // The key alone decides, since this case reads no enabling switch. Removing the key makes
        // the connection unconfigured.
        return !config.anthropicKey.isEmpty();
    }
    // Reached only by a value outside the enumerators. The switch has no default, so switch
    // warnings can point out a kind added later.
    return false;
}

// Collects the facts and leaves the verdict to ConnectionReadinesses::assess. The enabled state,
// the configured state and the blocked state are passed apart, because a connection can be
// switched on and still lack its key or folder.
ConnectionReadiness ConnectionEvidence::readiness(ConnectionKind kind) const
{
    const Store& store = m_context.store;
    // A credential error blocks every kind, even one such as Obsidian whose settings check needs
    // no key. A missing synced folder blocks only the iCloud kind.
    const bool blocked = store.credentialError() || (kind == ConnectionKind::icloud && !cloudAvailable());
    std::vector<ConnectionRecord> records;
    // One lookup per operation keeps the latest record of each, where a single lookup over the
    // whole set would return one record for all. Operations never logged are skipped, so the list
    // may be empty.
    for (const QString& operation : ConnectionKinds::diagnosticOperations(kind)) {
        if (std::optional<ConnectionRecord> record = store.connectionLog().latest(kind, {operation})) {
            records.push_back(std::move(*record));
        }
    }
    return ConnectionReadinesses::assess(
        ConnectionKinds::isEnabled(kind, store.config()), configured(kind), blocked, records);
}

// The first matching case wins, so the order sets the priority: unreadable keychain, missing
// synced folder, program that does not run here, then ordinary guidance. With Notes enabled and a
// credential error, the keychain message appears and the unavailable text does not; with Notes
// disabled, the keychain case is passed over.
ConnectionEvidence::CardMessage ConnectionEvidence::cardMessage(ConnectionKind kind) const
{
    const Store& store = m_context.store;
    if (store.credentialError() && ConnectionKinds::isEnabled(kind, store.config())) {
        return {tr("Le trousseau n’est pas accessible. Les anciennes clés n’ont pas été effacées."), true};
    }
    // Warns only when the backup is switched on. With it off, a missing folder falls through to
    // the guidance below.
    if (kind == ConnectionKind::icloud && store.config().iCloudBackup && !cloudAvailable()) {
        return {tr("Le dossier synchronisé n'est pas disponible sur cet ordinateur."), true};
    }
    if (!availableHere(kind)) {
        return {unavailableText(), true};
    }
    return {ConnectionReadinesses::guidance(readiness(kind)), false};
}

namespace {

// The fixed part of a stage, before any log record is applied. `success` is the word shown when
// the latest record of `operations` is not a failure.
struct EvidenceStageOutline
{
    QString title;
    std::set<QString> operations;
    QString success;
};

// Lists the stages in display order. A free function has no tr of its own, so the strings go
// through ConnectionEvidence::tr and stay in that class's translation context. The operation names
// are matched against the log and must not be translated.
std::vector<EvidenceStageOutline> evidenceStageOutlines(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::icloud:
        // Copying and verifying share one stage, so the more recent of the two decides its status.
        // A failed verification after a successful copy shows "Échec", and the stage's line names
        // the verification.
        return {{ConnectionEvidence::tr("Copie locale"),
                 {u"copy"_s, u"verify"_s},
                 ConnectionEvidence::tr("Vérifiée")},
                {ConnectionEvidence::tr("Conservation des copies"),
                 {u"cleanup"_s},
                 ConnectionEvidence::tr("Vérifiée")}};
    case ConnectionKind::obsidian:
        return {
            {ConnectionEvidence::tr("Accès au dossier"),
             {u"folder-test"_s},
             ConnectionEvidence::tr("Vérifié")},
            {ConnectionEvidence::tr("Écriture locale"), {u"send"_s}, ConnectionEvidence::tr("Confirmée")}};
    case ConnectionKind::webhook:
        return {
            {ConnectionEvidence::tr("Réponse du service"), {u"send"_s}, ConnectionEvidence::tr("Acceptée")}};
    case ConnectionKind::lifeos:
        return {
            {ConnectionEvidence::tr("Accès au service"),
             {u"authentication"_s},
             ConnectionEvidence::tr("Autorisé")},
            {ConnectionEvidence::tr("Lecture du jour"), {u"read"_s}, ConnectionEvidence::tr("Complète")},
            {ConnectionEvidence::tr("Envoi"), {u"send"_s}, ConnectionEvidence::tr("Confirmé par LifeOS")}};
    case ConnectionKind::notes:
    case ConnectionKind::partner:
        return {{ConnectionEvidence::tr("Autorisation du système"),
                 {u"permission"_s},
                 ConnectionEvidence::tr("Autorisée")},
                {ConnectionEvidence::tr("Transmission à l’app"),
                 {u"handoff"_s},
                 ConnectionEvidence::tr("Acceptée par l’app")}};
    case ConnectionKind::claude:
        return {{ConnectionEvidence::tr("Accès au service"),
                 {u"authentication"_s},
                 ConnectionEvidence::tr("Autorisé")},
                {ConnectionEvidence::tr("Bilan"), {u"review"_s}, ConnectionEvidence::tr("Reçu")}};
    }
    return {};
}

}  // namespace

// Joins each outline with its latest record. For iCloud with an empty log the result is one stage,
// "Copie locale" with "Non vérifié"; once a cleanup is logged, a second stage follows it.
std::vector<ConnectionEvidence::Stage> ConnectionEvidence::stages(ConnectionKind kind) const
{
    const ConnectionLog& log = m_context.store.connectionLog();
    const QLocale locale = m_context.locale();
    // Converts to the home zone before formatting, so the times shown do not depend on the zone in
    // which an attempt was recorded.
    const auto moment = [&](const QDateTime& at) {
        return locale.toString(at.toTimeZone(m_context.homeZone), QLocale::ShortFormat);
    };
    std::vector<Stage> stages;
    for (const EvidenceStageOutline& outline : evidenceStageOutlines(kind)) {
        Stage stage;
        stage.title = outline.title;
        stage.record = log.latest(kind, outline.operations);
        // Keeping old copies is shown only once a pruning was ever tried.
        if (outline.operations.contains(u"cleanup"_s) && !stage.record) {
            continue;
        }
        if (!stage.record) {
            stage.status = tr("Non vérifié");
        } else {
            const ConnectionRecord& record = *stage.record;
            stage.failed = record.outcome == ConnectionRecord::Outcome::failure;
            stage.status = stage.failed ? tr("Échec") : outline.success;
            // The label comes from the record's own operation, not from the stage title, because a
            // stage may cover several operations.
            stage.line = operationLabel(record.operation) + u" · "_s + moment(record.attemptedAt);
            if (stage.failed) {
                stage.failure = failureText(record.code);
                stage.remedy = ConnectionReadinesses::remedy(kind, record.code);
                // Without an earlier success, `lastSuccess` stays empty.
                if (record.lastSuccessAt) {
                    stage.lastSuccess = moment(*record.lastSuccessAt);
                }
            }
        }
        stages.push_back(std::move(stage));
    }
    return stages;
}

// States what a successful record still does not prove. Kinds without such a caveat give an empty
// string.
QString ConnectionEvidence::closingCaption(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::icloud:
        return tr("La disponibilité sur un autre appareil n’est pas vérifiée.");
    case ConnectionKind::webhook:
        return tr("Une réponse du service ne confirme pas le traitement chez le destinataire.");
    case ConnectionKind::notes:
    case ConnectionKind::partner:
        return tr(
            "L’autorisation ne prouve aucun envoi. La réception sur un autre appareil ou par une personne "
            "reste à vérifier.");
    default:
        return {};
    }
}

QString ConnectionEvidence::operationLabel(QStringView operation)
{
    if (operation == u"permission") {
        return tr("Autorisation du système");
    }
    if (operation == u"read") {
        return tr("Lecture LifeOS");
    }
    if (operation == u"cleanup") {
        return tr("Conservation des copies");
    }
    if (operation == u"copy") {
        return tr("Sauvegarde locale");
    }
    if (operation == u"verify") {
        return tr("Vérification de copie");
    }
    if (operation == u"authentication") {
        return tr("Vérification de la clé");
    }
    if (operation == u"folder-test") {
        return tr("Test du dossier");
    }
    if (operation == u"review") {
        return tr("Bilan envoyé");
    }
    if (operation == u"handoff") {
        return tr("Transmission à l’app");
    }
    // The fallback covers "send" and also any operation name not listed above, so a new operation
    // reads as a sending until it gets its own label.
    return tr("Envoi");
}

// Maps a record's failure code to a sentence for the user. Matching is exact and case-sensitive,
// and an unlisted code gets the general sentence at the end, so the text is never empty.
QString ConnectionEvidence::failureText(QStringView code)
{
    if (code == u"app-closed") {
        return tr(
            "Ouvre Notes ou Messages sur cet ordinateur, puis réessaie le contrôle. Aucun contenu n’a été "
            "envoyé.");
    }
    if (code == u"consent-required") {
        return tr(
            "Le système attend ton accord. Réessaie le contrôle et traite la fenêtre directement sur cet "
            "ordinateur.");
    }
    if (code == u"automation-unavailable") {
        return tr(
            "Le contrôle n’a pas pu aboutir. Vérifie que l’app est installée et ouverte, puis réessaie.");
    }
    if (code == u"partial") {
        return tr("Aperçu partiel : la limite de lecture a été atteinte. Ouvre LifeOS pour consulter le jour "
                  "complet.");
    }
    if (code == u"unconfigured") {
        return tr("Cette connexion n’est pas configurée.");
    }
    if (code == u"network") {
        return tr("Pas de réponse réseau. Tu peux réessayer.");
    }
    if (code == u"permission") {
        return tr(
            "Accès refusé par le système. Autorise Zelmar à piloter l’app choisie dans les paramètres du "
            "bureau, puis réessaie.");
    }
    if (code == u"rate-limit") {
        return tr("Le service limite temporairement les demandes.");
    }
    if (code == u"service-unavailable") {
        return tr("Le service est momentanément indisponible.");
    }
    if (code == u"refused") {
        return tr("Le service a refusé la demande. Vérifie la clé et les droits.");
    }
    return tr("L’opération n’a pas été confirmée. Consulte le détail de la connexion avant de réessayer.");
}

bool ConnectionEvidence::availableHere(ConnectionKind kind)
{
    return ConnectionReadinesses::availableHere(kind);
}

QString ConnectionEvidence::unavailableText()
{
    return ConnectionReadinesses::unavailableText();
}

// The second string of each pair is an identifier to be given back to runTest unchanged; only the
// label is translated.
std::vector<std::pair<QString, QString>> ConnectionEvidence::tests(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::icloud:
        return {{tr("Créer une sauvegarde maintenant"), u"icloud-backup"_s},
                {tr("Vérifier la dernière copie"), u"icloud-verify"_s}};
    case ConnectionKind::obsidian:
        return {{tr("Tester l’accès au dossier"), u"obsidian-folder"_s}};
    case ConnectionKind::webhook:
        return {{tr("Envoyer un exemple fictif"), u"webhook-example"_s}};
    case ConnectionKind::lifeos:
        return {{tr("Vérifier la clé"), u"lifeos-key"_s}};
    case ConnectionKind::claude:
        return {{tr("Vérifier la clé et les modèles"), u"claude-key"_s}};
    case ConnectionKind::notes:
    case ConnectionKind::partner:
        break;
    }
    return {};
}

// Starts a test without reporting its result to the caller. An unreadable keychain stops every
// test here, including those that need no key.
void ConnectionEvidence::runTest(const QString& test)
{
    if (m_context.store.credentialError()) {
        return;
    }
    // This name must stay equal to the one tests gives for the webhook; otherwise the request
    // would go to the context's callback instead of the tester.
    if (test == u"webhook-example"_s) {
        m_webhook.sendExample();
    } else if (m_context.connectionTest) {
        // Without a callback in the context, the request is dropped silently.
        m_context.connectionTest(test);
    }
}
