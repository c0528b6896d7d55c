/*
 * Maps each connection kind to its identifier, its shown name, its on/off state in the settings
 * and the operations that count for its diagnosis. The functions keep no state: each is a plain
 * lookup, and only isEnabled reads the settings as well. The switches have no default branch, so a
 * compiler that checks enum switches can point at a kind added without its case.
 */
#include "core/connections/ConnectionKind.h"

#include <QCoreApplication>

#include "core/model/Config.h"

using namespace Qt::StringLiterals;

namespace ConnectionKinds {

QString id(ConnectionKind kind)
{
    return Json::enumText(kind);
}

std::optional<ConnectionKind> fromId(QStringView id)
{
    return Json::enumFromText<ConnectionKind>(id);
}

QString displayName(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::icloud:
        return QCoreApplication::translate("ConnectionKind", "Dossier synchronisé");
    case ConnectionKind::obsidian:
        return u"Obsidian"_s;
    case ConnectionKind::webhook:
        return u"Webhook"_s;
    case ConnectionKind::lifeos:
        return u"LifeOS"_s;
    case ConnectionKind::notes:
        return u"Apple Notes"_s;
    case ConnectionKind::partner:
        return u"iMessage"_s;
    case ConnectionKind::claude:
        return u"Claude"_s;
    }
    return {};
}

// Webhook and Claude have no flag of their own here: a non-empty address or key switches them on,
// and clearing the field switches them off.
bool isEnabled(ConnectionKind kind, const Config& config)
{
    switch (kind) {
    case ConnectionKind::icloud:
        return config.iCloudBackup;
    case ConnectionKind::obsidian:
        return config.obsidianEnabled;
    case ConnectionKind::webhook:
        return !config.webhookURL.isEmpty();
    case ConnectionKind::lifeos:
        return config.lifeOSEnabled;
    case ConnectionKind::notes:
        return config.notesEnabled;
    case ConnectionKind::partner:
        return config.partnerEnabled;
    case ConnectionKind::claude:
        return !config.anthropicKey.isEmpty();
    }
    return false;
}

// Each name must also be one that ConnectionLog accepts: its record() drops any other, so no
// outcome would be recorded for it.
std::set<QString> diagnosticOperations(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::icloud:
        return {u"copy"_s, u"verify"_s, u"cleanup"_s};
    case ConnectionKind::obsidian:
        return {u"folder-test"_s, u"send"_s};
    case ConnectionKind::webhook:
        return {u"send"_s};
    case ConnectionKind::lifeos:
        return {u"authentication"_s, u"read"_s, u"send"_s};
    case ConnectionKind::notes:
    case ConnectionKind::partner:
        return {u"permission"_s, u"handoff"_s};
    case ConnectionKind::claude:
        return {u"authentication"_s, u"review"_s};
    }
    return {};
}

}  // namespace ConnectionKinds
