#pragma once

#include <QByteArray>
#include <QString>

#include "core/Result.h"

/// Reads of whole files that only ever take regular files of a bounded size: a pipe, a socket or a device in
/// a file's place is never read (opening a pipe would block the caller for good, a device could hand out
/// endless bytes), and a file larger than the caller's bound is refused before it is pulled into memory.
namespace RegularFile {

enum class ReadError
{
    /// There is no such entry.
    missing,
    /// Something is there but it is not a regular file, or it could not be opened or read.
    unreadable,
    /// A regular file larger than the bound of the read.
    tooLarge,
};

/// The bound of every read that names none: far above the size of any record the program writes.
inline constexpr qint64 maxBytes = 64 * 1024 * 1024;
/// The bound of the reads that may meet the journal, which grows for years.
inline constexpr qint64 maxJournalBytes = 256 * 1024 * 1024;

/// Whether `path` is what a read would take (links followed): a regular file of at most `limit` bytes. For
/// files that another reader opens; nothing is opened here.
[[nodiscard]] Result<void, ReadError> inspect(const QString& path, qint64 limit = maxBytes);

/// The whole file at `path`, at most `limit` bytes; symbolic links on the way are followed.
[[nodiscard]] Result<QByteArray, ReadError> read(const QString& path, qint64 limit = maxBytes);

/// The whole file `name` in the open folder `folder`, at most `limit` bytes. The entry itself must not be a
/// symbolic link and must belong to the user running the program.
[[nodiscard]] Result<QByteArray, ReadError>
readOwnedAt(int folder, const QByteArray& name, qint64 limit = maxBytes);

}  // namespace RegularFile
