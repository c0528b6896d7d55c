/*
 * Writes the stored settings to a JSON file the user picks, and turns a picked file, or the
 * settings the last restore replaced, into a pending restore on the window's model. The two ask
 * functions open a dialog and hand its path to exportTo or importFrom, which report on the backup
 * line. An import is read by readImport on another thread, and its result is then set beside the
 * settings stored at that moment. A commitment is checked before the dialog, before the read and
 * after it, because one can begin during either wait. Nothing here changes the stored settings.
 */
#include "app/viewmodels/shared/SettingsTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include "app/viewmodels/shared/OffThread.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/Dialogs.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/model/ImportLimits.h"
#include "core/model/SettingsBackup.h"
#include "core/records/Plural.h"
#include "core/store/RegularFile.h"
#include "core/store/Store.h"

namespace SettingsTransfer {
namespace {

// Gives the free functions below a tr() with its own translation context, since they have no
// QObject to take one from.
class SettingsTransferTexts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsTransfer)
};

/// Far above any settings file a person makes, far below what would hold the window.
constexpr qint64 maxImportBytes = 4 * 1024 * 1024;

QStringList jsonFilter()
{
    return {SettingsTransferTexts::tr("Fichiers JSON (*.json)")};
}

QString engagedText()
{
    return SettingsTransferTexts::tr("Import impossible pendant un engagement.");
}

// One message for each way readImport can come back empty: the file could not be read within the
// limit, its text could not be bounded, or it did not decode as an export.
QString notBackupText()
{
    return SettingsTransferTexts::tr("Ce fichier n'est pas une sauvegarde de Zelmar.");
}

// An empty application version becomes no value, so the export is told that the version is missing
// instead of being handed a blank one.
std::optional<QString> appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? std::nullopt : std::optional<QString>(version);
}

/// A settings file as the import takes it: within the import's bounds, with what they left out.
struct Import
{
    SettingsBackup::Contents contents;
    // The sum of both passes: what was cut from the text and what was changed in the decoded
    // settings.
    ImportLimits::Cuts cuts;
};

/// The settings of the file at `path`; nothing when it is not a regular file of at most `maxImportBytes`
/// or not a settings export. The lists are cut to their bounds in the text, before anything is decoded, and
/// the text is decoded once. Runs off the window's thread.
std::optional<Import> readImport(const QString& path)
{
    const Result<QByteArray, RegularFile::ReadError> bytes = RegularFile::read(path, maxImportBytes);
    if (!bytes) {
        return std::nullopt;
    }
    Import read;
    // Adds its counts to read.cuts. The decoding below must take this result and not the raw
    // bytes, or oversized lists would be decoded in full first.
    const std::optional<QByteArray> bounded = ImportLimits::bounded(*bytes, read.cuts);
    if (!bounded) {
        return std::nullopt;
    }
    std::optional<SettingsBackup::Contents> contents = SettingsBackup::contents(*bounded);
    if (!contents) {
        return std::nullopt;
    }
    read.contents = std::move(*contents);
    // Changes the settings in place, so it has to follow the move above; before it, it would work
    // on a default config that the move then overwrites. Its counts are added to those of the text
    // pass, not put in their place.
    read.cuts += ImportLimits::apply(read.contents.config);
    return read;
}

/// What the import's bounds left out, for the page's result line.
QString cutText(const ImportLimits::Cuts& cuts)
{
    const QLocale locale;
    QStringList parts;
    // Each count with its wording; the bounds, when there are any, fill the next placeholders.
    const auto add =
        [&](qsizetype count, const QString& one, const QString& many, QList<qsizetype> bounds = {}) {
            // A zero count adds nothing, so the final sentence names only the kinds of cut that
            // took place.
            if (count > 0) {
                QString text = Plural::pick(count, one, many).arg(locale.toString(count));
                // QString::arg fills the lowest placeholder still open, so the count takes %1 and
                // the bounds take %2, then %3, in list order. With 2 steps cut, the text starts "2
                // étapes laissées de côté", then maxSteps and maxTotalSteps fill the brackets. The
                // bounds given must therefore match the wording's placeholders in number and
                // order.
                for (const qsizetype bound : bounds) {
                    text = text.arg(locale.toString(bound));
                }
                parts << text;
            }
        };
    add(cuts.rituals,
        SettingsTransferTexts::tr("%1 zelmar laissé de côté (%2 au plus)"),
        SettingsTransferTexts::tr("%1 zelmars laissés de côté (%2 au plus)"),
        {ImportLimits::maxRituals});
    add(cuts.steps,
        SettingsTransferTexts::tr("%1 étape laissée de côté (%2 au plus par zelmar, %3 en tout)"),
        SettingsTransferTexts::tr("%1 étapes laissées de côté (%2 au plus par zelmar, %3 en tout)"),
        {ImportLimits::maxSteps, ImportLimits::maxTotalSteps});
    add(cuts.items,
        SettingsTransferTexts::tr("%1 ligne de liste laissée de côté (%2 au plus par étape, %3 en tout)"),
        SettingsTransferTexts::tr("%1 lignes de liste laissées de côté (%2 au plus par étape, %3 en tout)"),
        {ImportLimits::maxItems, ImportLimits::maxTotalItems});
    add(cuts.texts,
        SettingsTransferTexts::tr("%1 texte raccourci ou mis sur une ligne"),
        SettingsTransferTexts::tr("%1 textes raccourcis ou mis sur une ligne"));
    add(cuts.values,
        SettingsTransferTexts::tr("%1 valeur ramenée dans ses limites"),
        SettingsTransferTexts::tr("%1 valeurs ramenées dans leurs limites"));
    // With no cuts the list would be blank after the colon, so importFrom asks cuts.any() before
    // it shows this text.
    return SettingsTransferTexts::tr("Fichier ramené aux limites de Zelmar : %1.")
        .arg(parts.join(QStringLiteral(", ")));
}

}  // namespace

QString exportName()
{
    // The extension stays outside the translated text, so no translation can alter it.
    return SettingsTransferTexts::tr("Réglages Zelmar") + QStringLiteral(".json");
}

void askExport(PageContext& context, QObject* owner)
{
    context.dialogs.chooseFileToSave({SettingsTransferTexts::tr("Exporter mes réglages"),
                                      QDir::home().filePath(exportName()),
                                      jsonFilter()},
                                     owner,
                                     [&context](std::optional<QString> path) {
                                         if (path && !path->isEmpty()) {
                                             exportTo(context, *path);
                                         }
                                     });
}

void exportTo(PageContext& context, const QString& path)
{
    MainModel& model = context.model;
    // Checked before the file is opened, so a refused path is left untouched.
    if (!context.mayExportTo(path)) {
        model.backup().setBackupMessage(
            SettingsTransferTexts::tr("Choisis un dossier en dehors des données de Zelmar."));
        return;
    }
    // The whole file is built in memory before the target is opened; settings that cannot be
    // exported leave an existing file at the path as it was.
    const auto bytes = SettingsBackup::exportFile(context.store.config(), context.now(), appVersion());
    if (!bytes) {
        model.backup().setBackupMessage(
            SettingsTransferTexts::tr("Export impossible : ")
            + SettingsTransferTexts::tr("un nombre des réglages n'est pas valide."));
        return;
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(). The chain
    // stops at the first failure, so a short write is never committed and the earlier file
    // survives.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit();
    if (!written) {
        model.backup().setBackupMessage(SettingsTransferTexts::tr("Export impossible : ")
                                        + file.errorString());
        return;
    }
    model.backup().setBackupMessage(SettingsTransferTexts::tr("Réglages exportés : ")
                                    + QFileInfo(path).fileName());
}

void askImport(PageContext& context, QObject* owner)
{
    // Refusing here spares the user a choice of file that importFrom would turn down anyway.
    if (context.engaged()) {
        context.model.backup().setBackupMessage(engagedText());
        return;
    }
    const QString history =
        QDir(context.store.directory()).filePath(QStringLiteral("settings-restore-history"));
    context.dialogs.chooseFileToOpen({SettingsTransferTexts::tr("Importer des réglages"),
                                      QFileInfo(history).isDir() ? history : QDir::homePath(),
                                      jsonFilter()},
                                     owner,
                                     [&context, owner](std::optional<QString> path) {
                                         // No path, or an empty one, ends the import without
                                         // touching the backup line.
                                         if (path && !path->isEmpty()) {
                                             importFrom(context, *path, owner);
                                         }
                                     });
}

void importFrom(PageContext& context, const QString& path, QObject* owner)
{
    // Asked again after askImport, because a commitment may have begun while the dialog was open,
    // and because importFrom can also be called directly.
    if (context.engaged()) {
        context.model.backup().setBackupMessage(engagedText());
        return;
    }
    // The file is the user's choice and may be anything: a pipe that never answers, a device without end,
    // gigabytes. It is read off the window's thread, only when it is a regular file of a bounded size.
    runOffThread(
        owner,
        [path] { return readImport(path); },
        [&context, path](std::optional<Import> read) {
            MainModel& model = context.model;
            // The third check covers a commitment that began during the read; the settings just
            // read are then dropped, even if they were valid.
            if (context.engaged()) {
                model.backup().setBackupMessage(engagedText());
                return;
            }
            if (!read) {
                model.backup().setBackupMessage(notBackupText());
                return;
            }
            // Cuts do not stop the import: the line says what was left out and the bounded
            // settings are still proposed.
            if (read->cuts.any()) {
                model.backup().setBackupMessage(cutText(read->cuts));
            }
            // The stored settings are fetched now, not when the read began, so the comparison
            // starts from what is in force when the sheet appears. Only the config member is moved
            // from, which leaves the creation date and version readable in the same call.
            model.backup().setSettingsRestore(SettingsRestore::make(std::move(read->contents.config),
                                                                    context.store.config(),
                                                                    read->contents.information.createdAt,
                                                                    read->contents.information.appVersion,
                                                                    QFileInfo(path).fileName()));
        });
}

void proposePrevious(PageContext& context)
{
    const Store& store = context.store;
    // Leaves without a message when there is nothing to go back to or a commitment runs. The check
    // also guards the dereference below.
    if (!store.previousSettingsRestore() || context.engaged()) {
        return;
    }
    // The same kind of proposal as an import, built from the store: the time of the last restore
    // stands where a file's creation date would, there is no version, and a fixed label replaces
    // the file name.
    context.model.backup().setSettingsRestore(
        SettingsRestore::make(*store.previousSettingsRestore(),
                              store.config(),
                              store.previousSettingsRestoredAt(),
                              std::nullopt,
                              SettingsTransferTexts::tr("Avant la dernière restauration")));
}

}  // namespace SettingsTransfer
