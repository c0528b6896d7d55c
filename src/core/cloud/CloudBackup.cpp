#include "core/cloud/CloudBackup.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/json/Json.h"
#include "core/json/JsonBytes.h"
#include "core/model/SettingsBackup.h"
#include "core/store/PrivateFolder.h"
#include "core/store/RegularFile.h"
#include "core/store/Sha256.h"
#include "core/store/StoreFiles.h"

namespace CloudBackup {

namespace {

tl::unexpected<Error> failed(Failure failure)
{
    return make_unexpected(Error{failure});
}

tl::unexpected<Error> fileSystemFailed()
{
    return make_unexpected(Error::fileSystem());
}

QString child(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// The path with every symbolic link resolved; empty when nothing is there (a dangling link included).
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Whether the entry at `path`, its links resolved, lies directly in the folder whose resolved path is
// `folder`.
bool liesDirectlyIn(const QString& path, const QString& folder)
{
    const QString resolved = canonical(path);
    return !resolved.isEmpty() && QFileInfo(resolved).path() == folder;
}

// Counts the changes a creation makes on disk and asks the test seam about each.
class Changes
{
public:
    explicit Changes(const Fault& fault)
        : m_fault(fault)
    {}

    // True when the next change must fail.
    bool stop() { return m_fault && m_fault(m_next++); }

    StoreFiles::StopPoint stopPoint()
    {
        return [this] {
            return stop();
        };
    }

private:
    const Fault& m_fault;
    int m_next = 0;
};

// Writes `bytes` to `name` in `folder`, flushed, then reads the file back: other bytes are `changed`.
Result<void, Error>
writeChecked(const PrivateFolder& folder,
             const QString& name,
             const QByteArray& bytes,
             Changes& changes,
             PrivateFolder::Durability durability = PrivateFolder::Durability::withFolderSync)
{
    if (!folder.write(name, bytes, durability, changes.stopPoint())) {
        return fileSystemFailed();
    }
    const auto back = folder.read(name);
    if (!back) {
        return fileSystemFailed();
    }
    if (*back != bytes) {
        return failed(Failure::changed);
    }
    return {};
}

// The top-level keys of "state.json" that belong to this machine's vault.
constexpr std::array<QLatin1String, 2> machineKeys = {QLatin1String("lifeOSCheckedKey"),
                                                      QLatin1String("lifeOSVerifiedKey")};

// The store's "state.json" as a snapshot holds it: the LifeOS check keys emptied (added when absent), since
// they belong to this machine's vault, and the object written again indented with its keys sorted, whatever
// form the store's file had; the manifest's digest is of these bytes.
Result<QByteArray, Error> portableState(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return failed(Failure::invalid);
    }
    QJsonObject state = document.object();
    for (const QLatin1String key : machineKeys) {
        state.insert(key, QString());
    }
    return QJsonDocument(state).toJson(QJsonDocument::Indented);
}

// Writes the files of a new snapshot into its staging folder. Each file is new in a fresh private folder,
// so it is written in place, and all of them are made durable together just before the folder is renamed
// into place: one flush of the disk for the whole snapshot instead of one per file. Until that rename the
// folder is never read as a snapshot, so a crash before it leaves nothing but a staging folder.
class StagingFiles
{
public:
    explicit StagingFiles(const QString& folder)
        : m_folder(
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {}

    StagingFiles(const StagingFiles&) = delete;
    StagingFiles& operator=(const StagingFiles&) = delete;

    ~StagingFiles()
    {
        for (const int file : m_files) {
            ::close(file);
        }
        if (m_folder >= 0) {
            ::close(m_folder);
        }
    }

    /// Creates `name` 0600 and writes `bytes`; false when the name exists or a write fails.
    [[nodiscard]] bool add(const QString& name, const QByteArray& bytes)
    {
        if (m_folder < 0 || !PrivateFolder::isPlainName(name)) {
            return false;
        }
        const int file = ::openat(m_folder,
                                  QFile::encodeName(name).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  PrivateFolder::fileMode);
        if (file < 0) {
            return false;
        }
        m_files.push_back(file);
        // The umask may have taken the owner's bits away.
        return ::fchmod(file, PrivateFolder::fileMode) == 0 && PrivateFolder::writeAll(file, bytes);
    }

    /// Makes every file and the folder's names durable. False when any flush fails.
    [[nodiscard]] bool flush()
    {
        // Starting every file's write-back first lets the disk take them together.
        for (const int file : m_files) {
            ::sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        bool flushed = true;
        for (const int file : m_files) {
            flushed = ::fsync(file) == 0 && flushed;
            flushed = ::close(file) == 0 && flushed;
        }
        m_files.clear();
        return flushed && ::fsync(m_folder) == 0;
    }

private:
    int m_folder = -1;
    std::vector<int> m_files;
};

// Removes the staging folder when the creation ends before it was moved into place.
class StagingGuard
{
public:
    explicit StagingGuard(QString path)
        : m_path(std::move(path))
    {}

    StagingGuard(const StagingGuard&) = delete;
    StagingGuard& operator=(const StagingGuard&) = delete;

    ~StagingGuard()
    {
        if (!m_path.isEmpty()) {
            QDir(m_path).removeRecursively();
        }
    }

    void release() { m_path.clear(); }

private:
    QString m_path;
};

Result<void, Error> checkSnapshotsFolder(const QString& cloud)
{
    const QString list = child(cloud, QLatin1String(snapshotsName));
    if (!QFileInfo(list).isSymLink() && !QFileInfo::exists(list)) {
        return {};
    }
    if (!liesDirectlyIn(list, canonical(cloud))) {
        return failed(Failure::unsafePath);
    }
    return {};
}

}  // namespace

bool isAllowed(const QString& name)
{
    return name == QLatin1String(settingsName)
           || std::find(copied.begin(), copied.end(), name) != copied.end();
}

std::optional<Manifest> Manifest::fromJson(const QJsonValue& value)
{
    Json::Reader reader(value, Json::DateForm::iso8601);
    std::optional<qint64> version = reader.required<qint64>("version");
    std::optional<QDateTime> createdAt = reader.required<QDateTime>("createdAt");
    std::optional<std::map<QString, QString>> files = reader.required<std::map<QString, QString>>("files");
    if (!reader.ok() || !version || !createdAt || !files) {
        return std::nullopt;
    }
    return Manifest{*version, *createdAt, std::move(*files)};
}

QJsonObject Manifest::toJson() const
{
    return Json::Writer(Json::DateForm::iso8601)
        .put("version", version)
        .put("createdAt", createdAt)
        .put("files", files)
        .object();
}

QString Snapshot::id() const
{
    return QFileInfo(path).fileName();
}

QString digest(const QByteArray& bytes)
{
    return QString::fromLatin1(Sha256::hex(bytes));
}

Result<QString, Error> create(const QString& store,
                              const Config& config,
                              const QString& cloud,
                              const QDateTime& now,
                              const Fault& fault)
{
    Changes changes(fault);
    if (changes.stop()) {
        return fileSystemFailed();
    }
    // The synced folder may itself be a link into the synced service's own folder: that one link is followed,
    // and every check below it still refuses links.
    const QString cloudPath = QFileInfo(cloud).isSymLink() ? canonical(cloud) : cloud;
    if (cloudPath.isEmpty()) {
        return fileSystemFailed();
    }
    const std::optional<PrivateFolder> cloudFolder = PrivateFolder::open(cloudPath, true);
    if (!cloudFolder) {
        return fileSystemFailed();
    }
    if (auto safe = checkSnapshotsFolder(cloudPath); !safe) {
        return make_unexpected(safe.error());
    }
    if (changes.stop()) {
        return fileSystemFailed();
    }
    const std::optional<PrivateFolder> list = cloudFolder->subfolder(QLatin1String(snapshotsName), true);
    if (!list) {
        return fileSystemFailed();
    }
    const QString listPath = canonical(child(cloudPath, QLatin1String(snapshotsName)));
    const QString id = Json::uuidText(QUuid::createUuid());
    const QString stagingName = QLatin1String(stagingPrefix) + id;
    const QString stagingPath = child(listPath, stagingName);
    if (changes.stop()) {
        return fileSystemFailed();
    }
    const std::optional<PrivateFolder> staging = list->subfolder(stagingName, true);
    if (!staging) {
        return fileSystemFailed();
    }
    StagingGuard guard(stagingPath);
    StagingFiles files(stagingPath);
    std::vector<std::pair<QString, QByteArray>> staged;
    const auto add = [&files, &changes, &staged](const QString& name, const QByteArray& bytes) {
        if (changes.stop() || !files.add(name, bytes)) {
            return false;
        }
        staged.emplace_back(name, bytes);
        return true;
    };

    Manifest manifest{1, now, {}};
    const auto settings = SettingsBackup::exportFile(config, now, std::nullopt);
    if (!settings) {
        return failed(Failure::invalid);
    }
    if (!add(QLatin1String(settingsName), *settings)) {
        return fileSystemFailed();
    }
    manifest.files[QLatin1String(settingsName)] = digest(*settings);

    const QString storePath = canonical(store);
    if (storePath.isEmpty()) {
        return fileSystemFailed();
    }
    for (const QLatin1String name : copied) {
        const QString source = child(store, name);
        if (!QFileInfo::exists(source)) {
            continue;
        }
        if (!liesDirectlyIn(source, storePath)) {
            return failed(Failure::unsafePath);
        }
        auto bytes = RegularFile::read(canonical(source), RegularFile::maxJournalBytes);
        if (!bytes) {
            return fileSystemFailed();
        }
        if (name == QLatin1String("state.json")) {
            auto portable = portableState(*bytes);
            if (!portable) {
                return make_unexpected(portable.error());
            }
            bytes = std::move(*portable);
        }
        if (!add(name, *bytes)) {
            return fileSystemFailed();
        }
        manifest.files[name] = digest(*bytes);
    }

    if (!add(QLatin1String(manifestName), JsonBytes::compact(manifest.toJson()))) {
        return fileSystemFailed();
    }
    if (changes.stop() || !files.flush()) {
        return fileSystemFailed();
    }
    // Reading every file back against the bytes written is the check that the disk holds them, and so the
    // bytes the manifest's digests were taken from: a difference is a change.
    for (const auto& [name, bytes] : staged) {
        const auto back = staging->read(name);
        if (!back) {
            return fileSystemFailed();
        }
        if (*back != bytes) {
            return failed(Failure::changed);
        }
    }

    const QString finalPath = child(listPath, id);
    if (changes.stop()
        || std::rename(QFile::encodeName(stagingPath).constData(), QFile::encodeName(finalPath).constData())
               != 0) {
        return fileSystemFailed();
    }
    guard.release();
    if (changes.stop() || !list->sync()) {
        return fileSystemFailed();
    }

    const QByteArray pointer =
        JsonBytes::compact(Json::Writer(Json::DateForm::iso8601).put("snapshot", id).object());
    if (auto written = writeChecked(
            *cloudFolder, QLatin1String(pointerName), pointer, changes, PrivateFolder::Durability::now);
        !written) {
        return make_unexpected(written.error());
    }
    return finalPath;
}

Result<Manifest, Error> verify(const QString& snapshot)
{
    const QString folder = canonical(snapshot);
    if (folder.isEmpty()) {
        return fileSystemFailed();
    }
    const auto bytes = RegularFile::read(child(folder, QLatin1String(manifestName)));
    if (!bytes) {
        return fileSystemFailed();
    }
    const std::optional<QJsonValue> json = StoreFiles::parse(*bytes);
    const std::optional<Manifest> manifest = json ? Manifest::fromJson(*json) : std::nullopt;
    if (!manifest || manifest->version != 1 || manifest->files.empty()
        || !manifest->files.count(QLatin1String(settingsName))) {
        return failed(Failure::invalid);
    }
    for (const auto& [name, recorded] : manifest->files) {
        if (!isAllowed(name)) {
            return failed(Failure::invalid);
        }
    }
    for (const auto& [name, recorded] : manifest->files) {
        const QString path = child(folder, name);
        if (!QFileInfo::exists(path)) {
            // A dangling link is refused like any link out of the folder; a plain missing file is a read
            // error.
            return QFileInfo(path).isSymLink() ? failed(Failure::invalid) : fileSystemFailed();
        }
        if (!liesDirectlyIn(path, folder)) {
            return failed(Failure::invalid);
        }
        const auto content = RegularFile::read(canonical(path), RegularFile::maxJournalBytes);
        if (!content) {
            return fileSystemFailed();
        }
        if (digest(*content) != recorded) {
            return failed(Failure::invalid);
        }
    }
    return *manifest;
}

Result<QString, Error> current(const QString& cloud)
{
    const auto bytes = RegularFile::read(child(cloud, QLatin1String(pointerName)));
    if (!bytes) {
        return fileSystemFailed();
    }
    const std::optional<QJsonValue> json = StoreFiles::parse(*bytes);
    if (!json) {
        return failed(Failure::invalid);
    }
    Json::Reader reader(*json, Json::DateForm::iso8601);
    const std::optional<QString> name = reader.required<QString>("snapshot");
    if (!reader.ok() || !name || !Json::parseUuid(*name)) {
        return failed(Failure::invalid);
    }
    const QString path = child(child(cloud, QLatin1String(snapshotsName)), *name);
    if (auto verified = verify(path); !verified) {
        return make_unexpected(verified.error());
    }
    return path;
}

Result<std::vector<Snapshot>, Error> snapshots(const QString& cloud)
{
    const QString list = child(cloud, QLatin1String(snapshotsName));
    if (!QFileInfo(list).isSymLink() && !QFileInfo::exists(list)) {
        return std::vector<Snapshot>{};
    }
    if (auto safe = checkSnapshotsFolder(cloud); !safe) {
        return make_unexpected(safe.error());
    }
    const QString listPath = canonical(list);
    const QDir dir(listPath);
    if (!dir.isReadable()) {
        return fileSystemFailed();
    }
    std::vector<Snapshot> found;
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = child(listPath, name);
        if (!Json::parseUuid(name) || !liesDirectlyIn(path, listPath)) {
            continue;
        }
        if (auto manifest = verify(path)) {
            found.push_back(Snapshot{path, std::move(*manifest)});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Snapshot& a, const Snapshot& b) {
        if (a.manifest.createdAt != b.manifest.createdAt) {
            return a.manifest.createdAt > b.manifest.createdAt;
        }
        return a.id() < b.id();
    });
    return found;
}

Result<void, Error> prune(const QString& cloud, int keeping, const Disposal& dispose)
{
    const auto currentPath = current(cloud);
    if (!currentPath) {
        return make_unexpected(currentPath.error());
    }
    const auto list = snapshots(cloud);
    if (!list) {
        return make_unexpected(list.error());
    }
    std::vector<QString> kept{QFileInfo(*currentPath).fileName()};
    const std::size_t newest = static_cast<std::size_t>(std::max(keeping, 1));
    for (std::size_t i = 0; i < list->size() && i < newest; ++i) {
        kept.push_back((*list)[i].id());
    }
    for (const Snapshot& snapshot : *list) {
        if (std::find(kept.begin(), kept.end(), snapshot.id()) != kept.end()) {
            continue;
        }
        if (dispose) {
            if (auto disposed = dispose(snapshot.path); !disposed) {
                return disposed;
            }
        } else if (!QFile::moveToTrash(snapshot.path)) {
            return fileSystemFailed();
        }
    }
    return {};
}

}  // namespace CloudBackup
