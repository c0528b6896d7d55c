#include "core/store/RestoreTransaction.h"

#include <algorithm>
#include <cerrno>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include "core/json/Json.h"
#include "core/json/JsonBytes.h"
#include "core/store/PrivateFolder.h"
#include "core/store/RegularFile.h"
#include "core/store/StoreFiles.h"

namespace RestoreTransaction {

namespace {

// Beyond this many links in a row a path counts as unresolvable, as the system itself decides.
constexpr int maxLinkDepth = 40;

// The backup folder that a recovery must restore.
struct Marker
{
    QString backup;

    bool operator==(const Marker&) const = default;

    static std::optional<Marker> fromJson(const QJsonValue& value,
                                          Json::DateForm form = Json::DateForm::iso8601)
    {
        Json::Reader reader(value, form);
        std::optional<QString> backup = reader.required<QString>("backup");
        if (!reader.ok() || !backup) {
            return std::nullopt;
        }
        return Marker{std::move(*backup)};
    }

    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const
    {
        return Json::Writer(form).put("backup", backup).object();
    }
};

// The copies of a backup folder: exactly the tracked files that existed when the transaction began.
struct Inventory
{
    Fingerprint hashes;

    bool operator==(const Inventory&) const = default;

    static std::optional<Inventory> fromJson(const QJsonValue& value,
                                             Json::DateForm form = Json::DateForm::iso8601)
    {
        Json::Reader reader(value, form);
        std::optional<Fingerprint> hashes = reader.required<Fingerprint>("hashes");
        if (!reader.ok() || !hashes) {
            return std::nullopt;
        }
        return Inventory{std::move(*hashes)};
    }

    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const
    {
        return Json::Writer(form).put("hashes", hashes).object();
    }
};

// The last completed transaction: its backup folder and the tracked files as it left them.
struct Undo
{
    QString backup;
    Fingerprint after;

    bool operator==(const Undo&) const = default;

    static std::optional<Undo> fromJson(const QJsonValue& value,
                                        Json::DateForm form = Json::DateForm::iso8601)
    {
        Json::Reader reader(value, form);
        std::optional<QString> backup = reader.required<QString>("backup");
        std::optional<Fingerprint> after = reader.required<Fingerprint>("after");
        if (!reader.ok() || !backup || !after) {
            return std::nullopt;
        }
        return Undo{std::move(*backup), std::move(*after)};
    }

    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const
    {
        return Json::Writer(form).put("backup", backup).put("after", after).object();
    }
};

template <typename T>
QByteArray encodeRecord(const T& record)
{
    return JsonBytes::compact(record.toJson());
}

template <typename T>
std::optional<T> decodeRecord(const QByteArray& bytes)
{
    const std::optional<QJsonValue> json = StoreFiles::parse(bytes);
    return json ? T::fromJson(*json) : std::nullopt;
}

tl::unexpected<Error> failed(CloudBackup::Failure failure)
{
    return make_unexpected(Error{failure});
}

tl::unexpected<Error> fileSystemFailed()
{
    return make_unexpected(Error::fileSystem());
}

QString child(const QString& folder, const QString& name)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

// Whether anything, a dangling link included, lies at the path; nothing when that cannot be told.
std::optional<bool> exists(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0) {
        return true;
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return false;
    }
    return std::nullopt;
}

// The absolute path with every symbolic link resolved. A missing entry keeps its name under its resolved
// parent, and a link that leads nowhere stands for the place it names; nothing for a loop or when an entry
// cannot be looked at.
std::optional<QString> resolved(const QString& path, int depth = 0)
{
    if (depth > maxLinkDepth) {
        return std::nullopt;
    }
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString absolute = info.absoluteFilePath();
    if (absolute == QLatin1String("/")) {
        return absolute;
    }
    const std::optional<bool> present = exists(absolute);
    if (!present) {
        return std::nullopt;
    }
    if (!*present) {
        const std::optional<QString> parent = resolved(info.path(), depth + 1);
        return parent ? std::optional<QString>(child(*parent, info.fileName())) : std::nullopt;
    }
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) {
        return canonical;
    }
    if (info.isSymLink()) {
        return resolved(info.symLinkTarget(), depth + 1);
    }
    return std::nullopt;
}

QString parentOf(const QString& path)
{
    return QFileInfo(path).path();
}

// Counts the changes an operation makes on disk and answers whether the next one may be made.
class Changes
{
public:
    explicit Changes(const Interruption& interruption)
        : m_interruption(interruption)
    {}

    bool allow()
    {
        const int change = m_next++;
        if (m_stopped) {
            return false;
        }
        if (m_interruption.observe) {
            m_interruption.observe(change);
        }
        if (change == m_interruption.at) {
            m_stopped = m_interruption.crash;
            return false;
        }
        return true;
    }

private:
    const Interruption& m_interruption;
    int m_next = 0;
    bool m_stopped = false;
};

// Writes the file atomically (0600 from its creation, renamed over the target, a link there replaced rather
// than followed), then reads it back: a copy that is not exactly the bytes meant is no copy.
Result<void, Error> writeVerified(Changes& changes,
                                  const PrivateFolder& folder,
                                  const QString& folderPath,
                                  const QString& name,
                                  const QByteArray& bytes)
{
    if (!changes.allow() || !folder.write(name, bytes)) {
        return fileSystemFailed();
    }
    const std::optional<QByteArray> back =
        StoreFiles::readBytes(child(folderPath, name), RegularFile::maxJournalBytes);
    if (!back) {
        return fileSystemFailed();
    }
    if (*back != bytes) {
        return failed(CloudBackup::Failure::changed);
    }
    return {};
}

// Removes the entry itself (a link, never what it leads to); an entry already gone is fine.
Result<void, Error> removeEntry(Changes& changes, const QString& path)
{
    if (!changes.allow()) {
        return fileSystemFailed();
    }
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        return fileSystemFailed();
    }
    return {};
}

// The store directory, its history folder and one backup folder, each with its links resolved.
struct Places
{
    QString directory;
    QString history;
    QString backup;
};

// Where the backup folder of that name lies; nothing is created. The name must be a UUID in its text form,
// so it can never climb out of the history folder, and neither folder may lead elsewhere through a link.
Result<Places, Error> placesOf(const QString& name, const QString& directory)
{
    const std::optional<QUuid> id = Json::parseUuid(name);
    if (!id || Json::uuidText(*id).compare(name, Qt::CaseInsensitive) != 0) {
        return failed(CloudBackup::Failure::invalid);
    }
    const std::optional<QString> folder = resolved(directory);
    if (!folder) {
        return fileSystemFailed();
    }
    const QString historyPath = child(directory, QLatin1String(historyName));
    const std::optional<QString> history = resolved(historyPath);
    if (!history || parentOf(*history) != *folder) {
        return failed(CloudBackup::Failure::unsafePath);
    }
    const std::optional<QString> backup = resolved(child(historyPath, name));
    if (!backup || parentOf(*backup) != *history) {
        return failed(CloudBackup::Failure::unsafePath);
    }
    return Places{*folder, *history, *backup};
}

// A backup folder with its inventory and copies, all read and checked before anything is written.
struct Backup
{
    Places places;
    Fingerprint hashes;
    std::map<QString, QByteArray> files;
};

Result<Backup, Error> loadBackup(const QString& name, const QString& directory)
{
    Result<Places, Error> places = placesOf(name, directory);
    if (!places) {
        return make_unexpected(places.error());
    }
    const std::optional<QByteArray> bytes =
        StoreFiles::readBytes(child(places->backup, QLatin1String(inventoryName)));
    if (!bytes) {
        return fileSystemFailed();
    }
    std::optional<Inventory> inventory = decodeRecord<Inventory>(*bytes);
    if (!inventory) {
        return failed(CloudBackup::Failure::invalid);
    }
    Backup backup{std::move(*places), std::move(inventory->hashes), {}};
    for (const auto& [file, digest] : backup.hashes) {
        if (!isTracked(file)) {
            return failed(CloudBackup::Failure::invalid);
        }
    }
    for (const auto& [file, digest] : backup.hashes) {
        std::optional<QByteArray> copy =
            StoreFiles::readBytes(child(backup.places.backup, file), RegularFile::maxJournalBytes);
        if (!copy) {
            return fileSystemFailed();
        }
        if (hash(*copy) != digest) {
            return failed(CloudBackup::Failure::changed);
        }
        backup.files.emplace(file, std::move(*copy));
    }
    return backup;
}

// Brings every tracked file back to the backup: written when the backup holds it, removed otherwise. Running
// it again on the same backup gives the same directory, so an interrupted restore is simply run again.
Result<void, Error> restore(Changes& changes, const QString& name, const QString& directory)
{
    const Result<Backup, Error> backup = loadBackup(name, directory);
    if (!backup) {
        return make_unexpected(backup.error());
    }
    const QString& folderPath = backup->places.directory;
    const std::optional<PrivateFolder> folder = PrivateFolder::open(folderPath, false);
    if (!folder) {
        return fileSystemFailed();
    }
    for (const QLatin1String tracked : names) {
        const QString file = tracked;
        const auto kept = backup->files.find(file);
        if (kept != backup->files.end()) {
            const Result<void, Error> written =
                writeVerified(changes, *folder, folderPath, file, kept->second);
            if (!written) {
                return written;
            }
            continue;
        }
        const QString path = child(folderPath, file);
        const std::optional<bool> present = exists(path);
        if (!present) {
            return fileSystemFailed();
        }
        if (*present) {
            const Result<void, Error> removed = removeEntry(changes, path);
            if (!removed) {
                return removed;
            }
        }
    }
    const Result<Fingerprint, Error> now = fingerprint(directory);
    if (!now) {
        return make_unexpected(now.error());
    }
    if (*now != backup->hashes) {
        return failed(CloudBackup::Failure::changed);
    }
    return {};
}

Result<void, Error> settle(Changes& changes, const QString& directory)
{
    const QString markerPath = child(directory, QLatin1String(StoreFiles::pendingRestoreName));
    const std::optional<bool> present = exists(markerPath);
    if (!present) {
        return fileSystemFailed();
    }
    if (!*present) {
        return {};
    }
    const std::optional<QByteArray> bytes = StoreFiles::readBytes(markerPath);
    if (!bytes) {
        return fileSystemFailed();
    }
    const std::optional<Marker> marker = decodeRecord<Marker>(*bytes);
    if (!marker) {
        return failed(CloudBackup::Failure::invalid);
    }
    const Result<void, Error> restored = restore(changes, marker->backup, directory);
    if (!restored) {
        return restored;
    }
    return removeEntry(changes, markerPath);
}

// Steps of a transaction once its marker is on disk: any failure here is rolled back by the caller.
Result<void, Error> writeContents(Changes& changes,
                                  const Contents& contents,
                                  const QString& directory,
                                  const PrivateFolder& folder,
                                  const QString& folderPath,
                                  const QString& backupName,
                                  const BeforeWrite& beforeWrite)
{
    // The map keeps its names in ascending order.
    for (const auto& [name, bytes] : contents) {
        if (beforeWrite) {
            const Result<void, Error> allowed = beforeWrite(name);
            if (!allowed) {
                return allowed;
            }
        }
        const Result<void, Error> written = writeVerified(changes, folder, folderPath, name, bytes);
        if (!written) {
            return written;
        }
    }
    const Result<Fingerprint, Error> after = fingerprint(directory);
    if (!after) {
        return make_unexpected(after.error());
    }
    const Result<void, Error> recorded = writeVerified(
        changes, folder, folderPath, QLatin1String(lastName), encodeRecord(Undo{backupName, *after}));
    if (!recorded) {
        return recorded;
    }
    return removeEntry(changes, child(folderPath, QLatin1String(StoreFiles::pendingRestoreName)));
}

}  // namespace

bool isTracked(const QString& name)
{
    return std::any_of(names.begin(), names.end(), [&](QLatin1String tracked) { return name == tracked; });
}

QString hash(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

Result<Fingerprint, Error> fingerprint(const QString& directory)
{
    Fingerprint result;
    std::optional<QString> folder;
    for (const QLatin1String tracked : names) {
        const QString name = tracked;
        const QString path = child(directory, name);
        const std::optional<bool> present = exists(path);
        if (!present) {
            return fileSystemFailed();
        }
        if (!*present) {
            continue;
        }
        if (!folder) {
            folder = resolved(directory);
            if (!folder) {
                return fileSystemFailed();
            }
        }
        const std::optional<QString> target = resolved(path);
        if (!target || parentOf(*target) != *folder) {
            return failed(CloudBackup::Failure::unsafePath);
        }
        // The checked place is the one read, so a link swapped meanwhile cannot lead the read elsewhere.
        const std::optional<QByteArray> bytes = StoreFiles::readBytes(*target, RegularFile::maxJournalBytes);
        if (!bytes) {
            return fileSystemFailed();
        }
        result.emplace(name, hash(*bytes));
    }
    return result;
}

Result<QString, Error>
apply(const Contents& contents, const QString& directory, const BeforeWrite& beforeWrite)
{
    return apply(contents, directory, beforeWrite, Interruption{});
}

Result<QString, Error> apply(const Contents& contents,
                             const QString& directory,
                             const BeforeWrite& beforeWrite,
                             const Interruption& interruption)
{
    Changes changes(interruption);
    for (const auto& [name, bytes] : contents) {
        if (!isTracked(name)) {
            return failed(CloudBackup::Failure::invalid);
        }
    }
    const std::optional<bool> pending =
        exists(child(directory, QLatin1String(StoreFiles::pendingRestoreName)));
    if (!pending) {
        return fileSystemFailed();
    }
    if (*pending) {
        return failed(CloudBackup::Failure::invalid);
    }

    const QString backupName = Json::uuidText(QUuid::createUuid());
    const Result<Places, Error> places = placesOf(backupName, directory);
    if (!places) {
        return make_unexpected(places.error());
    }
    if (!changes.allow()) {
        return fileSystemFailed();
    }
    // Every folder on the way is made 0700, and an existing history folder is narrowed to 0700.
    const std::optional<PrivateFolder> history = PrivateFolder::open(places->history, true);
    const std::optional<PrivateFolder> backup =
        history ? history->subfolder(backupName, true) : std::optional<PrivateFolder>();
    if (!backup) {
        return fileSystemFailed();
    }

    // Until the marker is written no tracked file changes: a failure simply stops, and the partial backup
    // folder stays unused in the history.
    const Result<Fingerprint, Error> before = fingerprint(directory);
    if (!before) {
        return make_unexpected(before.error());
    }
    for (const auto& [name, digest] : *before) {
        const std::optional<QByteArray> bytes =
            StoreFiles::readBytes(child(directory, name), RegularFile::maxJournalBytes);
        if (!bytes) {
            return fileSystemFailed();
        }
        if (hash(*bytes) != digest) {
            return failed(CloudBackup::Failure::changed);
        }
        const Result<void, Error> copied = writeVerified(changes, *backup, places->backup, name, *bytes);
        if (!copied) {
            return make_unexpected(copied.error());
        }
    }
    const Result<Fingerprint, Error> again = fingerprint(directory);
    if (!again) {
        return make_unexpected(again.error());
    }
    if (*again != *before) {
        return failed(CloudBackup::Failure::changed);
    }
    const Result<void, Error> listed = writeVerified(
        changes, *backup, places->backup, QLatin1String(inventoryName), encodeRecord(Inventory{*before}));
    if (!listed) {
        return make_unexpected(listed.error());
    }

    const std::optional<PrivateFolder> folder = PrivateFolder::open(places->directory, false);
    if (!folder) {
        return fileSystemFailed();
    }
    // A marker that reached the disk but did not read back names a complete backup all the same: it stays,
    // and the next recovery removes it without changing any file's content.
    const Result<void, Error> marked = writeVerified(changes,
                                                     *folder,
                                                     places->directory,
                                                     QLatin1String(StoreFiles::pendingRestoreName),
                                                     encodeRecord(Marker{backupName}));
    if (!marked) {
        return make_unexpected(marked.error());
    }

    const Result<void, Error> written =
        writeContents(changes, contents, directory, *folder, places->directory, backupName, beforeWrite);
    if (!written) {
        const Result<void, Error> rolledBack = settle(changes, directory);
        return make_unexpected(rolledBack ? written.error() : rolledBack.error());
    }
    return child(child(directory, QLatin1String(historyName)), backupName);
}

Result<void, CloudBackup::Failure> recover(const QString& directory)
{
    const Result<void, Error> settled = recover(directory, Interruption{});
    if (!settled) {
        return make_unexpected(settled.error().failure.value_or(CloudBackup::Failure::changed));
    }
    return {};
}

Result<void, Error> recover(const QString& directory, const Interruption& interruption)
{
    Changes changes(interruption);
    return settle(changes, directory);
}

bool canUndo(const QString& directory)
{
    const std::optional<QByteArray> bytes = StoreFiles::readBytes(child(directory, QLatin1String(lastName)));
    const std::optional<Undo> record = bytes ? decodeRecord<Undo>(*bytes) : std::nullopt;
    if (!record) {
        return false;
    }
    const Result<Fingerprint, Error> now = fingerprint(directory);
    return now && *now == record->after;
}

Result<void, Error> undo(const QString& directory)
{
    return undo(directory, Interruption{});
}

Result<void, Error> undo(const QString& directory, const Interruption& interruption)
{
    Changes changes(interruption);
    const QString recordPath = child(directory, QLatin1String(lastName));
    const std::optional<QByteArray> bytes = StoreFiles::readBytes(recordPath);
    const std::optional<Undo> record = bytes ? decodeRecord<Undo>(*bytes) : std::nullopt;
    if (!record) {
        return failed(CloudBackup::Failure::changed);
    }
    const Result<Fingerprint, Error> now = fingerprint(directory);
    if (!now) {
        return make_unexpected(now.error());
    }
    if (*now != record->after) {
        return failed(CloudBackup::Failure::changed);
    }
    // The backup is read and checked before the marker is written: a marker naming a backup that cannot be
    // restored would block every store write until someone repaired the folder by hand.
    const Result<Backup, Error> backup = loadBackup(record->backup, directory);
    if (!backup) {
        return make_unexpected(backup.error());
    }
    const QString& folderPath = backup->places.directory;
    const std::optional<PrivateFolder> folder = PrivateFolder::open(folderPath, false);
    if (!folder) {
        return fileSystemFailed();
    }
    const Result<void, Error> marked = writeVerified(changes,
                                                     *folder,
                                                     folderPath,
                                                     QLatin1String(StoreFiles::pendingRestoreName),
                                                     encodeRecord(Marker{record->backup}));
    if (!marked) {
        return marked;
    }
    const Result<void, Error> settled = settle(changes, directory);
    if (!settled) {
        return settled;
    }
    // A record left behind no longer matches the directory, so it cannot undo twice.
    static_cast<void>(removeEntry(changes, recordPath));
    return {};
}

}  // namespace RestoreTransaction
