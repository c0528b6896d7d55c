#include "core/store/Store.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include "core/connections/TaskExportScope.h"
#include "core/json/Json.h"
#include "core/model/SettingsBackup.h"
#include "core/store/PrivateFolder.h"
#include "core/store/RestoreTransaction.h"
#include "core/store/Seal.h"
#include "core/store/StoreFiles.h"
#include "core/store/TextFile.h"

namespace {

/// Deletes the file at `path` when there is one; false when something else lies there (a folder, a
/// symbolic link) or the deletion fails.
bool removeRegularFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(status.st_mode) && ::unlink(name.constData()) == 0;
}

/// The value as it comes back from its file: encoded in the store's form and decoded again (dates lose
/// their fractions of a second, older forms are brought up to date).
template <typename T>
std::optional<T> throughFileForm(const T& value)
{
    const std::optional<QByteArray> bytes = StoreFiles::encode(Json::encode(value));
    const std::optional<QJsonValue> json = bytes ? StoreFiles::parse(*bytes) : std::nullopt;
    return json ? Json::decode<T>(*json) : std::nullopt;
}

/// "config.json" → "config.corrupt-<seconds>.json", in the same folder.
QString setAsidePath(const QString& path, qint64 seconds)
{
    const QFileInfo file(path);
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".corrupt-")
           + QString::number(seconds) + QStringLiteral(".json");
}

template <typename T>
bool assign(T& field, const T& value)
{
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

}  // namespace

Store::Store(Setup setup, Keychain& keychain, QObject* parent)
    : QObject(parent)
    , m_paths(std::move(setup.paths))
    , m_secrets(m_paths.secretsDirectory(), keychain)
    , m_now(std::move(setup.now))
    , m_homeZone(std::move(setup.homeZone))
    , m_ignoreEngagementFile(setup.ignoreEngagementFile)
    , m_keychainMove(setup.keychainMove ? setup.keychainMove : &m_ownKeychainMove)
    , m_directory(setup.directory.isEmpty() ? m_paths.storeDirectory() : std::move(setup.directory))
    , m_credentialVault(std::move(setup.credentialVault))
    , m_usagePublishedAt(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)
    , m_beforeCheckpointWrite(std::move(setup.beforeCheckpointWrite))
{
    open(setup.sealed, setup.recoverRestore);
}

Store::~Store()
{
    // What is still queued is written before the fields it uses go.
    m_draftWriter.reset();
}

bool Store::isDefaultDirectory() const
{
    return LocalSecret::standardizedPath(m_directory)
           == LocalSecret::standardizedPath(m_paths.storeDirectory());
}

QString Store::filePath(const char* name) const
{
    return m_directory + QLatin1Char('/') + QLatin1String(name);
}

QDateTime Store::now() const
{
    // The composition root always passes its clock; this only keeps a forgotten one from crashing.
    return m_now ? m_now() : QDateTime::currentDateTimeUtc();
}

QTimeZone Store::homeZone() const
{
    return m_homeZone ? m_homeZone() : QTimeZone::systemTimeZone();
}

std::shared_ptr<CredentialVault> Store::makeLocalVault()
{
    // The LifeOS destination is made once per store and kept in the settings file as in the vault: a vault
    // left under the name of a folder the store was moved from is known by it.
    return std::make_shared<LocalCredentials>(
        m_directory, m_secrets, *m_keychainMove, [this](const Credentials& found) {
            return found.lifeOSDestinationID && m_config.lifeOSDestinationID
                   && *found.lifeOSDestinationID == *m_config.lifeOSDestinationID;
        });
}

void Store::open(const std::optional<bool>& sealed, const RestoreRecovery& recoverRestore)
{
    const bool isDefault = isDefaultDirectory();
    if (!m_credentialVault && isDefault) {
        m_credentialVault = makeLocalVault();
    }
    // Missing folders on the way are made private, as a missing data folder must be; failure is ignored.
    static_cast<void>(PrivateFolder::open(m_directory, true));

    // An interrupted cloud restore is settled before any record is read: the files may be half replaced.
    const bool recovered = recoverRestore ? recoverRestore(m_directory).has_value()
                                          : RestoreTransaction::recover(m_directory).has_value();

    const bool sealing = sealed.value_or(isDefault);
    if (sealing) {
        // A key found under another name is this store's only when the seals on its records were made with
        // it. The copies are read once, when a key is first tried.
        std::optional<std::vector<std::pair<QString, QByteArray>>> copies;
        const auto sealsRecords = [this, &copies](const SealKey& key) {
            if (!copies) {
                copies.emplace();
                for (const char* name : {configFile, stateFile}) {
                    for (const QString& copy : {filePath(name), StoreFiles::backupPath(filePath(name))}) {
                        if (std::optional<QByteArray> bytes = StoreFiles::readBytes(copy)) {
                            copies->emplace_back(copy, std::move(*bytes));
                        }
                    }
                }
            }
            return std::any_of(copies->begin(), copies->end(), [&key](const auto& copy) {
                return StoreFiles::sealMatches(copy.first, copy.second, key);
            });
        };
        m_sealKey = Seal::key(m_secrets, m_directory, true, sealsRecords);
        m_sealsOff = !m_sealKey;
        loadUnsealedSaves();
    }

    const StoreFiles::Read<Config> config =
        StoreFiles::read<Config>(filePath(configFile), m_sealKey, unsealedSaves(configFile));
    m_recoveredFromDamage = !config.value && QFileInfo::exists(filePath(configFile));
    Config fresh;
    fresh.enabled = false;
    m_config = harden(config.value.value_or(fresh));

    const StoreFiles::Read<AppState> state =
        StoreFiles::read<AppState>(filePath(stateFile), m_sealKey, unsealedSaves(stateFile));
    m_state = state.value.value_or(AppState());
    if (state.tampered) {
        // Nothing done today may be taken from a progress file edited by hand.
        m_state.lastUnlockedDay.clear();
        m_state.programsDone.clear();
        m_state.blockPauseUntil.reset();
    }

    if (config.tampered) {
        m_tampered.append(QLatin1String(configTamperTag));
    }
    if (state.tampered) {
        m_tampered.append(QLatin1String(stateTamperTag));
    }

    m_usage = StoreFiles::read<UsageLog>(filePath(usageFile), std::nullopt).value.value_or(UsageLog());
    const StoreFiles::Read<StepAdjustment> lastAdjustment = StoreFiles::read<StepAdjustment>(
        filePath(lastAdjustmentFile), m_sealKey, unsealedSaves(lastAdjustmentFile));
    m_lastAdjustment = lastAdjustment.value;
    m_morningMemory = StoreFiles::read<MorningMemory>(filePath(morningMemoryFile), std::nullopt).value;

    if (const std::optional<QByteArray> bytes =
            StoreFiles::readBytes(filePath(previousSettingsRestoreFile))) {
        m_previousSettingsRestore = SettingsBackup::read(*bytes);
        if (const std::optional<SettingsBackup::Information> information =
                SettingsBackup::information(*bytes)) {
            m_previousSettingsRestoredAt = information->createdAt;
        }
    }

    const StoreFiles::Read<AdjustmentExperiment> experiment = StoreFiles::read<AdjustmentExperiment>(
        filePath(adjustmentExperimentFile), m_sealKey, unsealedSaves(adjustmentExperimentFile));
    m_adjustmentExperiment = experiment.value;
    m_connectionLog = StoreFiles::read<ConnectionLog>(filePath(connectionsFile), std::nullopt)
                          .value.value_or(ConnectionLog());

    StoreFiles::protectDirectory(m_directory);

    // A draft is read only when a ritual resumes; one taken on the strength of the record is sealed now too.
    const std::optional<QByteArray> draft =
        m_sealKey && !unsealedSaves(ritualDraftFile).isEmpty()
            ? StoreFiles::read<RitualDraft>(
                  filePath(ritualDraftFile), m_sealKey, unsealedSaves(ritualDraftFile))
                  .unsealedBytes
            : std::nullopt;
    const std::vector<std::pair<const char*, std::optional<QByteArray>>> taken = {
        {configFile, config.unsealedBytes},
        {stateFile, state.unsealedBytes},
        {lastAdjustmentFile, lastAdjustment.unsealedBytes},
        {adjustmentExperimentFile, experiment.unsealedBytes},
        {ritualDraftFile, draft}};
    if (m_sealKey && !m_unsealedSaves.empty()) {
        m_adoptedUnsealedSaves = std::any_of(
            taken.begin(), taken.end(), [](const auto& record) { return record.second.has_value(); });
    }

    // The steps a program's list could not decode move to its set-aside list at the next save of the
    // settings.
    for (const Program& program : m_config.programs) {
        m_stepsSetAside += program.setAsideSteps.foundInList;
    }

    // Something else than a file where the report goes is no report: it is moved out of the way once, and
    // the report can then be written there.
    if (sealing) {
        setAsideIfNotAFile(openingReportFile);
    }

    // Sealing again what was found edited, damaged or taken from unsealed saves would wipe out every sign of
    // it. So it stays as found, and every opening finds it again, until the program has recorded it
    // (`openingReportRecorded`); the report on disk only says what was found.
    const bool found = !m_tampered.isEmpty() || m_recoveredFromDamage || m_adoptedUnsealedSaves;
    m_resealOwed = sealing && found;
    if (m_resealOwed) {
        m_takenUnsealed = taken;
        static_cast<void>(saveOpeningReport());
    } else {
        if (sealing) {
            // Left by an opening whose findings were recorded before it could be removed.
            static_cast<void>(removeRegularFile(filePath(openingReportFile)));
        }
        if (!config.value && QFileInfo::exists(filePath(configFile))) {
            setDamagedSettingsAside();
        }
        adoptUnsealedSaves(taken);
    }

    m_cloudRecoveryBlocked = !recovered;
    if (m_cloudRecoveryBlocked) {
        // Switched off in memory only: the files stay as they are until the restore is settled.
        m_config.enabled = false;
        return;
    }
    prepareCredentials(!m_resealOwed);
    if (!m_resealOwed && !m_credentialError && (!m_config.lifeOSDestinationID || m_stepsSetAside > 0)) {
        (void)persistConfig(m_config);
    }
}

void Store::setAsideIfNotAFile(const char* name)
{
    const QString path = filePath(name);
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode)) {
        return;
    }
    if (StoreFiles::restorePending(m_directory)) {
        return;
    }
    // Kept for the user to look at; one that cannot be moved is said again at the next opening.
    static_cast<void>(QFile::rename(path, setAsidePath(path, now().toSecsSinceEpoch())));
    m_setAside.append(QLatin1String(name));
}

bool Store::saveOpeningReport() const
{
    if (StoreFiles::restorePending(m_directory)) {
        return false;
    }
    QJsonObject report;
    report.insert(QLatin1String("tampered"), QJsonArray::fromStringList(m_tampered));
    report.insert(QLatin1String("recoveredFromDamage"), m_recoveredFromDamage);
    report.insert(QLatin1String("adoptedUnsealedSaves"), m_adoptedUnsealedSaves);
    const std::optional<QByteArray> bytes = StoreFiles::encode(report);
    // Replaced atomically and flushed with its folder: durable before any record is touched.
    return bytes && TextFile::replace(filePath(openingReportFile), *bytes);
}

bool Store::openingReportRecorded()
{
    // While a cloud restore is pending the folder is the restore's alone: the report is told again.
    if (StoreFiles::restorePending(m_directory)) {
        return false;
    }
    if (m_resealOwed) {
        // Recorded now: what was found may be sealed again. The settings are saved whole, as any opening
        // saves them; until that succeeds the next opening finds them as they are.
        m_resealOwed = false;
        // Unless a save replaced them meanwhile.
        if (m_recoveredFromDamage && QFileInfo::exists(filePath(configFile))
            && !StoreFiles::read<Config>(filePath(configFile), m_sealKey, unsealedSaves(configFile)).value) {
            setDamagedSettingsAside();
        }
        adoptUnsealedSaves(m_takenUnsealed);
        m_takenUnsealed.clear();
        if (!m_cloudRecoveryBlocked) {
            prepareCredentials();
            if (!m_credentialError) {
                (void)persistConfig(m_config);
            }
        }
    }
    return removeRegularFile(filePath(openingReportFile));
}

void Store::loadUnsealedSaves()
{
    waitForDraftWriter();
    const std::optional<QByteArray> bytes = StoreFiles::readBytes(filePath(unsealedSavesFile));
    const std::optional<QJsonValue> json = bytes ? StoreFiles::parse(*bytes) : std::nullopt;
    if (!json || !json->isObject()) {
        // Lost or damaged: the records it vouched for are then reported, which lets no hand edit through.
        return;
    }
    const QJsonObject files = json->toObject();
    for (auto file = files.begin(); file != files.end(); ++file) {
        QList<QByteArray>& digests = m_unsealedSaves[file.key()];
        for (const QJsonValue& digest : file.value().toArray()) {
            digests.append(digest.toString().toLatin1());
        }
    }
}

QList<QByteArray> Store::unsealedSaves(const char* name) const
{
    // A checkpoint being written may change the list.
    waitForDraftWriter();
    const auto found = m_unsealedSaves.find(QLatin1String(name));
    return found == m_unsealedSaves.end() ? QList<QByteArray>() : found->second;
}

bool Store::saveUnsealedSaves() const
{
    const QString path = filePath(unsealedSavesFile);
    if (StoreFiles::restorePending(m_directory)) {
        return false;
    }
    if (m_unsealedSaves.empty()) {
        return removeRegularFile(path);
    }
    QJsonObject files;
    for (const auto& [name, digests] : m_unsealedSaves) {
        QJsonArray list;
        for (const QByteArray& digest : digests) {
            list.append(QString::fromLatin1(digest));
        }
        files.insert(name, list);
    }
    const std::optional<QByteArray> bytes = StoreFiles::encode(files);
    return bytes && TextFile::replace(path, *bytes);
}

bool Store::writeSealed(const std::optional<QByteArray>& bytes, const char* name, StoreFiles::SealMemo* memo)
{
    waitForDraftWriter();
    if (!bytes) {
        return false;
    }
    const QString path = filePath(name);
    const QString key = QLatin1String(name);
    if (m_sealKey) {
        if (!StoreFiles::writeBytes(*bytes, path, m_sealKey, unsealedSaves(name), {}, memo)) {
            return false;
        }
        if (m_unsealedSaves.erase(key) > 0) {
            // Left behind, the fingerprints only vouch for bytes that now carry their seals anyway.
            static_cast<void>(saveUnsealedSaves());
        }
        return true;
    }
    if (m_sealsOff) {
        // Remembered before a byte is written: a copy holding these bytes is the store's own whenever the
        // write stops. The copies on disk that were already vouched for stay so until this write is done.
        QList<QByteArray> kept;
        const QList<QByteArray> previous = unsealedSaves(name);
        for (const QString& copy : {path, StoreFiles::backupPath(path)}) {
            const std::optional<QByteArray> onDisk = StoreFiles::readBytes(copy);
            const QByteArray digest = onDisk ? StoreFiles::digest(*onDisk) : QByteArray();
            if (onDisk && previous.contains(digest) && !kept.contains(digest)) {
                kept.append(digest);
            }
        }
        const QByteArray digest = StoreFiles::digest(*bytes);
        if (!kept.contains(digest)) {
            kept.append(digest);
        }
        m_unsealedSaves[key] = kept;
        if (!saveUnsealedSaves()) {
            return false;
        }
        if (!StoreFiles::writeBytes(*bytes, path, std::nullopt, kept)) {
            return false;
        }
        m_unsealedSaves[key] = {digest};
        // Only a failure to shrink the list: the older fingerprints then stay a little longer.
        static_cast<void>(saveUnsealedSaves());
        return true;
    }
    return StoreFiles::writeBytes(*bytes, path, std::nullopt);
}

void Store::adoptUnsealedSaves(const std::vector<std::pair<const char*, std::optional<QByteArray>>>& taken)
{
    if (!m_sealKey || m_unsealedSaves.empty()) {
        // Without the key the record is carried forward as it is, for the opening that has the key again.
        return;
    }
    std::map<QString, QList<QByteArray>> kept;
    for (const auto& [name, bytes] : taken) {
        // A record the store wrote since it was taken carries its seal already, and newer bytes.
        if (!bytes || unsealedSaves(name).isEmpty()) {
            continue;
        }
        // Anyone can write the record, so what it vouches for is sealed but never silently (the opening has
        // reported it, `adoptedUnsealedSaves`).
        if (!writeSealed(bytes, name)) {
            // The next opening tries again.
            kept[QLatin1String(name)] = unsealedSaves(name);
        }
    }
    // The rest vouches for nothing on disk; with its key the store honours no fingerprint but these.
    if (kept != m_unsealedSaves) {
        m_unsealedSaves = std::move(kept);
        static_cast<void>(saveUnsealedSaves());
    }
}

void Store::setDamagedSettingsAside()
{
    const qint64 seconds = now().toSecsSinceEpoch();
    const QString main = filePath(configFile);
    const QString backup = StoreFiles::backupPath(main);
    // While a cloud restore is pending, its recovery alone may touch the settings files.
    if (StoreFiles::restorePending(m_directory)) {
        return;
    }
    // Kept for the user to look at; a failed move only means the next save replaces the damaged file.
    QFile::rename(main, setAsidePath(main, seconds));
    if (QFileInfo::exists(backup)) {
        QFile::rename(backup, setAsidePath(backup, seconds));
    }
}

Config Store::harden(Config config, const std::optional<Engagement>& commitment, const QDateTime& now)
{
    config.emergencyPerMonth = std::clamp<qint64>(config.emergencyPerMonth, 1, 31);
    if (commitment && commitment->isActive(now)) {
        return commitment->harden(std::move(config));
    }
    return config;
}

Config Store::harden(const Config& config) const
{
    return harden(config, activeCommitment(), now());
}

std::optional<Engagement> Store::activeCommitment() const
{
    std::optional<Engagement> commitment =
        Engagement::load(Engagement::fileURL(m_paths), m_ignoreEngagementFile);
    if (commitment && commitment->isActive(now())) {
        return commitment;
    }
    return std::nullopt;
}

bool Store::update(const Config& config)
{
    const bool ok = fillIn(config);
    if (ok) {
        setSavedAt(now());
    }
    return ok;
}

bool Store::fillIn(const Config& config)
{
    const std::optional<Engagement> commitment = activeCommitment();
    // During a commitment a task delivery can be switched off, never on, and its routes stay.
    Config hardened = TaskExportScope::retainingDestinations(
        harden(config, commitment, now()), m_config, commitment.has_value());
    return persistConfig(std::move(hardened));
}

Config Store::normalizedDestination(Config config) const
{
    if (m_config.lifeOSDestinationID && config.lifeOSKey == m_config.lifeOSKey) {
        config.lifeOSDestinationID = m_config.lifeOSDestinationID;
    } else {
        config.lifeOSDestinationID = Json::uuidText(QUuid::createUuid());
    }
    return config;
}

bool Store::persistConfig(Config config)
{
    if (m_credentialError || m_cloudRecoveryBlocked) {
        return false;
    }
    Config normalized = normalizedDestination(std::move(config));

    // Checks made with a key, an address or a folder that just changed say nothing any more.
    ConnectionLog log = m_connectionLog;
    if (normalized.lifeOSKey != m_config.lifeOSKey) {
        log.forget(ConnectionKind::lifeos);
    }
    if (normalized.anthropicKey != m_config.anthropicKey) {
        log.forget(ConnectionKind::claude);
    }
    if (normalized.webhookURL != m_config.webhookURL || normalized.apiKey != m_config.apiKey) {
        log.forget(ConnectionKind::webhook);
    }
    if (normalized.obsidianFolder != m_config.obsidianFolder) {
        log.forget(ConnectionKind::obsidian);
    }
    if (normalized.partnerHandle != m_config.partnerHandle) {
        log.forget(ConnectionKind::partner);
    }
    if ((log != m_connectionLog || m_connectionLogWriteFailed) && !replaceInvalidatedConnectionLog(log)) {
        return false;
    }

    Config fileCopy = m_credentialVault ? Credentials::removingFrom(normalized) : normalized;
    // The vault is looked at before the settings are encoded: one that waits on the keychain runs the event
    // loop, and a save made meanwhile changes the record the encoding starts from.
    std::optional<Credentials> previous;
    enum class VaultStep
    {
        kept,
        written,
        unreadable,
        notKept,
    };
    const auto vaultStep = [&] {
        if (!m_credentialVault) {
            return VaultStep::kept;
        }
        const Result<std::optional<Credentials>, CredentialVault::Failure> stored = m_credentialVault->load();
        if (!stored) {
            return VaultStep::unreadable;
        }
        previous = *stored;
        const Credentials saving = Credentials::of(normalized);
        // Most saves leave the keys alone: the vault holds them already and is not written again.
        if (previous == saving) {
            return VaultStep::kept;
        }
        const Result<void, CredentialVault::Failure> saved = m_credentialVault->save(saving);
        const Result<std::optional<Credentials>, CredentialVault::Failure> reloaded =
            saved ? m_credentialVault->load() : make_unexpected(saved.error());
        return reloaded && *reloaded == saving ? VaultStep::written : VaultStep::notKept;
    };
    const VaultStep vault = vaultStep();
    if (vault == VaultStep::unreadable || vault == VaultStep::notKept) {
        if (vault == VaultStep::notKept) {
            rollBackCredentials(previous);
        }
        setCredentialError(true);
        return false;
    }

    const auto rollBack = [&, vaultWritten = vault == VaultStep::written] {
        if (vaultWritten) {
            rollBackCredentials(previous);
        }
    };

    // Only what changed since the last save is encoded, and decoded again: what reaches the disk must read
    // back, sealed, as the settings would at the next opening. Qt's JSON text keeps every finite number and
    // text exactly, so the encoded value decodes as its bytes would.
    QStringList unchanged;
    const WrittenConfig* const written = m_writtenConfig ? &*m_writtenConfig : nullptr;
    const QJsonObject json =
        written
            ? fileCopy.toJson(Json::DateForm::iso8601, written->config, written->record.json(), &unchanged)
            : fileCopy.toJson(Json::DateForm::iso8601);
    std::optional<EncodedRecord> encoded =
        EncodedRecord::encode(json, written ? &written->record : nullptr, unchanged);
    if (!encoded) {
        // A number that is not finite has no place in JSON: nothing is written.
        setConfigWriteFailed(true);
        rollBack();
        return false;
    }
    std::optional<Config> expected =
        written ? Config::fromJson(json, Json::DateForm::iso8601, written->decoded, unchanged)
                : Config::fromJson(json);
    if (!expected) {
        rollBack();
        setCredentialError(true);
        return false;
    }
    const QString path = filePath(configFile);
    const QByteArray bytes = encoded->bytes();
    const bool saved = writeSealed(bytes, configFile, &m_configSeals);
    setConfigWriteFailed(!saved);
    if (!saved) {
        rollBack();
        return false;
    }
    if (!readsBackAs(path, bytes, *expected)) {
        rollBack();
        return false;
    }
    m_writtenConfig = WrittenConfig{std::move(fileCopy), std::move(*encoded), std::move(*expected)};

    if (m_config.anthropicKey != normalized.anthropicKey) {
        // The model list belonged to the old key.
        setAnthropicModels({});
    }
    setConfig(std::move(normalized));
    return true;
}

bool Store::readsBackAs(const QString& path, const QByteArray& bytes, const Config& expected)
{
    // The main file with the written bytes and their seal is the copy a read takes, and it decodes to
    // `expected`; anything else goes through the full read.
    if (StoreFiles::readBytes(path) == bytes
        && (!m_sealKey || StoreFiles::sealMatches(path, bytes, *m_sealKey, &m_configSeals))) {
        return true;
    }
    const StoreFiles::Read<Config> back =
        StoreFiles::read<Config>(path, m_sealKey, unsealedSaves(configFile));
    return !back.tampered && back.value == expected;
}

void Store::rollBackCredentials(const std::optional<Credentials>& previous)
{
    const Credentials restore = previous.value_or(Credentials::of(m_config));
    const Result<void, CredentialVault::Failure> saved = m_credentialVault->save(restore);
    const Result<std::optional<Credentials>, CredentialVault::Failure> reloaded =
        saved ? m_credentialVault->load() : make_unexpected(saved.error());
    if (!reloaded || *reloaded != restore) {
        setCredentialError(true);
    }
}

void Store::prepareCredentials(bool writeSettings)
{
    if (!m_credentialVault) {
        return;
    }
    const Credentials legacy = Credentials::of(m_config);
    const Result<std::optional<Credentials>, CredentialVault::Failure> stored = m_credentialVault->load();
    if (!stored) {
        setCredentialError(true);
        return;
    }
    const Credentials merged = *stored ? (*stored)->mergingLegacy(legacy) : legacy;
    if (merged.isEmpty() && !*stored) {
        setCredentialError(false);
        return;
    }
    const Result<void, CredentialVault::Failure> saved = m_credentialVault->save(merged);
    const Result<std::optional<Credentials>, CredentialVault::Failure> reloaded =
        saved ? m_credentialVault->load() : make_unexpected(saved.error());
    if (!reloaded || *reloaded != merged) {
        setCredentialError(true);
        return;
    }
    const Config full = merged.applyingTo(m_config);

    // LifeOS checks hold only for the destination and key they were made with.
    const bool lifeOSChecksHold = merged.lifeOSDestinationID && m_config.lifeOSDestinationID
                                  && *m_config.lifeOSDestinationID == *merged.lifeOSDestinationID
                                  && (m_config.lifeOSKey.isEmpty() || m_config.lifeOSKey == merged.lifeOSKey);
    if (!lifeOSChecksHold) {
        ConnectionLog log = m_connectionLog;
        log.forget(ConnectionKind::lifeos);
        if ((log != m_connectionLog || m_connectionLogWriteFailed) && !replaceInvalidatedConnectionLog(log)) {
            setCredentialError(true);
            return;
        }
    }
    if (writeSettings) {
        const bool written =
            writeSealed(StoreFiles::encode(Json::encode(Credentials::removingFrom(full))), configFile);
        setConfigWriteFailed(!written);
        if (!written) {
            setCredentialError(true);
            return;
        }
    }
    setConfig(full);
    setCredentialError(false);
}

void Store::retryCredentialAccess()
{
    if (isDefaultDirectory()) {
        m_keychainMove->moved = false;
        m_keychainMove->failure.reset();
        m_credentialVault = makeLocalVault();
    }
    prepareCredentials();
    if (!m_credentialError && !m_config.lifeOSDestinationID) {
        (void)persistConfig(m_config);
    }
}

bool Store::replaceInvalidatedConnectionLog(const ConnectionLog& log)
{
    setConnectionLog(log);
    const QString main = filePath(connectionsFile);
    // Both copies go first, so that no forgotten entry survives in the backup copy. Nothing is deleted
    // while a cloud restore is pending: the directory is then the restore's alone.
    const bool ok = !StoreFiles::restorePending(m_directory) && removeRegularFile(main)
                    && removeRegularFile(StoreFiles::backupPath(main))
                    && StoreFiles::write(log, main, std::nullopt) && connectionLogOnDiskIs(log);
    setConnectionLogWriteFailed(!ok);
    return ok;
}

bool Store::connectionLogOnDiskIs(const ConnectionLog& log) const
{
    const std::optional<ConnectionLog> expected = throughFileForm(log);
    if (!expected) {
        return false;
    }
    const QString main = filePath(connectionsFile);
    for (const QString& copy : {main, StoreFiles::backupPath(main)}) {
        const std::optional<QByteArray> bytes = StoreFiles::readBytes(copy);
        const std::optional<QJsonValue> json = bytes ? StoreFiles::parse(*bytes) : std::nullopt;
        if (!json || ConnectionLog::fromJson(*json) != expected) {
            return false;
        }
    }
    return true;
}

void Store::setAnthropicModels(const QStringList& models)
{
    if (assign(m_anthropicModels, models)) {
        emit anthropicModelsChanged();
    }
}

void Store::setConfig(Config config)
{
    if (m_config != config) {
        m_config = std::move(config);
        emit configChanged();
    }
}

void Store::setState(const AppState& state)
{
    if (assign(m_state, state)) {
        emit stateChanged();
    }
}

void Store::setUsage(const UsageLog& usage)
{
    if (assign(m_usage, usage)) {
        emit usageChanged();
    }
}

void Store::setSavedAt(const std::optional<QDateTime>& moment)
{
    if (assign(m_savedAt, moment)) {
        emit savedAtChanged();
    }
}

void Store::setConnectionLog(const ConnectionLog& log)
{
    if (assign(m_connectionLog, log)) {
        emit connectionLogChanged();
    }
}

void Store::setConnectionLogWriteFailed(bool failed)
{
    if (assign(m_connectionLogWriteFailed, failed)) {
        emit connectionLogWriteFailedChanged();
    }
}

void Store::setCredentialError(bool error)
{
    if (assign(m_credentialError, error)) {
        emit credentialErrorChanged();
    }
}

void Store::setPreviousSettingsRestore(const std::optional<Config>& settings)
{
    if (assign(m_previousSettingsRestore, settings)) {
        emit previousSettingsRestoreChanged();
    }
}

void Store::setPreviousSettingsRestoredAt(const std::optional<QDateTime>& moment)
{
    if (assign(m_previousSettingsRestoredAt, moment)) {
        emit previousSettingsRestoredAtChanged();
    }
}

void Store::setAdjustmentExperiment(const std::optional<AdjustmentExperiment>& experiment)
{
    if (assign(m_adjustmentExperiment, experiment)) {
        emit adjustmentExperimentChanged();
    }
}

void Store::setLastAdjustment(const std::optional<StepAdjustment>& adjustment)
{
    if (assign(m_lastAdjustment, adjustment)) {
        emit lastAdjustmentChanged();
    }
}

void Store::setConfigWriteFailed(bool failed)
{
    if (assign(m_configWriteFailed, failed)) {
        emit configWriteFailedChanged();
    }
}

void Store::setCloudRecoveryBlocked(bool blocked)
{
    if (assign(m_cloudRecoveryBlocked, blocked)) {
        emit cloudRecoveryBlockedChanged();
    }
}

void Store::setCloudRestoreRevision(int revision)
{
    if (assign(m_cloudRestoreRevision, revision)) {
        emit cloudRestoreRevisionChanged();
    }
}

void Store::setStateWriteFailed(bool failed)
{
    const bool pending = pendingLocalWrites();
    if (assign(m_stateWriteFailed, failed)) {
        emit stateWriteFailedChanged();
        if (pending != pendingLocalWrites()) {
            emit pendingLocalWritesChanged();
        }
    }
}

void Store::setMorningMemoryWriteFailed(bool failed)
{
    const bool pending = pendingLocalWrites();
    if (assign(m_morningMemoryWriteFailed, failed)) {
        emit morningMemoryWriteFailedChanged();
        if (pending != pendingLocalWrites()) {
            emit pendingLocalWritesChanged();
        }
    }
}

void Store::setMorningMemory(const std::optional<MorningMemory>& memory)
{
    if (assign(m_morningMemory, memory)) {
        emit morningMemoryChanged();
    }
}

void Store::setJournalWriteFailed(bool failed)
{
    if (assign(m_journalWriteFailed, failed)) {
        emit journalWriteFailedChanged();
    }
}
