/*
 * Keeps two independent optional values about the settings' backup and signals when either
 * changes. A write through a property goes through the same setter as a direct call, so both
 * routes emit alike.
 */
#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "core/model/SettingsRestore.h"

/// The settings' export and import: the restore waiting for its confirmation and the message of the last
/// export or import.
class BackupState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<SettingsRestore> settingsRestore READ settingsRestore WRITE setSettingsRestore
                   NOTIFY settingsRestoreChanged)
    Q_PROPERTY(std::optional<QString> backupMessage READ backupMessage WRITE setBackupMessage NOTIFY
                   backupMessageChanged)

public:
    using QObject::QObject;

    // A reference to the member itself: a later setter call changes what the caller sees, so copy
    // it to keep the old value.
    const std::optional<SettingsRestore>& settingsRestore() const { return m_settingsRestore; }

    const std::optional<QString>& backupMessage() const { return m_backupMessage; }

    void setSettingsRestore(std::optional<SettingsRestore> settingsRestore);
    void setBackupMessage(std::optional<QString> backupMessage);

signals:
    void settingsRestoreChanged();
    void backupMessageChanged();

private:
    std::optional<SettingsRestore> m_settingsRestore;
    std::optional<QString> m_backupMessage;
};
