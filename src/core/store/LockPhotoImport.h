#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QString>

#include "core/Result.h"

/// Copying a picture the user chose into the data folder as the lock-screen photo.
namespace LockPhotoImport {

enum class ImportError
{
    /// The source or the folder is missing or cannot be read.
    unreadable,
    /// Not a plain file copied into a real folder (a link, a folder, a link to a folder).
    unsupported,
    /// The copy itself failed; anything it wrote has been removed.
    copyFailed,
};

/// Copies `source` to `destination`; false when it failed (it may have written part of the file).
using Copy = std::function<bool(const QString& source, const QString& destination)>;

/// The file manager's copy, which never replaces an existing file.
bool plainCopy(const QString& source, const QString& destination);

/// Copies `source` into `folder` under a new name "lock-photo-<UUID>.<extension>" and returns that name. The
/// photo in use (`replacing`) and every other file of the folder are left as they are: removing the old
/// photo is the caller's decision.
[[nodiscard]] Result<QString, ImportError> importPhoto(const QString& source,
                                                       const QString& folder,
                                                       const std::optional<QString>& replacing,
                                                       const Copy& copy = plainCopy);

/// The extension the copy keeps: the source's, in lower case, when it has 1 to 12 letters, marks or digits;
/// otherwise "jpg".
QString extensionFor(const QString& source);

/// Proves on throw-away files under `temporaryRoot` that importing never loses or damages a photo already in
/// the folder, names every copy apart, cleans up after a failed copy and refuses unsafe sources and
/// destinations. Check names to pass; the fixture is removed afterwards.
std::map<QString, bool> selfCheck(const QString& temporaryRoot,
                                  const std::function<decltype(importPhoto)>& import);

/// The same with the real import.
std::map<QString, bool> selfCheck(const QString& temporaryRoot);

}  // namespace LockPhotoImport
