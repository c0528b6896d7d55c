#include "core/store/Store.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "core/json/Json.h"
#include "core/model/SettingsBackup.h"
#include "core/store/PrivateFolder.h"
#include "core/store/StoreFiles.h"
#include "core/store/TextFile.h"
#include "core/time/Calendar.h"

// Settings restore and step adjustments: settings replaced on the user's request, with what is needed to go
// back.

namespace {

/// "2026-03-07T06-30-15Z-<UUID>.json": sorts by time, never collides, and holds no ":".
QString historyName(const QDateTime& moment)
{
    return Json::isoDate(moment).replace(QLatin1Char(':'), QLatin1Char('-')) + QLatin1Char('-')
           + Json::uuidText(QUuid::createUuid()) + QStringLiteral(".json");
}

}  // namespace

bool Store::restoreSettings(const SettingsRestore& proposal, bool engaged)
{
    // Settings may only be strengthened during a commitment; a restore could weaken them.
    if (engaged || activeCommitment()) {
        return false;
    }
    // A proposal previewed against other settings would silently undo the changes made since.
    if (m_config != proposal.current) {
        return false;
    }
    // Checked before the copies too: nothing of the store may change while a cloud restore is pending.
    if (StoreFiles::restorePending(m_directory)) {
        return false;
    }
    const QDateTime moment = now();
    const Result<QByteArray, SettingsBackup::ExportError> data =
        SettingsBackup::exportFile(m_config, moment, std::nullopt);
    if (!data || !keepReplacedSettings(*data, moment)) {
        return false;
    }
    if (!persistConfig(harden(proposal.proposed()))) {
        return false;
    }
    setPreviousSettingsRestore(SettingsBackup::read(*data));
    const std::optional<SettingsBackup::Information> information = SettingsBackup::information(*data);
    setPreviousSettingsRestoredAt(information ? information->createdAt : std::nullopt);
    setSavedAt(moment);
    return true;
}

bool Store::keepReplacedSettings(const QByteArray& data, const QDateTime& moment)
{
    const std::optional<PrivateFolder> folder = PrivateFolder::open(m_directory, false);
    const std::optional<PrivateFolder> history =
        folder ? folder->subfolder(QLatin1String(settingsRestoreHistoryFolder), true) : std::nullopt;
    if (!history || !history->write(historyName(moment), data)) {
        return false;
    }
    const QString previous = filePath(previousSettingsRestoreFile);
    return folder->write(QLatin1String(previousSettingsRestoreFile), data)
           && StoreFiles::readBytes(previous) == data;
}

bool Store::saveAdjustment(const StepAdjustment& adjustment)
{
    const AdjustmentExperiment experiment = AdjustmentExperiment::make(
        adjustment, m_state, Calendar(homeZone()), m_config.resetHour, m_config.resetMinute);
    const QString experimentPath = filePath(adjustmentExperimentFile);
    const bool experimentWritten =
        writeSealed(StoreFiles::encode(Json::encode(experiment)), adjustmentExperimentFile);
    // What the disk holds is what the next opening shows: the measure is published from there.
    setAdjustmentExperiment(StoreFiles::read<AdjustmentExperiment>(
                                experimentPath, m_sealKey, unsealedSaves(adjustmentExperimentFile))
                                .value);
    setLastAdjustment(adjustment);
    const bool adjustmentWritten =
        writeSealed(StoreFiles::encode(Json::encode(adjustment)), lastAdjustmentFile);
    return experimentWritten && adjustmentWritten;
}

bool Store::undoAdjustment(bool engaged)
{
    if (activeCommitment() || !m_lastAdjustment || !m_lastAdjustment->canUndo(m_config, engaged)) {
        return false;
    }
    Config config = m_config;
    for (Step& step : config.steps) {
        if (step.id == m_lastAdjustment->applied.id) {
            step = m_lastAdjustment->original;
            break;
        }
    }
    if (!update(config)) {
        return false;
    }
    setLastAdjustment(std::nullopt);
    // The measure stays: it stops counting by itself once the applied step is gone from the settings.
    const QString main = filePath(lastAdjustmentFile);
    const QString backup = StoreFiles::backupPath(main);
    for (const QString& path : {main, backup, StoreFiles::sealPath(main), StoreFiles::sealPath(backup)}) {
        QFile::remove(path);
    }
    return true;
}
