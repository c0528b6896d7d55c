#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "core/Paths.h"
#include "core/Result.h"
#include "core/connections/ConnectionLog.h"
#include "core/connections/CredentialVault.h"
#include "core/connections/Credentials.h"
#include "core/connections/LocalCredentials.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/model/SettingsRestore.h"
#include "core/records/AdjustmentExperiment.h"
#include "core/records/MorningMemory.h"
#include "core/records/RitualDraft.h"
#include "core/records/StepAdjustment.h"
#include "core/records/UsageLog.h"
#include "core/store/CloudBackupFailure.h"
#include "core/store/DraftWriter.h"
#include "core/store/EncodedRecord.h"
#include "core/store/LocalSecret.h"
#include "core/store/RestoreTransaction.h"
#include "core/store/SealKey.h"
#include "core/store/StoreFiles.h"

class Keychain;
struct CloudRestore;

/// The one owner of a store directory: it opens and hardens the records, publishes the settings, the
/// progress and the side records, and writes them back atomically, sealed and with backup copies. The rest
/// of the application reads its properties and changes them only through its operations. It runs on the
/// caller's thread, one call at a time; only the checkpoints of the ritual in progress are written on a
/// thread of the store's own, and every other operation waits for them before it touches a file.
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
    Q_PROPERTY(bool sealsOff READ sealsOff CONSTANT)
    Q_PROPERTY(bool adoptedUnsealedSaves READ adoptedUnsealedSaves CONSTANT)
    Q_PROPERTY(QStringList setAside READ setAside CONSTANT)
    Q_PROPERTY(int stepsSetAside READ stepsSetAside CONSTANT)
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
    Q_PROPERTY(bool configWriteFailed READ configWriteFailed NOTIFY configWriteFailedChanged)
    Q_PROPERTY(bool cloudRecoveryBlocked READ cloudRecoveryBlocked NOTIFY cloudRecoveryBlockedChanged)
    Q_PROPERTY(int cloudRestoreRevision READ cloudRestoreRevision NOTIFY cloudRestoreRevisionChanged)
    Q_PROPERTY(bool stateWriteFailed READ stateWriteFailed NOTIFY stateWriteFailedChanged)
    Q_PROPERTY(
        bool morningMemoryWriteFailed READ morningMemoryWriteFailed NOTIFY morningMemoryWriteFailedChanged)
    Q_PROPERTY(std::optional<MorningMemory> morningMemory READ morningMemory NOTIFY morningMemoryChanged)
    Q_PROPERTY(bool pendingLocalWrites READ pendingLocalWrites NOTIFY pendingLocalWritesChanged)
    Q_PROPERTY(bool journalWriteFailed READ journalWriteFailed NOTIFY journalWriteFailedChanged)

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
        /// The home time zone, in which journal notes are dated and ritual days counted; nothing: the
        /// machine's zone.
        std::function<QTimeZone()> homeZone;
        /// Nothing: the restore transaction's own recovery.
        RestoreRecovery recoverRestore;
        /// The process's one-time move of keys out of the keychain, shared by its file vaults; nothing: the
        /// store keeps its own.
        LocalCredentials::KeychainMove* keychainMove = nullptr;
        /// Runs on the writer's thread before each checkpoint is written; tests hold the writes back in it.
        std::function<void()> beforeCheckpointWrite;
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
    static constexpr char settingsRestoreHistoryFolder[] = "settings-restore-history";
    static constexpr char ritualDraftFile[] = "ritual-draft.json";
    static constexpr char journalFile[] = "journal.md";
    static constexpr char emergencyLogFile[] = "secours.log";
    /// The fingerprints of the sealed records' bytes written while the seal key could not be had.
    static constexpr char unsealedSavesFile[] = "unsealed-saves.json";
    /// What an opening found (records edited, damaged or taken from unsealed saves), written when it found
    /// something and removed by `openingReportRecorded`. It only says what was found: the records stay as
    /// found until then.
    static constexpr char openingReportFile[] = "opening-report.json";

    /// How many of the latest days the usage log keeps.
    static constexpr int usageDaysKept = 120;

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

    /// Sealing was asked for but no seal key could be had (its file exists and cannot be read, or a new
    /// one cannot be stored): the sealed records were read without their seals checked and are written
    /// without seals. Each such save is remembered in "unsealed-saves.json", so that once the key is back
    /// the store's own saves are sealed again rather than reported as tampering (and shown as adopted, see
    /// `adoptedUnsealedSaves`), while any other change is reported. A cloud restore and its undo are refused
    /// meanwhile: their files could not be sealed.
    bool sealsOff() const { return m_sealsOff; }

    /// At this opening, with the key, records were taken on the strength of "unsealed-saves.json" and sealed
    /// again. That record carries no seal of its own: saves made during a real key outage and a forged record
    /// look alike, so the change is taken, not reported as tampering, but it must be shown.
    bool adoptedUnsealedSaves() const { return m_adoptedUnsealedSaves; }

    /// The files of the store that this opening found to be something else than a regular file (a folder, a
    /// link, a pipe) and moved out of the way under their "corrupt" name: not an edit, but to be said.
    const QStringList& setAside() const { return m_setAside; }

    /// How many steps of the programs did not decode at this opening: each was taken out of its list and
    /// kept aside in its program (`Program::setAsideSteps`), which the opening saves.
    int stepsSetAside() const { return m_stepsSetAside; }

    /// Tells the store that what this opening reported (`tampered`, `recoveredFromDamage`,
    /// `adoptedUnsealedSaves`) is now recorded in the progress on disk. Only then does a store that seals
    /// set damaged settings aside, seal again the records taken from unsealed saves and save the settings,
    /// sealed: until then the records stay as found, so that every opening finds them again, whatever
    /// happened to "opening-report.json". False when the report could not be removed.
    bool openingReportRecorded();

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

    /// The last write of "config.json" failed, the one of the opening included.
    bool configWriteFailed() const { return m_configWriteFailed; }

    /// An interrupted cloud restore could not be settled: the store refuses to save settings.
    bool cloudRecoveryBlocked() const { return m_cloudRecoveryBlocked; }

    int cloudRestoreRevision() const { return m_cloudRestoreRevision; }

    bool stateWriteFailed() const { return m_stateWriteFailed; }

    bool morningMemoryWriteFailed() const { return m_morningMemoryWriteFailed; }

    const std::optional<MorningMemory>& morningMemory() const { return m_morningMemory; }

    /// A save of the progress or of the morning memory is still owed.
    bool pendingLocalWrites() const { return m_stateWriteFailed || m_morningMemoryWriteFailed; }

    /// The last attempt to add something to the journal failed: a note or a ritual's writing is not in it.
    bool journalWriteFailed() const { return m_journalWriteFailed; }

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
    /// As `update`, for a value the program fills in by itself (the signal key made at the first start):
    /// nothing the user changed was saved, so `savedAt` stays as it was.
    [[nodiscard]] bool fillIn(const Config& config);

    /// Tries the vault again after a failure (on the default store, the keychain too); clears
    /// `credentialError` when it succeeds.
    void retryCredentialAccess();

    // Screen time and connection checks.

    /// Adds `seconds` of foreground time of the application on `day` to the live usage log, and publishes
    /// that log when the last publication is at least a minute before `now`. Writes nothing.
    void record(double seconds,
                const QString& bundleID,
                const QString& name,
                const QString& day,
                const QDateTime& now);
    /// Trims the usage log to its latest days, publishes it when it changed and writes "usage.json". False
    /// when the write failed; the log stays in memory and the next save writes it again.
    [[nodiscard]] bool saveUsage();
    /// Records the outcome of one connection check now and writes "connections.json". The new log is
    /// published either way; false, with `connectionLogWriteFailed`, when the write failed.
    [[nodiscard]] bool
    recordConnection(ConnectionKind kind, const QString& operation, bool success, const QString& code);

    // Progress and the morning memory: published first, written second; the flags tell what is owed.

    /// Publishes the progress and writes "state.json". False, with `stateWriteFailed`, when the write failed.
    [[nodiscard]] bool update(const AppState& state);
    /// Publishes the memory and writes "morning-memory.json" (never sealed). False, with
    /// `morningMemoryWriteFailed`, when the write failed.
    [[nodiscard]] bool saveMorningMemory(const MorningMemory& memory);
    /// Forgets the memory: nothing is owed for it any more, and its files are deleted (even while a cloud
    /// restore is pending: they are not the restore's).
    void clearMorningMemory();
    /// Writes again whatever a failed save still owes. True when nothing is owed any more.
    [[nodiscard]] bool retryLocalWrites();

    // The ritual in progress, the journal and the emergency log.

    /// The saved ritual draft; nothing when there is none or no copy carries a valid seal.
    std::optional<RitualDraft> loadRitualDraft() const;
    /// Writes the draft, sealed, and reads it back. True only when the draft now on disk carries the given
    /// `revision`: the newest state survives a crash.
    [[nodiscard]] bool saveRitualDraft(const RitualDraft& draft);
    /// Starts the interrupted ritual again from its first step: the draft must be the one on disk; its
    /// writing, the interrupted step's included, goes to the journal first, and the new run is saved.
    /// Nothing when any of that fails.
    std::optional<RitualDraft> restarting(const RitualDraft& draft, const QDateTime& at);
    /// Adds the draft's written pieces (and, with `includeUnfinished`, the interrupted step's) to the
    /// journal, each once. True when the journal holds them. False, writing nothing and raising
    /// `journalWriteFailed`, when the journal exists but is not readable text, when it cannot be replaced,
    /// or while a cloud restore is pending.
    [[nodiscard]] bool journalDraft(const RitualDraft& draft, bool includeUnfinished);
    /// Deletes the draft and its copies and seals, unless a local save is still owed: the draft then stays
    /// as the last record of the ritual.
    void clearRitualDraft();
    /// Hands the checkpoint to the writer's thread and returns at once: the older journal writings, the
    /// draft (written and read back as `saveRitualDraft` does) and its finished writings, in that order,
    /// each step only after the one before succeeded. `draftCheckpointed` tells the outcome on this thread.
    void checkpointLater(DraftCheckpoint checkpoint);
    /// Returns once every checkpoint handed over is written, its outcome told.
    void waitForCheckpoints();

    /// "journal.md" and "secours.log" in the store directory.
    QString journalPath() const;
    QString emergencyLogPath() const;

    /// Adds a dated note at the end of the journal; a missing journal is created with the note alone. A
    /// journal that exists but cannot be opened is never replaced. False, with `journalWriteFailed`, when
    /// the note was not added (also while a cloud restore is pending or could not be settled).
    [[nodiscard]] bool appendJournal(const QString& title, const QString& text, const QDateTime& at);
    /// Adds a line to "secours.log" for an accepted emergency code. False when it was not added.
    [[nodiscard]] bool logEmergency(const QDateTime& at);

    // Settings restore and step adjustments; both refused while a commitment runs.

    /// Applies a previewed settings import: the settings in force are kept first, in the export form, as
    /// "settings-restore-previous.json" and in "settings-restore-history", then the proposal is saved.
    /// False when a commitment runs, when the settings changed since the preview, while a cloud restore is
    /// pending, or when a copy or the save fails.
    [[nodiscard]] bool restoreSettings(const SettingsRestore& proposal, bool engaged);
    /// Records a step change with its before-and-after measure and publishes both; the change is published
    /// even when its files cannot be written. False when a file was not written.
    [[nodiscard]] bool saveAdjustment(const StepAdjustment& adjustment);
    /// Puts back the step the last adjustment replaced, while it was not changed since. False, changing
    /// nothing, when a commitment runs, there is nothing to undo, or the settings cannot be saved.
    [[nodiscard]] bool undoAdjustment(bool engaged);

    // Cloud restore.

    /// Settles an interrupted cloud restore that the opening could not settle: the tracked files are put back
    /// as the restore's backup holds them, the settings, progress and usage are read again and published,
    /// the store is unblocked and the vault prepared. True when nothing was blocked, or when it was settled
    /// and the vault answered; false, still blocked, when the recovery or the settings read fails again.
    [[nodiscard]] bool retryCloudRecovery();
    /// Writes a previewed cloud restore through the restore transaction: the snapshot's settings, and its
    /// progress, usage, journal and emergency log merged with the local ones (a local journal or emergency
    /// log that exists but cannot be read as text is left as it is, see `cloudRestoreKept`); then publishes
    /// them and raises
    /// `cloudRestoreRevision`. False, nothing changed, unless the ritual is off, the seals are not off (see
    /// `sealsOffRestoreRefusal`), no failure flag is set, no
    /// commitment runs, no ritual is in progress, and neither the settings nor the tracked files changed
    /// since the preview. False also when a later step fails; the connection log then stays emptied, and
    /// `cloudRecoveryBlocked` is set when the transaction could not be rolled back. `interruption` stands in
    /// for a crash or a failing disk in tests.
    [[nodiscard]] bool restoreCloud(const CloudRestore& proposal,
                                    const RestoreTransaction::Interruption& interruption = {});

    /// The files the last cloud restore of this run left as they were because they could not be read as text
    /// ("journal.md", "secours.log"): the snapshot's entries were not merged into them.
    const QStringList& cloudRestoreKept() const { return m_cloudRestoreKept; }

    /// Puts back the tracked files the last cloud restore replaced, while none changed since, and publishes
    /// them read again (the service keys kept from memory beside a vault). Refused as a restore is, without
    /// the preview checks; `cloudRecoveryBlocked` is set when an interrupted undo left its marker.
    [[nodiscard]] bool undoCloudRestore(const RestoreTransaction::Interruption& interruption = {});
    /// What the recovery section says when a restore or its undo is refused because `sealsOff` is set.
    static QString sealsOffRestoreRefusal();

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
    void configWriteFailedChanged();
    void cloudRecoveryBlockedChanged();
    void cloudRestoreRevisionChanged();
    void stateWriteFailedChanged();
    void morningMemoryWriteFailedChanged();
    void morningMemoryChanged();
    void pendingLocalWritesChanged();
    void journalWriteFailedChanged();
    /// A checkpoint handed to `checkpointLater` was written, or failed; a checkpoint replaced by a newer one
    /// before it started has no outcome of its own.
    void draftCheckpointed(const DraftCheckpoint::Outcome& outcome);

private:
    QString filePath(const char* name) const;
    QDateTime now() const;
    QTimeZone homeZone() const;
    std::shared_ptr<CredentialVault> makeLocalVault();

    void open(const std::optional<bool>& sealed, const RestoreRecovery& recoverRestore);

    /// Reads "unsealed-saves.json" into `m_unsealedSaves`.
    void loadUnsealedSaves();
    /// The fingerprints of the bytes of `name` that the store wrote itself without a seal.
    QList<QByteArray> unsealedSaves(const char* name) const;
    /// Writes a sealed record: with the key, sealed, and then no longer remembered as unsealed; while the
    /// seals are off, only once its fingerprint is remembered on disk; otherwise plainly. False when
    /// `bytes` is nothing or any step fails.
    /// With a `memo`, the seals of bytes met again are taken from it.
    [[nodiscard]] bool writeSealed(const std::optional<QByteArray>& bytes,
                                   const char* name,
                                   StoreFiles::SealMemo* memo = nullptr);
    /// With the key, seals again the bytes of each named record that a read took on the strength of their
    /// remembered fingerprint, and forgets every other fingerprint. Without the key, changes nothing.
    void adoptUnsealedSaves(const std::vector<std::pair<const char*, std::optional<QByteArray>>>& taken);
    /// Writes the remembered fingerprints; an empty list removes the file. False when that fails.
    [[nodiscard]] bool saveUnsealedSaves() const;
    /// Moves `name` aside when something else than a regular file lies there, and lists it in `setAside`.
    void setAsideIfNotAFile(const char* name);
    /// Writes this opening's report durably; false when it is not on disk.
    [[nodiscard]] bool saveOpeningReport() const;
    void setDamagedSettingsAside();

    /// Waits for the checkpoint writer, except on its own thread.
    void waitForDraftWriter() const;
    /// Takes the outcomes the writer finished (waiting for it first with `wait`) and publishes their journal
    /// results; they are told by `tellCheckpoints`.
    void collectCheckpoints(bool wait);
    void tellCheckpoints();
    /// Runs on the writer's thread.
    DraftCheckpoint::Outcome writeCheckpoint(const DraftCheckpoint& checkpoint);
    std::optional<RitualDraft> readRitualDraft() const;
    bool writeRitualDraft(const RitualDraft& draft);
    /// Adds the draft's pieces to the journal; nothing when it already holds them, else whether the write
    /// succeeded. Publishes no flag.
    std::optional<bool> writeDraftJournal(const RitualDraft& draft, bool includeUnfinished);

    /// Writes the settings without their keys and checks them on disk; publishes them only then.
    /// False on any refusal or failure; the vault is put back as it was when a later step fails.
    [[nodiscard]] bool persistConfig(Config config);
    /// Whether "config.json" reads back, sealed, as `expected` after `bytes` were written to it.
    bool readsBackAs(const QString& path, const QByteArray& bytes, const Config& expected);
    /// Puts back what the vault held before a failed save; sets `credentialError` when that fails too.
    void rollBackCredentials(const std::optional<Credentials>& previous);
    /// Moves keys still written in the settings into the vault and publishes the complete settings.
    /// Its outcome is `credentialError`. With `writeSettings` false, "config.json" keeps its bytes (and the
    /// keys written in it).
    void prepareCredentials(bool writeSettings = true);
    /// The settings with the LifeOS destination kept while the LifeOS key stays, a new one otherwise.
    Config normalizedDestination(Config config) const;
    /// Publishes `log`, then replaces both copies of "connections.json" by it and checks them.
    /// False (and `connectionLogWriteFailed`) when any step fails.
    [[nodiscard]] bool replaceInvalidatedConnectionLog(const ConnectionLog& log);
    /// Whether both copies of "connections.json" read back as `log` does through the file form.
    bool connectionLogOnDiskIs(const ConnectionLog& log) const;
    /// Whether a cloud restore or its undo may run: ritual off, seals not off, no failure flag (the
    /// commitment and the ritual draft are checked by each caller).
    bool quietForCloudRestore() const;
    /// Empties the connection log unless it already is, on disk too: checks made with other settings no
    /// longer apply. False when that write fails.
    [[nodiscard]] bool forgetConnectionChecks();
    /// Adds `text` at the end of the file; false while a cloud restore is pending or could not be settled,
    /// and when the file exists but is not readable text.
    [[nodiscard]] bool append(const QString& text, const QString& path);
    /// Keeps the settings being replaced in the export form; false when a copy is not on disk as written.
    [[nodiscard]] bool keepReplacedSettings(const QByteArray& data, const QDateTime& moment);

    // Each publishes its field and notifies only when the value changes.
    void setConfig(Config config);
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
    void setConfigWriteFailed(bool failed);
    void setCloudRecoveryBlocked(bool blocked);
    void setCloudRestoreRevision(int revision);
    void setStateWriteFailed(bool failed);
    void setMorningMemoryWriteFailed(bool failed);
    void setMorningMemory(const std::optional<MorningMemory>& memory);
    void setJournalWriteFailed(bool failed);

    Paths m_paths;
    LocalSecret m_secrets;
    std::function<QDateTime()> m_now;
    std::function<QTimeZone()> m_homeZone;
    bool m_ignoreEngagementFile = false;
    LocalCredentials::KeychainMove m_ownKeychainMove;
    LocalCredentials::KeychainMove* m_keychainMove = nullptr;

    QString m_directory;
    Config m_config;

    /// The settings as last written to "config.json": the next save encodes only the lists that changed,
    /// writes again the text of those that did not, and decodes only what it encoded.
    struct WrittenConfig
    {
        Config config;         ///< without their keys
        EncodedRecord record;  ///< their JSON and its text
        Config decoded;        ///< what that JSON decodes to
    };

    std::optional<WrittenConfig> m_writtenConfig;
    /// The seals of the settings' bytes: each save finds the bytes of the last one on disk twice, and
    /// reads back its own.
    StoreFiles::SealMemo m_configSeals;
    AppState m_state;
    UsageLog m_usage;
    std::optional<QDateTime> m_savedAt;
    QStringList m_tampered;
    bool m_recoveredFromDamage = false;
    bool m_sealsOff = false;
    bool m_adoptedUnsealedSaves = false;
    QStringList m_setAside;
    int m_stepsSetAside = 0;
    /// What the opening found is sealed again only once it is recorded (`openingReportRecorded`).
    bool m_resealOwed = false;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_takenUnsealed;
    std::map<QString, QList<QByteArray>> m_unsealedSaves;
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
    bool m_configWriteFailed = false;
    bool m_cloudRecoveryBlocked = false;
    int m_cloudRestoreRevision = 0;
    QStringList m_cloudRestoreKept;
    bool m_stateWriteFailed = false;
    bool m_morningMemoryWriteFailed = false;
    std::optional<UsageLog> m_liveUsage;
    QDateTime m_usagePublishedAt;
    std::optional<MorningMemory> m_morningMemory;
    bool m_journalWriteFailed = false;
    std::function<void()> m_beforeCheckpointWrite;
    std::vector<DraftCheckpoint::Outcome> m_untoldCheckpoints;
    /// Last: the thread stops before anything it writes with goes.
    std::unique_ptr<DraftWriter> m_draftWriter;
};
