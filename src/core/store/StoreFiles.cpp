#include "core/store/StoreFiles.h"

#include <cerrno>
#include <cmath>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include "core/store/PrivateFolder.h"
#include "core/store/RegularFile.h"
#include "core/store/Seal.h"

namespace StoreFiles {

QString backupPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the file name (".json") is not an extension.
    const QString stem = dot > slash + 1 ? path.left(dot) : path;
    return stem + QLatin1String(".backup.json");
}

QString sealPath(const QString& path)
{
    return path + QLatin1String(".sig");
}

std::optional<QByteArray> encode(const QJsonValue& value)
{
    // JSON has no place for them: Qt would write null, and the record would no longer decode.
    if (!Json::allFinite(value)) {
        return std::nullopt;
    }
    // QJsonObject keeps its keys sorted, so the indented form is also the sorted one.
    if (value.isObject()) {
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented);
    }
    if (value.isArray()) {
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented);
    }
    return std::nullopt;
}

std::optional<QByteArray> readBytes(const QString& path, qint64 limit)
{
    Result<QByteArray, RegularFile::ReadError> bytes = RegularFile::read(path, limit);
    if (!bytes) {
        return std::nullopt;
    }
    return std::move(*bytes);
}

std::optional<QJsonValue> parse(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    if (document.isArray()) {
        return QJsonValue(document.array());
    }
    return QJsonValue(document.object());
}

QString SealMemo::signature(const QByteArray& bytes, const SealKey& key)
{
    for (const Entry& entry : m_entries) {
        // Comparing the bytes costs a small part of hashing them.
        if (entry.key == key && entry.bytes == bytes) {
            return entry.seal;
        }
    }
    QString seal = Seal::signature(bytes, key);
    remember(bytes, key, seal);
    return seal;
}

void SealMemo::remember(const QByteArray& bytes, const SealKey& key, const QString& seal)
{
    // The bytes on disk are those last written or those being written: two are enough.
    if (m_entries.size() == 2) {
        m_entries.erase(m_entries.begin());
    }
    m_entries.push_back({bytes, key, seal});
}

bool sealMatches(const QString& path, const QByteArray& bytes, const SealKey& key, SealMemo* memo)
{
    // A seal file that cannot be read counts as an empty seal, which matches nothing.
    const QString stored = QString::fromUtf8(readBytes(sealPath(path)).value_or(QByteArray())).trimmed();
    return Seal::matches(stored, memo ? memo->signature(bytes, key) : Seal::signature(bytes, key));
}

QByteArray digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool writeBytes(const QByteArray& bytes,
                const QString& path,
                const std::optional<SealKey>& key,
                const QList<QByteArray>& unsealed,
                const StopPoint& stop,
                SealMemo* memo)
{
    const QFileInfo target(path);
    const QString folderPath = target.path();
    // Checked before the folder is even opened: a pending restore must find everything as it left it.
    if (restorePending(folderPath)) {
        return false;
    }
    const std::optional<PrivateFolder> folder = PrivateFolder::open(folderPath, false);
    if (!folder) {
        return false;
    }
    const QString mainName = target.fileName();
    const QString backupName = QFileInfo(backupPath(path)).fileName();
    const auto holds = [&](const QString& name) {
        const std::optional<QByteArray> copy = readBytes(folderPath + QLatin1Char('/') + name);
        return copy
               && ((key && sealMatches(folderPath + QLatin1Char('/') + name, *copy, *key, memo))
                   || unsealed.contains(digest(*copy)));
    };
    const bool checked = key || !unsealed.isEmpty();
    // The copy a reading takes: the main file, else the backup copy; with seals or vouched-for bytes only
    // one that holds, otherwise the first that reads as JSON.
    const auto takenByAReading = [&]() -> std::optional<QByteArray> {
        for (const QString& name : {mainName, backupName}) {
            std::optional<QByteArray> copy = readBytes(folderPath + QLatin1Char('/') + name);
            if (copy && (checked ? holds(name) : parse(*copy).has_value())) {
                return copy;
            }
        }
        return std::nullopt;
    };
    // The copy that alone still holds is rewritten last; otherwise the backup copy goes first, so that a
    // write that stops early leaves the main file as it was.
    const bool backupHolds = checked && holds(backupName);
    const bool mainHolds = backupHolds && holds(mainName);
    const bool mainFirst = backupHolds && !mainHolds;
    const QString first = mainFirst ? mainName : backupName;
    const QString second = mainFirst ? backupName : mainName;
    const std::optional<QByteArray> seal =
        key ? std::optional<QByteArray>(
            (memo ? memo->signature(bytes, *key) : Seal::signature(bytes, *key)).toUtf8())
            : std::nullopt;

    constexpr PrivateFolder::Durability later = PrivateFolder::Durability::withFolderSync;
    // A folder that cannot be flushed leaves the order of the steps on disk unknown, which is no success
    // unless a reading already takes the new bytes (below).
    const auto flush = [&] {
        return !(stop && stop()) && folder->sync();
    };
    // Whether the copy not being written holds: true from the second copy on, since the first was flushed.
    bool otherHolds = mainFirst || mainHolds;
    for (const QString& name : {first, second}) {
        // The seal first: until the bytes follow, the copy merely fails its seal (or is still missing). A cut
        // before the folder flush may keep either rename without the other, which leaves only this copy
        // failing its seal: harmless while the other copy holds. When it does not (a first save), the seal
        // is made durable before the bytes, so that no copy is ever found decoding under a wrong seal.
        const bool written =
            (!seal || (folder->write(sealPath(name), *seal, later, stop) && (otherHolds || flush())))
            && folder->write(name, bytes, later, stop) && flush();
        if (!written) {
            // A stopped save may still stand: a full disk often stops the second copy once the first holds
            // the new bytes, and the main file may no longer hold (a new seal over its old bytes). What a
            // reading takes now is what the save reports.
            return takenByAReading() == bytes;
        }
        otherHolds = true;
    }
    return true;
}

bool restorePending(const QString& directory)
{
    struct stat status = {};
    const QString marker = directory + QLatin1Char('/') + QLatin1String(pendingRestoreName);
    return ::lstat(QFile::encodeName(marker).constData(), &status) == 0 || errno != ENOENT;
}

void protectDirectory(const QString& directory)
{
    if (const std::optional<PrivateFolder> folder = PrivateFolder::open(directory, false)) {
        folder->restrictFiles();
    }
}

}  // namespace StoreFiles
