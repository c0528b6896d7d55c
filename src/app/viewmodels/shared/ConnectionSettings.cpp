/*
 * Describes the tools that can be set up and edits their settings in the window's draft. The
 * SetupTools functions map each tool to its identifier, name, symbol and, where one exists, its
 * connection kind. The ConnectionSettings setters copy the whole draft, change the copy and hand
 * it back through setDraft, so nothing here writes to the store itself. Availability of the synced
 * folder is read from the file system at each call.
 */
#include "app/viewmodels/shared/ConnectionSettings.h"

#include <QDir>
#include <QFileInfo>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/Dialogs.h"
#include "app/viewmodels/window/MainModel.h"

using namespace Qt::StringLiterals;

namespace SetupTools {

// These identifiers are matched by fromId and also by ConnectionKinds::fromId through kind, so
// they must stay unique, untranslated and equal to the connection identifiers they stand for.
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

// Inverts id by trying each tool, which leaves a single table to maintain. The comparison is
// exact: "Obsidian" with a capital finds nothing, and neither does an empty text.
std::optional<SetupTool> fromId(QStringView text)
{
    for (const SetupTool tool : all) {
        if (id(tool) == text) {
            return tool;
        }
    }
    return std::nullopt;
}

// Product names are left as they are, while descriptive names go through tr. The functions of this
// namespace borrow ConnectionSettings::tr, which keeps their strings in that class's translation
// context.
QString name(SetupTool tool)
{
    switch (tool) {
    case SetupTool::icloud:
        return ConnectionSettings::tr("Dossier synchronisé");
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
        return ConnectionSettings::tr("Rappels Apple");
    case SetupTool::webhook:
        return u"Webhook"_s;
    case SetupTool::partner:
        return u"iMessage"_s;
    case SetupTool::claude:
        return u"Claude"_s;
    case SetupTool::api:
        return ConnectionSettings::tr("API Zelmar");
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

ConnectionSettings::ConnectionSettings(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{}

// Static so that ConnectionEvidence can ask with only a context, which keeps one rule for both
// classes.
bool ConnectionSettings::cloudAvailable(const PageContext& context)
{
    const QString& root = context.cloudRoot;
    // QFileInfo::exists follows links, so a link whose target is gone counts as unavailable.
    return !root.isEmpty() && QFileInfo::exists(root);
}

bool ConnectionSettings::cloudAvailable() const
{
    return cloudAvailable(m_context);
}

QString ConnectionSettings::header(SetupTool tool)
{
    switch (tool) {
    case SetupTool::partner:
        return tr("Partenaire de responsabilité");
    case SetupTool::claude:
        return tr("Bilan avec Claude");
    case SetupTool::api:
        return tr("Clé API");
    // Only the three tools above need a section title that differs from their name; a new tool
    // gets its name by default.
    default:
        return SetupTools::name(tool);
    }
}

// Not static like header, because the iCloud text depends on whether the synced folder exists at
// the moment of the call.
QString ConnectionSettings::footer(SetupTool tool) const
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
    // These tools have no footer and give an empty string. Listing them instead of using a default
    // lets switch warnings point out a tool added later.
    case SetupTool::things:
    case SetupTool::todoist:
    case SetupTool::reminders:
        break;
    }
    return {};
}

QString ConnectionSettings::obsidianFolderName() const
{
    const QString& folder = draft().obsidianFolder;
    if (folder.isEmpty()) {
        return tr("Aucun");
    }
    // cleanPath drops a trailing slash, without which fileName would be empty:
    // "/home/notes/Journal/" gives "Journal".
    return QFileInfo(QDir::cleanPath(folder)).fileName();
}

// Choosing a folder also switches the connection on. Both fields go into one setDraft call, so no
// draft passes through with the new folder and the old switch. An empty path leaves the draft as
// it was.
void ConnectionSettings::chooseObsidianFolder(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    Config config = draft();
    config.obsidianFolder = path;
    config.obsidianEnabled = true;
    m_context.model.settingsDraft().setDraft(config);
}

// The answer arrives in a callback, so the draft may have changed since the question;
// chooseObsidianFolder therefore copies the draft at that moment rather than one captured here.
void ConnectionSettings::askObsidianFolder()
{
    m_context.dialogs.chooseFolder(
        {tr("Choisis le dossier où Obsidian range tes notes du jour."), draft().obsidianFolder, {}},
        this,
        [this](const std::optional<QString>& path) {
            // Without a path, the folder and the switch keep their values.
            if (path) {
                chooseObsidianFolder(*path);
            }
        });
}

// The first string of each pair is the untranslated value and the second its label; only the label
// may change with the language.
std::vector<std::pair<QString, QString>> ConnectionSettings::lifeOSTargets()
{
    return {{u"planning"_s, tr("Planning du jour (comme la Mise en route)")},
            {u"taches"_s, tr("Tâches du jour")},
            {u"les-deux"_s, tr("Les deux")}};
}

// Returns a reference to the model's draft, which is why the setters copy it before changing a
// field.
const Config& ConnectionSettings::draft() const
{
    return m_context.model.settingsDraft().draft();
}

bool ConnectionSettings::lifeOSEditable() const
{
    return draft().lifeOSEnabled;
}

// One setter serves every boolean field through a pointer to member, as in
// set(&Config::lifeOSEnabled, true). The other fields keep their draft values because the whole
// Config is copied.
void ConnectionSettings::set(bool Config::*field, bool on)
{
    Config config = draft();
    // An unchanged value ends here, so a control that repeats its current state does not cause
    // another setDraft.
    if (config.*field == on) {
        return;
    }
    config.*field = on;
    m_context.model.settingsDraft().setDraft(config);
}

// Works like set, for text fields. The text is stored exactly as given, without trimming or
// validation, and an empty text clears the field.
void ConnectionSettings::setText(QString Config::*field, const QString& text)
{
    Config config = draft();
    if (config.*field == text) {
        return;
    }
    config.*field = text;
    m_context.model.settingsDraft().setDraft(config);
}
