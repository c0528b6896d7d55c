#include "app/services/tasks/TaskDeliveryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace TaskDeliveryFile {

QString path(const QString& directory)
{
    return directory + QLatin1Char('/') + QLatin1String(fileName);
}

Result<TaskDeliveryLog, Failure> load(const QString& directory)
{
    QFile file(path(directory));
    if (!file.exists()) {
        return TaskDeliveryLog{};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return make_unexpected(Failure::unreadable);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return make_unexpected(Failure::unreadable);
    }
    std::optional<TaskDeliveryLog> log = TaskDeliveryLog::fromJson(document.object());
    if (!log) {
        return make_unexpected(Failure::unreadable);
    }
    return std::move(*log);
}

Result<void, Failure> save(const TaskDeliveryLog& log, const QString& directory, const StopPoint& stop)
{
    if (!QFileInfo(directory).isDir()) {
        return make_unexpected(Failure::unwritable);
    }
    const QByteArray bytes = QJsonDocument(log.toJson()).toJson(QJsonDocument::Compact);
    QSaveFile file(path(directory));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return make_unexpected(Failure::unwritable);
    }
    // The log names the user's tasks: narrowed before it takes the place of the old file.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || (stop && stop())) {
        file.cancelWriting();
        return make_unexpected(Failure::unwritable);
    }
    if (!file.commit()) {
        return make_unexpected(Failure::unwritable);
    }
    if (!QFile::setPermissions(path(directory), QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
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
    return log ? log->preparedIDs(folderID, occurrenceID, day) : QSet<QUuid>();
}

}  // namespace TaskDeliveryFile
