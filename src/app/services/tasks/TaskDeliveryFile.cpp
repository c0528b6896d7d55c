/*
 * Keeps the delivery log as one JSON object in a private folder. Nothing is cached between calls:
 * each function starts from the directory it is given, and both the single-entry update and the id
 * lookup go through load. An absent log counts as an empty one, while a log that exists but cannot
 * be used is an error, and that difference has to survive up to the caller.
 */
#include "app/services/tasks/TaskDeliveryFile.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include "core/store/PrivateFolder.h"

namespace TaskDeliveryFile {

QString path(const QString& directory)
{
    return directory + QLatin1Char('/') + QLatin1String(fileName);
}

Result<TaskDeliveryLog, Failure> load(const QString& directory)
{
    const std::optional<PrivateFolder> folder = PrivateFolder::open(directory, false);
    if (!folder) {
        // No folder holds no file; one that is not the user's private folder is not read.
        return PrivateFolder::isMissing(directory) ? Result<TaskDeliveryLog, Failure>(TaskDeliveryLog{})
                                                   : make_unexpected(Failure::unreadable);
    }
    const Result<QByteArray, RegularFile::ReadError> bytes = folder->read(QLatin1String(fileName));
    if (!bytes) {
        // Only a missing file may become an empty log. If another read error did too, the next
        // save would replace a queue that still exists on disk.
        return bytes.error() == RegularFile::ReadError::missing
                   ? Result<TaskDeliveryLog, Failure>(TaskDeliveryLog{})
                   : make_unexpected(Failure::unreadable);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return make_unexpected(Failure::unreadable);
    }
    std::optional<TaskDeliveryLog> log = TaskDeliveryLog::fromJson(document.object());
    // Well-formed JSON is not enough: an object that does not convert to a log fails as a whole,
    // so no partial queue is returned.
    if (!log) {
        return make_unexpected(Failure::unreadable);
    }
    return std::move(*log);
}

Result<void, Failure> save(const TaskDeliveryLog& log, const QString& directory, const StopPoint& stop)
{
    // The log names the user's tasks: written 0600 from the start, into the user's private folder only, and
    // in place of a link rather than through it.
    const std::optional<PrivateFolder> folder = PrivateFolder::open(directory, false);
    const QByteArray bytes = QJsonDocument(log.toJson()).toJson(QJsonDocument::Compact);
    if (!folder || !folder->write(QLatin1String(fileName), bytes, PrivateFolder::Durability::now, stop)) {
        return make_unexpected(Failure::unwritable);
    }
    return {};
}

Result<void, Failure> persist(const TaskDelivery& delivery, const QString& directory)
{
    Result<TaskDeliveryLog, Failure> log = load(directory);
    if (!log) {
        return make_unexpected(log.error());
    }
    const auto entry = std::find_if(log->items.begin(), log->items.end(), [&](const TaskDelivery& item) {
        return item.id == delivery.id;
    });
    // An unknown id is not appended, so a late outcome cannot bring back an entry that has left
    // the log.
    if (entry == log->items.end()) {
        return make_unexpected(Failure::unknownDelivery);
    }
    *entry = delivery;
    return save(*log, directory);
}

QSet<QUuid> preparedIDs(const QString& folderID,
                        const QString& occurrenceID,
                        const QString& day,
                        const QString& directory)
{
    const Result<TaskDeliveryLog, Failure> log = load(directory);
    // The load error is dropped here: an unreadable log and one with no matching entry both give
    // an empty set.
    return log ? log->preparedIDs(folderID, occurrenceID, day) : QSet<QUuid>();
}

}  // namespace TaskDeliveryFile
