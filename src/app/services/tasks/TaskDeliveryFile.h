#pragma once

#include <functional>

#include <QString>

#include "core/Result.h"
#include "core/connections/TaskDeliveryLog.h"

/// "task-deliveries.json": the delivery log on disk. Every write replaces the whole file at once and leaves
/// it readable by the owner only, so a crash or a full disk leaves either the old or the new log.
namespace TaskDeliveryFile {

inline constexpr char fileName[] = "task-deliveries.json";

enum class Failure
{
    /// The file exists but cannot be read or does not hold a delivery log.
    unreadable,
    /// The file could not be written (or narrowed to 0600); the earlier content stays whole.
    unwritable,
    /// No entry of the file has the delivery's id.
    unknownDelivery,
};

/// Asked before the new file replaces the old one; true stops the write there, as a crash would.
using StopPoint = std::function<bool()>;

QString path(const QString& directory);

/// The log of `directory`; an empty log when there is no file (none is created).
[[nodiscard]] Result<TaskDeliveryLog, Failure> load(const QString& directory);

/// Writes the whole log atomically, then sets the file to 0600. The directory is not created.
[[nodiscard]] Result<void, Failure>
save(const TaskDeliveryLog& log, const QString& directory, const StopPoint& stop = {});

/// Re-reads the file and replaces the one entry with the delivery's id, so that entries appended meanwhile
/// survive; `unknownDelivery` (nothing written) when no entry has that id.
[[nodiscard]] Result<void, Failure> persist(const TaskDelivery& delivery, const QString& directory);

/// The queued deliveries of one occurrence; empty when the file cannot be read.
QSet<QUuid> preparedIDs(const QString& folderID,
                        const QString& occurrenceID,
                        const QString& day,
                        const QString& directory);

}  // namespace TaskDeliveryFile
