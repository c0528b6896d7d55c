/*
 * Setters of the backup state: each passes its new value to `ModelField::assign` and emits its
 * change signal only when that returns true.
 */
#include "app/viewmodels/window/BackupState.h"

#include "app/viewmodels/shared/ModelField.h"

void BackupState::setSettingsRestore(std::optional<SettingsRestore> settingsRestore)
{
    if (ModelField::assign(m_settingsRestore, std::move(settingsRestore))) {
        emit settingsRestoreChanged();
    }
}

void BackupState::setBackupMessage(std::optional<QString> backupMessage)
{
    if (ModelField::assign(m_backupMessage, std::move(backupMessage))) {
        emit backupMessageChanged();
    }
}
