#pragma once

#include <QString>

#include "core/Result.h"
#include "core/nextaction/NextActionDocument.h"

/// Keeps the next-action document in a folder: `next-action.json` and the last good copy it replaced,
/// `next-action.previous.json`. A write never destroys the last good copy, never goes through a symbolic
/// link and never replaces a file it could not read or that a newer version wrote.
namespace NextActionStorage {

inline constexpr char fileName[] = "next-action.json";
inline constexpr char previousFileName[] = "next-action.previous.json";
/// Larger files are never read: neither loaded nor replaced.
inline constexpr qint64 maxBytes = 100000;

enum class SaveError
{
    /// The document is not valid; nothing was touched.
    invalidValue,
    /// A link, a file that cannot be read or is too big, or a file of a newer format is in the way.
    noWritePermission,
    /// Creating the folder or writing a file failed.
    fileSystem,
};

struct LoadResult
{
    NextActionDocument document;
    /// The document comes from the previous copy because the current file was missing or unusable.
    bool recoveredBackup = false;
    /// Files exist but none gave a usable document (also with a newer format).
    bool unreadable = false;
    /// The timebox was running when written; it is returned paused.
    bool interrupted = false;
    /// One of the files declares a format version of 2 or more.
    bool futureFormat = false;
};

/// The stand-in when no usable document exists: empty plan of 25 minutes, no timebox.
NextActionDocument emptyDocument();

/// Never writes and never fails.
LoadResult load(const QString& directory);

[[nodiscard]] Result<void, SaveError> save(const NextActionDocument& document, const QString& directory);

}  // namespace NextActionStorage
