#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/Paths.h"
#include "core/Result.h"
#include "core/connections/ConnectionLog.h"
#include "core/connections/CredentialVault.h"
#include "core/connections/Credentials.h"
#include "core/connections/LocalCredentials.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/records/AdjustmentExperiment.h"
#include "core/records/MorningMemory.h"
#include "core/records/StepAdjustment.h"
#include "core/records/UsageLog.h"
#include "core/store/CloudBackupFailure.h"
#include "core/store/LocalSecret.h"
#include "core/store/SealKey.h"

class Keychain;

/// The one owner of a store directory: it opens and hardens the records, publishes the settings, the
/// progress and the side records, and writes them back atomically, sealed and with backup copies. The rest
/// of the application reads its properties and changes them only through its operations. It runs on the
/// caller's thread, one call at a time.
class Store : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString directory READ directory CONSTANT)
    Q_PROPERTY(Config config READ config NOTIFY configChanged)
    Q_PROPERTY(AppState state READ state NOTIFY stateChanged)
    Q_PROPERTY(UsageLog usage READ usage NOTIFY usageChanged)
    Q_PROPERTY(std::optional<QDateTime> savedAt READ savedAt NOTIFY savedAtChanged)
    Q_PROPERTY(QStringList tampered READ tampered CONSTANT)
    Q_PROPERTY(bool recoveredFromDamage READ recoveredFromDamage CONSTANT)
    Q_PROPERTY(std::optional<Config> previousSettingsRestore READ previousSettingsRestore NOTIFY
                   previousSettingsRestoreChanged)
    Q_PROPERTY(std::optional<QDateTime> previousSettingsRestoredAt READ previousSettingsRestoredAt NOTIFY
                   previousSettingsRestoredAtChanged)
    Q_PROPERTY(std::optional<AdjustmentExperiment> adjustmentExperiment READ adjustmentExperiment NOTIFY
                   adjustmentExperimentChanged)
    Q_PROPERTY(std::optional<StepAdjustment> lastAdjustment READ lastAdjustment NOTIFY lastAdjustmentChanged)
    Q_PROPERTY(ConnectionLog connectionLog READ connectionLog NOTIFY connectionLogChanged)
    Q_PROPERTY(
        bool connectionLogWriteFailed READ connectionLogWriteFailed NOTIFY connectionLogWriteFailedChanged)
    Q_PROPERTY(QStringList anthropicModels READ anthropicModels WRITE setAnthropicModels NOTIFY
                   anthropicModelsChanged)
    Q_PROPERTY(bool credentialError READ credentialError NOTIFY credentialErrorChanged)
    Q_PROPERTY(bool cloudRecoveryBlocked READ cloudRecoveryBlocked NOTIFY cloudRecoveryBlockedChanged)
    Q_PROPERTY(int cloudRestoreRevision READ cloudRestoreRevision NOTIFY cloudRestoreRevisionChanged)
    Q_PROPERTY(bool stateWriteFailed READ stateWriteFailed NOTIFY stateWriteFailedChanged)
    Q_PROPERTY(
        bool morningMemoryWriteFailed READ morningMemoryWriteFailed NOTIFY morningMemoryWriteFailedChanged)
    Q_PROPERTY(std::optional<MorningMemory> morningMemory READ morningMemory NOTIFY morningMemoryChanged)
    Q_PROPERTY(bool pendingLocalWrites READ pendingLocalWrites NOTIFY pendingLocalWritesChanged)

public:
    /// Settles a cloud restore that a crash interrupted in `directory`.
    using RestoreRecovery = std::function<Result<void, CloudBackup::Failure>(const QString& directory)>;

    /// What an opening is given.
    struct Setup
    {
        /// The default store directory, the secrets folder and the commitment file.
        Paths paths;
        /// The store directory; empty for the default one.
        QString directory;
        /// True seals, false never seals; nothing seals only the default store directory.
        std::optional<bool> sealed;
        /// Where the service keys live. Nothing: a file vault for the default store directory, none for
        /// any other (its keys then stay in its settings file).
        std::shared_ptr<CredentialVault> credentialVault;
        /// Set by the developer modes: their throw-away stores are never hardened by a real commitment.
        bool ignoreEngagementFile = false;
        /// The clock's current moment.
        std::function<QDateTime()> now;
        /// Nothing: the restore transaction's own recovery.
        RestoreRecovery recoverRestore;
        /// The process's one-time move of keys out of the keychain, shared by its file vaults; nothing: the
        /// store keeps its own.
        LocalCredentials::KeychainMove* keychainMove = nullptr;
    };

    /// The store's files, each named once.
    static constexpr char configFile[] = "config.json";
    static constexpr char stateFile[] = "state.json";
    static constexpr char usageFile[] = "usage.json";
    static constexpr char lastAdjustmentFile[] = "last-adjustment.json";
    static constexpr char adjustmentExperimentFile[] = "adjustment-experiment.json";
    static constexpr char morningMemoryFile[] = "morning-memory.json";
    static constexpr char connectionsFile[] = "connections.json";
    static constexpr char previousSettingsRestoreFile[] = "settings-restore-previous.json";

    /// What `tampered` lists.
    static constexpr char configTamperTag[] = "config";
    static constexpr char stateTamperTag[] = "state";

    /// Opens the store: settles an interrupted cloud restore, gets the seal key, reads every record with
    /// its seal check and backup fallback, sets damaged settings aside, reports tampering, hardens the
    /// settings and moves service keys into the vault. Cannot fail: every problem ends in a default value,
    /// a flag or a report. `keychain` must outlive the store.
    Store(Setup setup, Keychain& keychain, QObject* parent = nullptr);
    ~Store() override;

    const QString& directory() const { return m_directory; }

    /// Whether this is the application's store directory (standardized paths equal).
    bool isDefaultDirectory() const;

    const Config& config() const { return m_config; }

    const AppState& state() const { return m_state; }

    const UsageLog& usage() const { return m_usage; }

    /// The moment of the last settings save; nothing before the first.
    const std::optional<QDateTime>& savedAt() const { return m_savedAt; }

    /// The sealed records whose seals failed at this opening: "config", then "state".
    const QStringList& tampered() const { return m_tampered; }

    /// No copy of the settings decoded at this opening; they were set aside and replaced by fresh ones.
    bool recoveredFromDamage() const { return m_recoveredFromDamage; }

    const std::optional<Config>& previousSettingsRestore() const { return m_previousSettingsRestore; }

    const std::optional<QDateTime>& previousSettingsRestoredAt() const
    {
        return m_previousSettingsRestoredAt;
    }

    const std::optional<AdjustmentExperiment>& adjustmentExperiment() const { return m_adjustmentExperiment; }

    const std::optional<StepAdjustment>& lastAdjustment() const { return m_lastAdjustment; }

    const ConnectionLog& connectionLog() const { return m_connectionLog; }

    bool connectionLogWriteFailed() const { return m_connectionLogWriteFailed; }

    /// The language models offered for the weekly review; set by the outbound services, never stored.
    const QStringList& anthropicModels() const { return m_anthropicModels; }

    void setAnthropicModels(const QStringList& models);

    /// The vault could not be read, written or verified: no settings are saved until a retry succeeds.
    bool credentialError() const { return m_credentialError; }

    /// An interrupted cloud restore could not be settled: the store refuses to save settings.
    bool cloudRecoveryBlocked() const { return m_cloudRecoveryBlocked; }

    int cloudRestoreRevision() const { return m_cloudRestoreRevision; }

    bool stateWriteFailed() const { return m_stateWriteFailed; }

    bool morningMemoryWriteFailed() const { return m_morningMemoryWriteFailed; }

    const std::optional<MorningMemory>& morningMemory() const { return m_morningMemory; }

    /// A save of the progress or of the morning memory is still owed.
    bool pendingLocalWrites() const { return m_stateWriteFailed || m_morningMemoryWriteFailed; }

    /// The settings with the passes per month bound to 1…31 and, while `commitment` is active at `now`,
    /// its frozen protections re-imposed.
    static Config harden(Config config, const std::optional<Engagement>& commitment, const QDateTime& now);

    /// The same, with the commitment file read now.
    Config harden(const Config& config) const;

    /// The running commitment: the commitment file when it decodes and is active now; nothing otherwise.
    std::optional<Engagement> activeCommitment() const;

    /// Saves the settings: hardened by a running commitment (which also keeps the stored task-export
    /// choices), keys in the vault, "config.json" written and read back. Only then are the settings and
    /// `savedAt` published. False, with the settings and the file as they were, on any refusal or failure
    /// (`credentialError`, `connectionLogWriteFailed` tell the lasting ones).
    [[nodiscard]] bool update(const Config& config);

    /// Tries the vault again after a failure (on the default store, the keychain too); clears
    /// `credentialError` when it succeeds.
    void retryCredentialAccess();

signals:
    void configChanged();
    void stateChanged();
    void usageChanged();
    void savedAtChanged();
    void previousSettingsRestoreChanged();
    void previousSettingsRestoredAtChanged();
    void adjustmentExperimentChanged();
    void lastAdjustmentChanged();
    void connectionLogChanged();
    void connectionLogWriteFailedChanged();
    void anthropicModelsChanged();
    void credentialErrorChanged();
    void cloudRecoveryBlockedChanged();
    void cloudRestoreRevisionChanged();
    void stateWriteFailedChanged();
    void morningMemoryWriteFailedChanged();
    void morningMemoryChanged();
    void pendingLocalWritesChanged();

private:
    QString filePath(const char* name) const;
    QDateTime now() const;
    std::shared_ptr<CredentialVault> makeLocalVault();

    void open(const std::optional<bool>& sealed, const RestoreRecovery& recoverRestore);
    void setDamagedSettingsAside();

    /// Writes the settings without their keys and checks them on disk; publishes them only then.
    /// False on any refusal or failure; the vault is put back as it was when a later step fails.
    [[nodiscard]] bool persistConfig(const Config& config);
    /// Whether "config.json" reads back, sealed, as `expected` after `bytes` were written to it.
    bool readsBackAs(const QString& path, const QByteArray& bytes, const Config& expected) const;
    /// Puts back what the vault held before a failed save; sets `credentialError` when that fails too.
    void rollBackCredentials(const std::optional<Credentials>& previous);
    /// Moves keys still written in the settings into the vault and publishes the complete settings.
    /// Its outcome is `credentialError`.
    void prepareCredentials();
    /// The settings with the LifeOS destination kept while the LifeOS key stays, a new one otherwise.
    Config normalizedDestination(const Config& config) const;
    /// Publishes `log`, then replaces both copies of "connections.json" by it and checks them.
    /// False (and `connectionLogWriteFailed`) when any step fails.
    [[nodiscard]] bool replaceInvalidatedConnectionLog(const ConnectionLog& log);
    /// Whether both copies of "connections.json" read back as `log` does through the file form.
    bool connectionLogOnDiskIs(const ConnectionLog& log) const;

    // Each publishes its field and notifies only when the value changes.
    void setConfig(const Config& config);
    void setState(const AppState& state);
    void setUsage(const UsageLog& usage);
    void setSavedAt(const std::optional<QDateTime>& moment);
    void setPreviousSettingsRestore(const std::optional<Config>& settings);
    void setPreviousSettingsRestoredAt(const std::optional<QDateTime>& moment);
    void setAdjustmentExperiment(const std::optional<AdjustmentExperiment>& experiment);
    void setLastAdjustment(const std::optional<StepAdjustment>& adjustment);
    void setConnectionLog(const ConnectionLog& log);
    void setConnectionLogWriteFailed(bool failed);
    void setCredentialError(bool error);
    void setCloudRecoveryBlocked(bool blocked);
    void setCloudRestoreRevision(int revision);
    void setStateWriteFailed(bool failed);
    void setMorningMemoryWriteFailed(bool failed);
    void setMorningMemory(const std::optional<MorningMemory>& memory);

    Paths m_paths;
    LocalSecret m_secrets;
    std::function<QDateTime()> m_now;
    bool m_ignoreEngagementFile = false;
    LocalCredentials::KeychainMove m_ownKeychainMove;
    LocalCredentials::KeychainMove* m_keychainMove = nullptr;

    QString m_directory;
    Config m_config;
    AppState m_state;
    UsageLog m_usage;
    std::optional<QDateTime> m_savedAt;
    QStringList m_tampered;
    bool m_recoveredFromDamage = false;
    std::optional<Config> m_previousSettingsRestore;
    std::optional<QDateTime> m_previousSettingsRestoredAt;
    std::optional<AdjustmentExperiment> m_adjustmentExperiment;
    std::optional<StepAdjustment> m_lastAdjustment;
    std::optional<SealKey> m_sealKey;
    ConnectionLog m_connectionLog;
    bool m_connectionLogWriteFailed = false;
    QStringList m_anthropicModels;
    std::shared_ptr<CredentialVault> m_credentialVault;
    bool m_credentialError = false;
    bool m_cloudRecoveryBlocked = false;
    int m_cloudRestoreRevision = 0;
    bool m_stateWriteFailed = false;
    bool m_morningMemoryWriteFailed = false;
    std::optional<UsageLog> m_liveUsage;
    QDateTime m_usagePublishedAt;
    std::optional<MorningMemory> m_morningMemory;
};
