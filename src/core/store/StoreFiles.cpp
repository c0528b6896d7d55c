#include "core/store/StoreFiles.h"

#include <cerrno>
#include <cmath>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include "core/store/PrivateFolder.h"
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

std::optional<QByteArray> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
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

bool sealMatches(const QString& path, const QByteArray& bytes, const SealKey& key)
{
    // A seal file that cannot be read counts as an empty seal, which matches nothing.
    const QString stored = QString::fromUtf8(readBytes(sealPath(path)).value_or(QByteArray())).trimmed();
    return Seal::matches(stored, Seal::signature(bytes, key));
}

bool writeBytes(const QByteArray& bytes, const QString& path, const std::optional<SealKey>& key)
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
    const std::optional<QByteArray> seal =
        key ? std::optional<QByteArray>(Seal::signature(bytes, *key).toUtf8()) : std::nullopt;
    // The backup copy is completed, seal included, and made durable before the main file is touched:
    // whenever the process or the machine stops, one copy or the other carries a matching seal, so a crash
    // is never taken for tampering, and a write that fails before the main file leaves the record as it
    // was. Each pair's names are flushed together, once.
    constexpr PrivateFolder::Durability later = PrivateFolder::Durability::withFolderSync;
    for (const QString& name : {backupName, mainName}) {
        if (!folder->write(name, bytes, later) || (seal && !folder->write(sealPath(name), *seal, later))) {
            return false;
        }
        // A folder that cannot be flushed leaves the write's durability unknown, which is no success.
        if (!folder->sync()) {
            return false;
        }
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
