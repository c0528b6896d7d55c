#pragma once

#include <QByteArray>
#include <QString>

#include "core/Result.h"

/// The store's plain text files (the journal, the emergency log, the copies of replaced settings): read as
/// strict UTF-8, replaced atomically, or grown at their end without ever being replaced.
namespace TextFile {

enum class ReadError
{
    /// There is no such file.
    missing,
    /// The file exists but could not be read, is not a regular file or is larger than the journal's bound.
    unreadable,
    /// The bytes are not valid UTF-8.
    notText,
};

/// The whole file as text; only a regular file of at most `RegularFile::maxJournalBytes` is read (a pipe, a
/// device or a larger file is `unreadable`), and bytes that end inside a character are `notText`. A leading
/// byte-order mark is kept as a character, so that encoding the text again gives back the very bytes read.
[[nodiscard]] Result<QString, ReadError> read(const QString& path);

/// Writes `bytes` as the whole file: a new 0600 file renamed over the target. The folder must be private to
/// the user (see `PrivateFolder`). False on any failure, the target then being as it was.
[[nodiscard]] bool replace(const QString& path, const QByteArray& bytes);

/// Adds `bytes` at the end of the file and sets it to 0600. The folder must be private to the user, as for
/// `replace`. Only a file that does not exist is created (as `replace` does); one that exists but cannot be
/// opened for writing, or is not a regular file of the user's (a symbolic link is never followed), is
/// never replaced, and a write that fails half-way is cut back, so the file keeps exactly its earlier
/// bytes. True when the bytes were added.
[[nodiscard]] bool append(const QString& path, const QByteArray& bytes);

}  // namespace TextFile
