#pragma once

#include <QString>

class QObject;
struct PageContext;

/// The settings file the user takes out and brings back: the export of the stored settings, the import that
/// only proposes a restore (confirmed on the restore sheet), and the proposal to go back to the settings the
/// last restore replaced. Every outcome is the window's backup line.
namespace SettingsTransfer {

/// The file name the save dialog proposes.
QString exportName();

/// Asks where to write the export, then writes it (`exportTo`). `owner` ends the wait when it goes.
void askExport(PageContext& context, QObject* owner);

/// Writes the stored settings (not the draft) to `path`, atomically, unless `path` lies in the data folder.
void exportTo(PageContext& context, const QString& path);

/// Asks for a file to import, starting in the store's folder of past restores when it exists.
void askImport(PageContext& context, QObject* owner);

/// Reads `path` off the window's thread and, when it is a settings file, proposes its restore within the
/// import's bounds (saying on the backup line what they left out); refused during a commitment. Only a
/// regular file of a few megabytes is read. Nothing happens once `owner` is gone.
void importFrom(PageContext& context, const QString& path, QObject* owner);

/// Proposes to go back to the settings the last restore replaced; nothing when none are kept.
void proposePrevious(PageContext& context);

}  // namespace SettingsTransfer
