#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include "core/Result.h"
#include "core/store/RegularFile.h"

/// A folder that only its owner can enter, held open so that every file written into it lands in this very
/// folder: it is 0700, owned by the user running the program and not a symbolic link. Its files are created
/// 0600 before any byte is written and replace their targets atomically (write, flush, rename).
class PrivateFolder
{
public:
    /// Opens the folder at `path` (symbolic links above it are followed, the folder itself must not be one)
    /// and narrows it to 0700 when needed. With `create`, missing folders on the way are made 0700.
    /// Nothing when it is missing, not a folder, a symbolic link, someone else's, or cannot be narrowed.
    static std::optional<PrivateFolder> open(const QString& path, bool create);

    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&& other) noexcept;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder();

    /// The folder `name` inside this one, under the same conditions as `open`.
    std::optional<PrivateFolder> subfolder(const QString& name, bool create) const;

    /// When the new name of a written file is made durable.
    enum class Durability
    {
        /// The folder is flushed right after the rename.
        now,
        /// The caller flushes the folder itself (`sync`) once several files are written.
        withFolderSync,
    };

    /// Writes `bytes` to the file `name` of this folder: a new 0600 temporary file, flushed to disk, then
    /// renamed over the target (a symbolic link there is replaced, never followed). False on any failure,
    /// in which case the target is as it was.
    /// `stop`, when given, is asked before the write, the flush and the rename; true stops the write there.
    [[nodiscard]] bool write(const QString& name,
                             const QByteArray& bytes,
                             Durability durability = Durability::now,
                             const std::function<bool()>& stop = {}) const;

    /// Adds `bytes` at the end of the file `name` of this folder and sets it to 0600. A missing file is
    /// written whole, as `write` does. Anything else than a regular file of the user's (a symbolic link, a
    /// pipe, someone else's file) is refused and left untouched, and a write that fails half-way is cut
    /// back, so the file keeps exactly its earlier bytes. True when the bytes were added.
    [[nodiscard]] bool append(const QString& name, const QByteArray& bytes) const;

    /// The whole file `name` of this folder: a regular file of the user's, not a symbolic link, of at most
    /// `limit` bytes.
    [[nodiscard]] Result<QByteArray, RegularFile::ReadError> read(const QString& name,
                                                                  qint64 limit = RegularFile::maxBytes) const;

    /// Flushes the folder, making the names written before durable. False when that fails.
    [[nodiscard]] bool sync() const;

    /// Sets every regular file directly in this folder to 0600; folders and symbolic links keep their
    /// permissions. Failures are skipped.
    void restrictFiles() const;

    /// Whether nothing at all lies at `path`, or can (a file lies where a folder on the way should be); a
    /// dangling link counts as something.
    static bool isMissing(const QString& path);

    /// A single path component: not empty, not "." or "..", without "/" or NUL.
    static bool isPlainName(const QString& name);

    /// Writes every byte to an open descriptor, resuming after interruptions; false on any error.
    static bool writeAll(int descriptor, const QByteArray& bytes);

    /// The mode of every file the store creates.
    static constexpr unsigned fileMode = 0600;

private:
    explicit PrivateFolder(int descriptor);

    int m_descriptor = -1;
};
