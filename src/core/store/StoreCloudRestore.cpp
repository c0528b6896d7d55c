#include "core/store/Store.h"

#include "core/cloud/CloudRestore.h"
#include "core/connections/Credentials.h"
#include "core/store/RestoreTransaction.h"
#include "core/store/Seal.h"
#include "core/store/StoreFiles.h"
#include "core/store/TextFile.h"

// Cloud restore, its undo and the recovery of an interrupted one: every file goes through the restore
// transaction, so a crash leaves the old files or the new ones, never a mixture.

namespace {

/// The local text a merge starts from: empty when the file is missing, nothing when it exists but cannot be
/// read as text. A file read as empty would be replaced by the snapshot's copy, and its own lines lost.
std::optional<QString> localText(const QString& path)
{
    Result<QString, TextFile::ReadError> read = TextFile::read(path);
    if (read) {
        return std::move(*read);
    }
    if (read.error() == TextFile::ReadError::missing) {
        return QString();
    }
    return std::nullopt;
}

}  // namespace

QString Store::sealsOffRestoreRefusal()
{
    return tr(
        "Restauration impossible tant que la clé qui scelle tes données est illisible : rétablis l’accès "
        "au dossier « Zelmar Secrets », puis relance Zelmar.");
}

bool Store::quietForCloudRestore() const
{
    // Files written without their seals would be reported as edited by hand once the key is back.
    if (m_config.enabled || m_sealsOff) {
        return false;
    }
    if (m_credentialError || m_cloudRecoveryBlocked || m_stateWriteFailed || m_morningMemoryWriteFailed) {
        return false;
    }
    return true;
}

bool Store::forgetConnectionChecks()
{
    const bool empty = m_connectionLog.records.empty() && m_connectionLog.operationRecords.empty();
    if (empty && !m_connectionLogWriteFailed) {
        return true;
    }
    return replaceInvalidatedConnectionLog(ConnectionLog());
}

bool Store::restoreCloud(const CloudRestore& proposal, const RestoreTransaction::Interruption& interruption)
{
    // The checks run in this order so that the cheap ones refuse before any file is read.
    if (!quietForCloudRestore() || m_config != proposal.current || activeCommitment() || loadRitualDraft()) {
        return false;
    }
    const auto fingerprint = RestoreTransaction::fingerprint(m_directory);
    if (!fingerprint || *fingerprint != proposal.localFingerprint) {
        return false;
    }

    const Config settings = normalizedDestination(proposal.settings);
    if (!forgetConnectionChecks()) {
        return false;
    }
    const auto blockIfPending = [this] {
        setCloudRecoveryBlocked(StoreFiles::restorePending(m_directory));
        return false;
    };
    const auto state = proposal.mergedState(m_state);
    const auto usage = proposal.mergedUsage(m_liveUsage.value_or(m_usage));
    if (!state || !usage) {
        return blockIfPending();
    }

    RestoreTransaction::Contents contents;
    // Each sealed record goes in twice with the same bytes, each copy with the same seal.
    const auto enter = [this,
                        &contents](const std::optional<QByteArray>& bytes, const char* main, bool sealed) {
        if (!bytes) {
            return false;
        }
        const QString backup = StoreFiles::backupPath(QLatin1String(main));
        contents[QLatin1String(main)] = *bytes;
        contents[backup] = *bytes;
        if (sealed && m_sealKey) {
            const QByteArray seal = Seal::signature(*bytes, *m_sealKey).toUtf8();
            contents[StoreFiles::sealPath(QLatin1String(main))] = seal;
            contents[StoreFiles::sealPath(backup)] = seal;
        }
        return true;
    };
    // Beside a vault the keys never reach the settings file; they stay in memory until the next save.
    const Config fileSettings = m_credentialVault ? Credentials::removingFrom(settings) : settings;
    if (!enter(StoreFiles::encode(Json::encode(fileSettings)), configFile, true)
        || !enter(StoreFiles::encode(Json::encode(*state)), stateFile, true)
        || !enter(StoreFiles::encode(Json::encode(*usage)), usageFile, false)) {
        return blockIfPending();
    }
    // A local file that cannot be read as text keeps its bytes: its part of the restore is skipped, and said.
    QStringList keptAsTheyWere;
    if (proposal.files.count(QLatin1String(journalFile))) {
        if (const std::optional<QString> local = localText(journalPath())) {
            contents[QLatin1String(journalFile)] = proposal.mergedJournal(*local).toUtf8();
        } else {
            keptAsTheyWere.append(QLatin1String(journalFile));
        }
    }
    if (proposal.files.count(QLatin1String(emergencyLogFile))) {
        if (const std::optional<QString> local = localText(emergencyLogPath())) {
            if (const std::optional<QString> log = proposal.mergedEmergencyLog(*local)) {
                contents[QLatin1String(emergencyLogFile)] = log->toUtf8();
            }
        } else {
            keptAsTheyWere.append(QLatin1String(emergencyLogFile));
        }
    }

    if (!RestoreTransaction::apply(contents, m_directory, {}, interruption)) {
        return blockIfPending();
    }
    setConfig(settings);
    setState(*state);
    setUsage(*usage);
    m_liveUsage = *usage;
    setSavedAt(now());
    m_cloudRestoreKept = keptAsTheyWere;
    setCloudRestoreRevision(m_cloudRestoreRevision + 1);
    return true;
}

bool Store::undoCloudRestore(const RestoreTransaction::Interruption& interruption)
{
    if (!quietForCloudRestore() || activeCommitment() || loadRitualDraft()) {
        return false;
    }
    if (!forgetConnectionChecks()) {
        return false;
    }
    if (!RestoreTransaction::undo(m_directory, interruption)) {
        setCloudRecoveryBlocked(StoreFiles::restorePending(m_directory));
        return false;
    }
    // No settings file before the restore: the files stay undone, and the settings in memory stay.
    std::optional<Config> config =
        StoreFiles::read<Config>(filePath(configFile), m_sealKey, unsealedSaves(configFile)).value;
    if (!config) {
        return false;
    }
    if (m_credentialVault) {
        config = Credentials::of(m_config).applyingTo(std::move(*config));
    }
    setConfig(*config);
    setState(StoreFiles::read<AppState>(filePath(stateFile), m_sealKey, unsealedSaves(stateFile))
                 .value.value_or(AppState()));
    const UsageLog usage =
        StoreFiles::read<UsageLog>(filePath(usageFile), std::nullopt).value.value_or(UsageLog());
    setUsage(usage);
    m_liveUsage = usage;
    setCloudRestoreRevision(m_cloudRestoreRevision + 1);
    return true;
}

bool Store::retryCloudRecovery()
{
    if (!m_cloudRecoveryBlocked) {
        return true;
    }
    if (!RestoreTransaction::recover(m_directory)) {
        return false;
    }
    const StoreFiles::Read<Config> config =
        StoreFiles::read<Config>(filePath(configFile), m_sealKey, unsealedSaves(configFile));
    if (!config.value) {
        return false;
    }
    // The settings that come back were saved before the restore; a commitment running now still binds them.
    setConfig(harden(*config.value));
    setState(StoreFiles::read<AppState>(filePath(stateFile), m_sealKey, unsealedSaves(stateFile))
                 .value.value_or(AppState()));
    const UsageLog usage =
        StoreFiles::read<UsageLog>(filePath(usageFile), std::nullopt).value.value_or(UsageLog());
    setUsage(usage);
    m_liveUsage = usage;
    setCloudRecoveryBlocked(false);
    prepareCredentials();
    setCloudRestoreRevision(m_cloudRestoreRevision + 1);
    return !m_credentialError;
}
