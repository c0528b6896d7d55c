/*
 * Writes the settings to a JSON file and reads them back as a proposal. The ask functions open a
 * file dialog and pass the chosen path to exportTo() or importFrom(), which report failures
 * through the model's backup message. An import does not replace the settings here: it gives the
 * model a SettingsRestore built from the read and the current configuration, as proposePrevious()
 * does with the configuration kept by the store. Imports and proposals are refused while the
 * context is engaged; exports are not.
 */
#include "app/viewmodels/SettingsTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "app/viewmodels/Dialogs.h"
#include "app/viewmodels/MainModel.h"
#include "app/viewmodels/pages/PageContext.h"
#include "core/journal/JournalArchive.h"
#include "core/model/SettingsBackup.h"
#include "core/store/Store.h"

namespace SettingsTransfer {
namespace {

// Exists for its tr(), which gives these free functions the translation context SettingsTransfer.
class SettingsTransferTexts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsTransfer)
};

QStringList jsonFilter()
{
    return {SettingsTransferTexts::tr("Fichiers JSON (*.json)")};
}

QString notBackupText()
{
    return SettingsTransferTexts::tr("Ce fichier n'est pas une sauvegarde de Zelmar.");
}

std::optional<QString> appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    // Qt answers an empty string when no version was set; the export then gets no version rather
    // than an empty one.
    return version.isEmpty() ? std::nullopt : std::optional<QString>(version);
}

}  // namespace

QString exportName()
{
    return SettingsTransferTexts::tr("Réglages Zelmar") + QStringLiteral(".json");
}

void askExport(PageContext& context, QObject* owner)
{
    // The callback holds `context` by reference, so `context` must still exist when the dialog
    // answers, even if this function has returned by then.
    context.dialogs.chooseFileToSave({SettingsTransferTexts::tr("Exporter mes réglages"),
                                      QDir::home().filePath(exportName()),
                                      jsonFilter()},
                                     owner,
                                     [&context](std::optional<QString> path) {
                                         // No path, or an empty one, ends the export without a
                                         // message.
                                         if (path && !path->isEmpty()) {
                                             exportTo(context, *path);
                                         }
                                     });
}

void exportTo(PageContext& context, const QString& path)
{
    MainModel& model = context.model;
    // Tested here rather than around the dialog, so that a path from another caller is held to the
    // same rule.
    if (!JournalArchive::canExport(QUrl::fromLocalFile(path), context.store.directory())) {
        model.setBackupMessage(
            SettingsTransferTexts::tr("Choisis un dossier en dehors des données de Zelmar."));
        return;
    }
    // Done before the target is opened, so settings that cannot be turned into a file leave an
    // existing one as it was.
    const auto bytes = SettingsBackup::exportFile(context.store.config(), context.now(), appVersion());
    if (!bytes) {
        model.setBackupMessage(SettingsTransferTexts::tr("Export impossible : ")
                               + SettingsTransferTexts::tr("un nombre des réglages n'est pas valide."));
        return;
    }
    // QSaveFile writes to a temporary file and puts it in the target's place at commit(), so a
    // failed write keeps the former file.
    QSaveFile file(path);
    // The order matters: commit() is reached only once the file is open and the full number of
    // bytes was accepted, so a short write counts as a failure.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit();
    if (!written) {
        model.setBackupMessage(SettingsTransferTexts::tr("Export impossible : ") + file.errorString());
        return;
    }
    model.setBackupMessage(SettingsTransferTexts::tr("Réglages exportés : ") + QFileInfo(path).fileName());
}

void askImport(PageContext& context, QObject* owner)
{
    // Refuses before a dialog opens; importFrom() tests again, in case an engagement starts while
    // the user is choosing.
    if (context.engaged()) {
        context.model.setBackupMessage(SettingsTransferTexts::tr("Import impossible pendant un engagement."));
        return;
    }
    const QString history =
        QDir(context.store.directory()).filePath(QStringLiteral("settings-restore-history"));
    // The dialog starts in the restore history if that folder exists, otherwise in the home
    // folder.
    context.dialogs.chooseFileToOpen({SettingsTransferTexts::tr("Importer des réglages"),
                                      QFileInfo(history).isDir() ? history : QDir::homePath(),
                                      jsonFilter()},
                                     owner,
                                     [&context](std::optional<QString> path) {
                                         if (path && !path->isEmpty()) {
                                             importFrom(context, *path);
                                         }
                                     });
}

void importFrom(PageContext& context, const QString& path)
{
    MainModel& model = context.model;
    if (context.engaged()) {
        model.setBackupMessage(SettingsTransferTexts::tr("Import impossible pendant un engagement."));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        model.setBackupMessage(notBackupText());
        return;
    }
    const QByteArray bytes = file.readAll();
    // The content decides, not the .json ending: a file that cannot be read as a backup gets the
    // same message as one that cannot be opened.
    const std::optional<Config> imported = SettingsBackup::read(bytes);
    if (!imported) {
        model.setBackupMessage(notBackupText());
        return;
    }
    // The details are optional: a backup without them is still proposed, with the default values
    // of Information.
    const SettingsBackup::Information information =
        SettingsBackup::information(bytes).value_or(SettingsBackup::Information{});
    model.setSettingsRestore(SettingsRestore::make(*imported,
                                                   context.store.config(),
                                                   information.createdAt,
                                                   information.appVersion,
                                                   QFileInfo(path).fileName()));
}

void proposePrevious(PageContext& context)
{
    const Store& store = context.store;
    // With nothing to go back to, or during an engagement, this ends silently, unlike
    // importFrom(), which reports the refusal.
    if (!store.previousSettingsRestore() || context.engaged()) {
        return;
    }
    // The time comes from the store, a fixed text takes the place of the file name, and no app
    // version is given.
    context.model.setSettingsRestore(
        SettingsRestore::make(*store.previousSettingsRestore(),
                              store.config(),
                              store.previousSettingsRestoredAt(),
                              std::nullopt,
                              SettingsTransferTexts::tr("Avant la dernière restauration")));
}

}  // namespace SettingsTransfer
