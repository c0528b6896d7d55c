#include "app/viewmodels/pages/connections/ConnectionsModel.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "app/viewmodels/shared/KeySection.h"
#include "app/viewmodels/shared/ReviewKeyCheck.h"
#include "app/viewmodels/shared/WebhookTester.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

namespace SetupTools {

QString id(SetupTool tool)
{
    switch (tool) {
    case SetupTool::icloud:
        return u"icloud"_s;
    case SetupTool::lifeos:
        return u"lifeos"_s;
    case SetupTool::obsidian:
        return u"obsidian"_s;
    case SetupTool::notes:
        return u"notes"_s;
    case SetupTool::things:
        return u"things"_s;
    case SetupTool::todoist:
        return u"todoist"_s;
    case SetupTool::reminders:
        return u"reminders"_s;
    case SetupTool::webhook:
        return u"webhook"_s;
    case SetupTool::partner:
        return u"partner"_s;
    case SetupTool::claude:
        return u"claude"_s;
    case SetupTool::api:
        return u"api"_s;
    }
    return {};
}

std::optional<SetupTool> fromId(QStringView text)
{
    for (const SetupTool tool : all) {
        if (id(tool) == text) {
            return tool;
        }
    }
    return std::nullopt;
}

QString name(SetupTool tool)
{
    switch (tool) {
    case SetupTool::icloud:
        return ConnectionsModel::tr("Dossier synchronisé");
    case SetupTool::lifeos:
        return u"LifeOS"_s;
    case SetupTool::obsidian:
        return u"Obsidian"_s;
    case SetupTool::notes:
        return u"Apple Notes"_s;
    case SetupTool::things:
        return u"Things 3"_s;
    case SetupTool::todoist:
        return u"Todoist"_s;
    case SetupTool::reminders:
        return ConnectionsModel::tr("Rappels Apple");
    case SetupTool::webhook:
        return u"Webhook"_s;
    case SetupTool::partner:
        return u"iMessage"_s;
    case SetupTool::claude:
        return u"Claude"_s;
    case SetupTool::api:
        return ConnectionsModel::tr("API Zelmar");
    }
    return {};
}

QString symbol(SetupTool tool)
{
    switch (tool) {
    case SetupTool::icloud:
        return u"icloud"_s;
    case SetupTool::lifeos:
        return u"bolt"_s;
    case SetupTool::obsidian:
        return u"book.closed"_s;
    case SetupTool::notes:
        return u"note.text"_s;
    case SetupTool::things:
        return u"checkmark.square"_s;
    case SetupTool::todoist:
        return u"checklist"_s;
    case SetupTool::reminders:
        return u"list.bullet"_s;
    case SetupTool::webhook:
        return u"arrow.triangle.branch"_s;
    case SetupTool::partner:
        return u"message"_s;
    case SetupTool::claude:
        return u"sparkles"_s;
    case SetupTool::api:
        return u"key"_s;
    }
    return {};
}

std::optional<ConnectionKind> kind(SetupTool tool)
{
    return ConnectionKinds::fromId(id(tool));
}

}  // namespace SetupTools

ConnectionsModel::ConnectionsModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
{
    follow(&context.store, &Store::configChanged);
    follow(&context.store, &Store::connectionLogChanged);
    follow(&context.store, &Store::connectionLogWriteFailedChanged);
    follow(&context.store, &Store::credentialErrorChanged);
    follow(&context.store, &Store::cloudRecoveryBlockedChanged);
    follow(&context.model, &MainModel::draftChanged);
    follow(&context.model, &MainModel::showKeyChanged);
    follow(&context.model, &MainModel::webhookStatusChanged);
    follow(&context.model, &MainModel::webhookRequestChanged);
    follow(&context.store, &Store::anthropicModelsChanged);
    follow(&context.model, &MainModel::aiLoadingChanged);
    follow(&context.model, &MainModel::aiReviewChanged);
    m_webhook = new WebhookTester(context, this);
    m_key = new KeySection(context, this);
    m_reviewKey = new ReviewKeyCheck(context, this);
}

ConnectionsModel::~ConnectionsModel() = default;

// The flow --------------------------------------------------------------------------------------------------

int ConnectionsModel::displayStage() const
{
    return std::clamp(m_captureStage.value_or(m_stage), 0, 2);
}

std::optional<SetupTool> ConnectionsModel::activeTool() const
{
    if (m_captureTool) {
        if (const std::optional<SetupTool> forced = SetupTools::fromId(*m_captureTool)) {
            return forced;
        }
    }
    return m_selected;
}

void ConnectionsModel::setCapture(std::optional<int> stage, std::optional<QString> tool)
{
    m_captureStage = stage;
    m_captureTool = std::move(tool);
    emit changed();
}

void ConnectionsModel::choose(SetupTool tool)
{
    m_selected = tool;
    m_stage = 0;
    emit changed();
}

void ConnectionsModel::showAllTools()
{
    m_selected.reset();
    m_stage = 0;
    emit changed();
}

void ConnectionsModel::back()
{
    if (m_stage < 1) {
        m_selected.reset();
    } else {
        --m_stage;
    }
    emit changed();
}

void ConnectionsModel::forward()
{
    if (m_stage > 1) {
        m_selected.reset();
        m_stage = 0;
    } else {
        ++m_stage;
    }
    emit changed();
}

void ConnectionsModel::backToConfigure()
{
    m_stage = 0;
    emit changed();
}

QStringList ConnectionsModel::stageNames()
{
    return {tr("Configurer"), tr("Vérifier"), tr("Résumé")};
}

QString ConnectionsModel::stageHint(int stage)
{
    switch (std::clamp(stage, 0, 2)) {
    case 0:
        return tr("Ajoute les informations demandées pour cet outil.");
    case 1:
        return tr("Lance la vérification et lis son résultat.");
    default:
        return tr("Relis ce qui est configuré et ce qui reste à vérifier.");
    }
}

QString ConnectionsModel::forwardTitle() const
{
    return displayStage() == 2 ? tr("Terminer") : tr("Suivant");
}

void ConnectionsModel::followSearch()
{
    MainModel& main = context().model;
    const std::optional<SettingsSearch::Target>& target = main.searchTarget();
    if (!target || target->page != u"connections"_s || !target->anchor) {
        return;
    }
    const std::optional<SetupTool> tool = SetupTools::fromId(*target->anchor);
    if (!tool) {
        return;
    }
    m_selected = tool;
    m_stage = 0;
    main.setSearchTarget(std::nullopt);
    emit changed();
}

// What each stage holds
// ---------------------------------------------------------------------------------------

std::vector<ConnectionsModel::Section>
ConnectionsModel::sections(SetupTool tool, int stage, bool lifeOSEnabled)
{
    if (tool == SetupTool::todoist || tool == SetupTool::things || tool == SetupTool::reminders) {
        return {Section::taskConnector};
    }
    const bool hasKind = SetupTools::kind(tool).has_value();
    if (stage == 1) {
        if (tool == SetupTool::api) {
            return {Section::apiKeyCheck};
        }
        std::vector<Section> check{Section::diagnosticsWithActions};
        if (tool == SetupTool::lifeos) {
            check.push_back(Section::lifeOSOverview);
        }
        return check;
    }
    if (stage == 0) {
        return {Section::configuration};
    }
    std::vector<Section> summary;
    if (hasKind) {
        summary.push_back(Section::diagnostics);
    }
    if (tool == SetupTool::lifeos && lifeOSEnabled) {
        summary.push_back(Section::lifeOSHistory);
    }
    if (tool == SetupTool::icloud) {
        summary.push_back(Section::cloudRecovery);
    }
    if (tool == SetupTool::webhook || tool == SetupTool::api) {
        summary.push_back(Section::sentData);
    }
    summary.push_back(Section::summaryNote);
    return summary;
}

QString ConnectionsModel::configurationHeader(SetupTool tool)
{
    switch (tool) {
    case SetupTool::partner:
        return tr("Partenaire de responsabilité");
    case SetupTool::claude:
        return tr("Bilan avec Claude");
    case SetupTool::api:
        return tr("Clé API");
    default:
        return SetupTools::name(tool);
    }
}

QString ConnectionsModel::configurationFooter(SetupTool tool) const
{
    switch (tool) {
    case SetupTool::icloud:
        return cloudAvailable()
                   ? tr("Après chaque zelmar, réglages, journal et statistiques sont copiés dans le "
                        "dossier synchronisé › Zelmar.")
                   : tr("Le dossier synchronisé n'est pas disponible sur cet ordinateur.");
    case SetupTool::lifeos:
        return tr(
            "Après chaque zelmar terminé, les 3 premières lignes de tes étapes « Écrire une liste » vont "
            "dans les créneaux libres de ton planning LifeOS du jour, et ta première étape « Écrire » "
            "devient l'intention du jour (si tu n'en as pas déjà une). Rien n'est écrasé ni envoyé deux "
            "fois. Crée la clé dans les réglages de LifeOS, avec « Lecture et écriture ».");
    case SetupTool::obsidian:
        return tr("Zelmar ajoute un bloc « Zelmar du matin » à AAAA-MM-JJ.md dans ce dossier, le format par "
                  "défaut des notes quotidiennes d'Obsidian.");
    case SetupTool::notes:
        return tr("Une note « Zelmar du jour » avec ce que tu as écrit et coché. Cette connexion pilote un "
                  "programme qui n'existe pas sur ce système : ton réglage est gardé pour le fichier de "
                  "réglages.");
    case SetupTool::webhook:
        return tr("À chaque zelmar terminé (ou passage de secours), Zelmar envoie un POST JSON à cette "
                  "adresse : Zapier, Make, n8n, LifeOS, ton serveur…");
    case SetupTool::partner:
        return tr("Zelmar lui envoie un iMessage à chaque passage de secours. Cette connexion pilote un "
                  "programme qui n'existe pas sur ce système : ton réglage est gardé pour le fichier de "
                  "réglages.");
    case SetupTool::claude:
        return tr(
            "Claude lit tes notes récentes du journal et te rend un bilan court avec une suggestion pour "
            "la semaine. Ta clé reste sur cet ordinateur ; chaque bilan est facturé sur ton compte "
            "Anthropic.");
    case SetupTool::api:
        return tr(
            "Envoyée dans l'en-tête « Authorization: Bearer … » de chaque webhook. Avec l'option activée, "
            "le signal doit être zelmar://done?cle=TA_CLÉ : personne ne peut valider ton étape à ta "
            "place.");
    case SetupTool::things:
    case SetupTool::todoist:
    case SetupTool::reminders:
        break;
    }
    return {};
}

QString ConnectionsModel::summaryNote()
{
    return tr(
        "Ce résumé affiche les résultats enregistrés. Une clé ou une autorisation valide ne prouve pas la "
        "réception d’un envoi.");
}

// Key protection
// -----------------------------------------------------------------------------------------------

// Guide
// --------------------------------------------------------------------------------------------------------

ConnectionsModel::GuideTexts ConnectionsModel::guide(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::icloud:
        return {
            tr("Garder une copie de tes réglages, écrits et statistiques dans ton dossier synchronisé."),
            {tr("Choisis un dossier synchronisé, puis active la copie ci-dessous."),
             tr("Crée une sauvegarde maintenant, puis vérifie la dernière copie."),
             tr("Pour retrouver des données, ouvre les copies disponibles et relis l’aperçu avant de "
                "restaurer.")},
            tr("La copie contient les réglages filtrés, le journal et les statistiques ; les secrets sont "
               "exclus. Désactive la copie pour arrêter les prochaines sauvegardes. Les copies déjà créées "
               "restent dans ton dossier."),
            tr("Le test crée une vraie copie dans ton dossier. Il vérifie sa lecture sur cet ordinateur, pas "
               "sur un autre appareil.")};
    case ConnectionKind::obsidian:
        return {
            tr("Retrouver les réponses de ton zelmar dans ta note quotidienne Obsidian."),
            {tr("Choisis le dossier où Obsidian conserve tes notes quotidiennes."),
             tr("Active l’ajout à la note du jour, puis teste l’accès au dossier."),
             tr("Après un zelmar, vérifie le bloc ajouté à la note de cette date.")},
            tr("Les réponses du zelmar terminé sont ajoutées au dossier choisi. Désactive l’ajout à la note "
               "du jour pour arrêter les prochaines écritures. Les notes existantes sont conservées."),
            tr("Le test écrit, relit puis retire un petit fichier fictif dans ce dossier. Il ne modifie "
               "aucune note existante.")};
    case ConnectionKind::webhook:
        return {
            tr("Envoyer un zelmar terminé à une automatisation que tu contrôles."),
            {tr("Colle l’adresse HTTPS de ton automatisation dans Webhook."),
             tr("Configure son accès avec la clé API de Zelmar, conservée dans le trousseau."),
             tr("Envoie un exemple fictif et vérifie sa réception dans ton automatisation.")},
            tr("Le résultat du zelmar est envoyé à l’adresse configurée avec la clé API de Zelmar. Efface "
               "cette adresse pour arrêter les prochains envois. Les données déjà reçues restent chez le "
               "destinataire."),
            tr("Le test transmet uniquement l’exemple fictif affiché dans Données envoyées, à l’adresse "
               "choisie.")};
    case ConnectionKind::lifeos:
        return {
            tr("Retrouver ton intention et tes priorités dans LifeOS, sans remplacer son planning existant."),
            {tr("Crée une clé Lecture et écriture dans les réglages API de LifeOS."),
             tr("Dans les réglages LifeOS ci-dessous, colle cette clé, choisis Planning, Tâches ou Les "
                "deux, puis active la connexion."),
             tr("Vérifie la clé. Après un zelmar, relis les reçus et ouvre le jour concerné dans LifeOS "
                "avant de renvoyer une demande en attente.")},
            tr("L’intention et les priorités sélectionnées vont au compte LifeOS configuré. Désactive l’envoi "
               "des priorités pour suspendre la connexion ; les demandes en attente et les données déjà "
               "reçues sont conservées."),
            tr("Vérifier la clé effectue une lecture, sans créer de tâche. L’aperçu LifeOS lit les tâches et "
               "créneaux de ton compte, sans les modifier.")};
    case ConnectionKind::notes:
        return {
            tr("Créer une note Apple Notes avec les réponses du zelmar."),
            {tr("Active la création de note dans la section Apple Notes."),
             tr("Ouvre Notes, puis vérifie l’autorisation du système avant ton premier zelmar."),
             tr("Vérifie la note dans Notes ; sa synchronisation avec un autre appareil dépend de ton "
                "compte.")},
            tr("Tes réponses sont remises à Apple Notes. Désactive la création de note pour arrêter les "
               "prochaines transmissions. Les notes déjà créées et leur synchronisation restent gérées par "
               "Apple Notes."),
            tr("La remise à l’app ne garantit pas la réception sur un autre appareil ou par une personne.")};
    case ConnectionKind::partner:
        return {
            tr("Prévenir une personne choisie lorsque tu utilises un passage de secours."),
            {tr("Choisis une personne qui accepte de recevoir ces messages et renseigne son numéro ou son "
                "adresse iMessage."),
             tr("Ouvre Messages, connecte ton compte, puis vérifie l’autorisation du système."),
             tr("Un passage de secours déclenchera un vrai message. Aucun message personnel n’est envoyé "
                "par les tests de configuration.")},
            tr("Un message de passage de secours est remis à Messages pour la personne choisie. Désactive la "
               "notification du partenaire pour arrêter les prochains messages. Cela ne rappelle pas les "
               "messages déjà envoyés."),
            tr("La remise à l’app ne garantit pas la réception sur un autre appareil ou par une personne.")};
    case ConnectionKind::claude:
        return {
            tr("Demander un bilan facultatif de tes écrits récents, sur ton compte Anthropic."),
            {tr("Ajoute ta clé Anthropic, puis vérifie la clé et les modèles disponibles."),
             tr("Choisis un modèle de ton compte ; chaque génération est facturée par Anthropic."),
             tr("Prépare le bilan, relis le texte des sept derniers jours et confirme uniquement si tu veux "
                "l’envoyer.")},
            tr("Le texte du bilan est envoyé à Anthropic seulement après confirmation. Retire la clé "
               "Anthropic pour empêcher de nouveaux bilans sur cet ordinateur ; cela ne révoque pas la clé "
               "sur ton compte Anthropic."),
            tr("Vérifier les modèles ne génère aucun bilan. Aucun écrit n’est envoyé avant ta "
               "confirmation.")};
    }
    return {};
}

void ConnectionsModel::toggleGuide(ConnectionKind kind)
{
    m_openGuide = m_openGuide == kind ? std::nullopt : std::optional<ConnectionKind>(kind);
    emit changed();
}

// Diagnostics
// --------------------------------------------------------------------------------------------------

bool ConnectionsModel::cloudAvailable() const
{
    const QString& root = context().cloudRoot;
    return !root.isEmpty() && QFileInfo::exists(root);
}

bool ConnectionsModel::configured(ConnectionKind kind) const
{
    const Config& config = context().store.config();
    switch (kind) {
    case ConnectionKind::icloud:
        return config.iCloudBackup && cloudAvailable();
    case ConnectionKind::obsidian:
        return config.obsidianEnabled && !config.obsidianFolder.isEmpty();
    case ConnectionKind::webhook:
        return context().webhookAddress && context().webhookAddress(config).has_value();
    case ConnectionKind::lifeos:
        return config.lifeOSEnabled && !config.lifeOSKey.isEmpty();
    case ConnectionKind::notes:
        return config.notesEnabled;
    case ConnectionKind::partner:
        return config.partnerEnabled && !config.partnerHandle.isEmpty();
    case ConnectionKind::claude:
        return !config.anthropicKey.isEmpty();
    }
    return false;
}

ConnectionReadiness ConnectionsModel::readiness(ConnectionKind kind) const
{
    const Store& store = context().store;
    const bool blocked = store.credentialError() || (kind == ConnectionKind::icloud && !cloudAvailable());
    std::vector<ConnectionRecord> records;
    for (const QString& operation : ConnectionKinds::diagnosticOperations(kind)) {
        if (std::optional<ConnectionRecord> record = store.connectionLog().latest(kind, {operation})) {
            records.push_back(std::move(*record));
        }
    }
    return ConnectionReadinesses::assess(
        ConnectionKinds::isEnabled(kind, store.config()), configured(kind), blocked, records);
}

ConnectionsModel::CardMessage ConnectionsModel::cardMessage(ConnectionKind kind) const
{
    const Store& store = context().store;
    if (store.credentialError() && ConnectionKinds::isEnabled(kind, store.config())) {
        return {tr("Le trousseau n’est pas accessible. Les anciennes clés n’ont pas été effacées."), true};
    }
    if (kind == ConnectionKind::icloud && store.config().iCloudBackup && !cloudAvailable()) {
        return {tr("Le dossier synchronisé n'est pas disponible sur cet ordinateur."), true};
    }
    if (!availableHere(kind)) {
        return {unavailableText(), true};
    }
    return {ConnectionReadinesses::guidance(readiness(kind)), false};
}

namespace {

struct EvidenceStageOutline
{
    QString title;
    std::set<QString> operations;
    QString success;
};

std::vector<EvidenceStageOutline> evidenceStageOutlines(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::icloud:
        return {{ConnectionsModel::tr("Copie locale"),
                 {u"copy"_s, u"verify"_s},
                 ConnectionsModel::tr("Vérifiée")},
                {ConnectionsModel::tr("Conservation des copies"),
                 {u"cleanup"_s},
                 ConnectionsModel::tr("Vérifiée")}};
    case ConnectionKind::obsidian:
        return {
            {ConnectionsModel::tr("Accès au dossier"), {u"folder-test"_s}, ConnectionsModel::tr("Vérifié")},
            {ConnectionsModel::tr("Écriture locale"), {u"send"_s}, ConnectionsModel::tr("Confirmée")}};
    case ConnectionKind::webhook:
        return {{ConnectionsModel::tr("Réponse du service"), {u"send"_s}, ConnectionsModel::tr("Acceptée")}};
    case ConnectionKind::lifeos:
        return {{ConnectionsModel::tr("Accès au service"),
                 {u"authentication"_s},
                 ConnectionsModel::tr("Autorisé")},
                {ConnectionsModel::tr("Lecture du jour"), {u"read"_s}, ConnectionsModel::tr("Complète")},
                {ConnectionsModel::tr("Envoi"), {u"send"_s}, ConnectionsModel::tr("Confirmé par LifeOS")}};
    case ConnectionKind::notes:
    case ConnectionKind::partner:
        return {{ConnectionsModel::tr("Autorisation du système"),
                 {u"permission"_s},
                 ConnectionsModel::tr("Autorisée")},
                {ConnectionsModel::tr("Transmission à l’app"),
                 {u"handoff"_s},
                 ConnectionsModel::tr("Acceptée par l’app")}};
    case ConnectionKind::claude:
        return {{ConnectionsModel::tr("Accès au service"),
                 {u"authentication"_s},
                 ConnectionsModel::tr("Autorisé")},
                {ConnectionsModel::tr("Bilan"), {u"review"_s}, ConnectionsModel::tr("Reçu")}};
    }
    return {};
}

}  // namespace

std::vector<ConnectionsModel::EvidenceStage> ConnectionsModel::evidence(ConnectionKind kind) const
{
    const ConnectionLog& log = context().store.connectionLog();
    const QLocale locale = context().locale();
    const auto moment = [&](const QDateTime& at) {
        return locale.toString(at.toTimeZone(context().homeZone), QLocale::ShortFormat);
    };
    std::vector<EvidenceStage> stages;
    for (const EvidenceStageOutline& outline : evidenceStageOutlines(kind)) {
        EvidenceStage stage;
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
            stage.line = operationLabel(record.operation) + u" · "_s + moment(record.attemptedAt);
            if (stage.failed) {
                stage.failure = failureText(record.code);
                stage.remedy = ConnectionReadinesses::remedy(kind, record.code);
                if (record.lastSuccessAt) {
                    stage.lastSuccess = moment(*record.lastSuccessAt);
                }
            }
        }
        stages.push_back(std::move(stage));
    }
    return stages;
}

QString ConnectionsModel::closingCaption(ConnectionKind kind)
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

QString ConnectionsModel::operationLabel(QStringView operation)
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
    return tr("Envoi");
}

QString ConnectionsModel::failureText(QStringView code)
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

bool ConnectionsModel::availableHere(ConnectionKind kind)
{
    return ConnectionReadinesses::availableHere(kind);
}

QString ConnectionsModel::unavailableText()
{
    return ConnectionReadinesses::unavailableText();
}

std::vector<std::pair<QString, QString>> ConnectionsModel::tests(ConnectionKind kind)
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

void ConnectionsModel::runTest(const QString& test)
{
    if (context().store.credentialError()) {
        return;
    }
    if (test == u"webhook-example"_s) {
        m_webhook->sendExample();
    } else if (context().connectionTest) {
        context().connectionTest(test);
    }
}

QString ConnectionsModel::obsidianFolderName() const
{
    const QString& folder = draft().obsidianFolder;
    if (folder.isEmpty()) {
        return tr("Aucun");
    }
    return QFileInfo(QDir::cleanPath(folder)).fileName();
}

void ConnectionsModel::chooseObsidianFolder(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    Config config = draft();
    config.obsidianFolder = path;
    config.obsidianEnabled = true;
    context().model.setDraft(config);
}

std::vector<std::pair<QString, QString>> ConnectionsModel::lifeOSTargets()
{
    return {{u"planning"_s, tr("Planning du jour (comme la Mise en route)")},
            {u"taches"_s, tr("Tâches du jour")},
            {u"les-deux"_s, tr("Les deux")}};
}

QString ConnectionsModel::taskConnectorText()
{
    return tr("Cet outil se règle avec les listes de tâches de tes zelmars.");
}

// Drafted settings
// ---------------------------------------------------------------------------------------------

const Config& ConnectionsModel::draft() const
{
    return context().model.draft();
}

void ConnectionsModel::set(bool Config::*field, bool on)
{
    Config config = draft();
    if (config.*field == on) {
        return;
    }
    config.*field = on;
    context().model.setDraft(config);
}

void ConnectionsModel::setText(QString Config::*field, const QString& text)
{
    Config config = draft();
    if (config.*field == text) {
        return;
    }
    config.*field = text;
    context().model.setDraft(config);
}
