#pragma once

#include <QByteArray>
#include <QString>

#include "core/Result.h"

/// Reads of whole files that only ever take regular files: a pipe, a socket or a device in a file's place is
/// never read (opening a pipe would block the caller for good, a device could hand out endless bytes).
namespace RegularFile {

enum class ReadError
{
    /// There is no such entry.
    missing,
    /// Something is there but it is not a regular file, or it could not be opened or read.
    unreadable,
};

/// The whole file at `path`; symbolic links on the way are followed.
[[nodiscard]] Result<QByteArray, ReadError> read(const QString& path);

/// The whole file `name` in the open folder `folder`. The entry itself must not be a symbolic link and must
/// belong to the user running the program.
[[nodiscard]] Result<QByteArray, ReadError> readOwnedAt(int folder, const QByteArray& name);

}  // namespace RegularFile
