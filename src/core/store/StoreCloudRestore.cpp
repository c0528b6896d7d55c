#include "core/store/Store.h"

#include "core/store/RestoreTransaction.h"
#include "core/store/StoreFiles.h"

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
