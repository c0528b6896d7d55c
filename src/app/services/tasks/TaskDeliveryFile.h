#pragma once

#include <functional>

#include <QString>

#include "core/Result.h"
#include "core/connections/TaskDeliveryLog.h"

/// "task-deliveries.json": the delivery log on disk, kept as the store keeps its files: read only as a
/// regular file of the user's of bounded size in the user's private folder, and written 0600 from the start,
/// replacing the whole file at once, so a crash or a full disk leaves either the old or the new log.
namespace TaskDeliveryFile {

inline constexpr char fileName[] = "task-deliveries.json";

enum class Failure
{
    /// The file exists but cannot be read (a link, a pipe, someone else's file, a file far too large, a
    /// folder that is not the user's private one) or does not hold a delivery log.
    unreadable,
    /// The file could not be written; the earlier content stays whole.
    unwritable,
    /// No entry of the file has the delivery's id.
    unknownDelivery,
};

/// Asked before each step of a save (the write, the flush, the rename); true stops the write there, as a
/// crash would.
using StopPoint = std::function<bool()>;

QString path(const QString& directory);

/// The log of `directory`; an empty log when there is no file (none is created).
[[nodiscard]] Result<TaskDeliveryLog, Failure> load(const QString& directory);

/// Writes the whole log atomically as a new 0600 file. The directory is not created; it must be the user's
/// private folder (it is narrowed to 0700 when needed).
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
