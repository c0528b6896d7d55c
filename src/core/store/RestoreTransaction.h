#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QString>

#include <QLatin1String>

#include "core/Result.h"
#include "core/store/CloudBackupFailure.h"

/// Replaces the store's record files, journal and emergency log as one crash-safe transaction. Every tracked
/// file is first copied into a private backup folder and a pending marker is left in the store directory;
/// whatever interrupts the writes, the next recovery puts the tracked files back exactly as they were. After
/// the last write, an undo record keeps what the directory looks like, so that the change can be undone
/// while nothing else touched those files.
///
/// Nothing is kept in memory between calls: everything lies in the store directory. Every write of the store
/// is refused while the marker is there.
namespace RestoreTransaction {

/// The files a transaction replaces and restores, in the order a restore writes them. No other file of the
/// store directory is read, written or removed.
inline constexpr std::array<QLatin1String, 12> names = {
    QLatin1String("config.json"),
    QLatin1String("config.backup.json"),
    QLatin1String("config.json.sig"),
    QLatin1String("config.backup.json.sig"),
    QLatin1String("state.json"),
    QLatin1String("state.backup.json"),
    QLatin1String("state.json.sig"),
    QLatin1String("state.backup.json.sig"),
    QLatin1String("usage.json"),
    QLatin1String("usage.backup.json"),
    QLatin1String("journal.md"),
    QLatin1String("secours.log"),
};

/// The undo record of the last completed transaction.
inline constexpr char lastName[] = "cloud-restore-last.json";
/// The folder of backup folders, one per transaction, kept for good.
inline constexpr char historyName[] = "cloud-restore-history";
/// The list of copies inside a backup folder.
inline constexpr char inventoryName[] = "inventory.json";

/// Tracked file name → SHA-256 of its bytes in lower-case hexadecimal; a missing file has no entry.
using Fingerprint = std::map<QString, QString>;
/// Tracked file name → the bytes a transaction writes there.
using Contents = std::map<QString, QByteArray>;

/// Why an operation stopped: one of the cloud backup's failures, or, when `failure` is empty, the file
/// system's refusal (a file or folder that could not be read, written, made or removed).
struct Error
{
    std::optional<CloudBackup::Failure> failure;

    static Error fileSystem() { return {}; }

    bool operator==(const Error&) const = default;
};

/// Called with each file name just before a transaction writes it; an error aborts the transaction exactly
/// like a failed write.
using BeforeWrite = std::function<Result<void, Error>(const QString& name)>;

/// A test seam standing in for a failing disk or a crash. An operation's changes on disk (a folder made, a
/// file written or removed) are numbered from 0; `observe`, when given, sees each number just before that
/// change. Change `at` fails as the file system would; with `crash`, every later change fails too, rollback
/// included, which leaves the directory as a program stopped at that point would.
struct Interruption
{
    int at = -1;
    bool crash = false;
    std::function<void(int change)> observe;

    static Interruption crashAt(int change) { return {change, true, {}}; }

    static Interruption failAt(int change) { return {change, false, {}}; }

    static Interruption observing(std::function<void(int change)> observe)
    {
        return {-1, false, std::move(observe)};
    }
};

/// Whether `name` is one of `names`.
bool isTracked(const QString& name);

/// SHA-256 of the bytes as 64 lower-case hexadecimal characters.
QString hash(const QByteArray& data);

/// The digest of every tracked file of `directory` that exists.
/// Fails with `unsafePath` when a tracked file resolves, through symbolic links, outside the directory, and
/// with a file-system error when one cannot be read.
[[nodiscard]] Result<Fingerprint, Error> fingerprint(const QString& directory);

/// Replaces the tracked files named in `contents` (the others stay as they are) and returns the path of the
/// backup folder that holds the tracked files as they were, with an undo record naming it.
/// Fails with `invalid` (nothing touched) for an untracked name or while a marker lies in the directory, with
/// `changed` when the directory changes while it is being copied or a file reads back different, with
/// `unsafePath` for a tracked file or history folder that leads elsewhere. A failure once the marker is
/// written first rolls the tracked files back and removes the marker; when that rollback fails, its error is
/// returned instead and the marker stays for a later recovery.
[[nodiscard]] Result<QString, Error>
apply(const Contents& contents, const QString& directory, const BeforeWrite& beforeWrite = {});
[[nodiscard]] Result<QString, Error> apply(const Contents& contents,
                                           const QString& directory,
                                           const BeforeWrite& beforeWrite,
                                           const Interruption& interruption);

/// Settles an interrupted transaction or undo: puts every tracked file back as the backup named by the
/// marker holds it, checks them, and removes the marker. Succeeds at once when there is no marker.
/// On failure the marker stays and every store write stays refused; a file that could not be read, written
/// or removed counts as `changed` (the directory could not be brought back).
[[nodiscard]] Result<void, CloudBackup::Failure> recover(const QString& directory);
/// The same, with the file system's errors told apart and a test seam.
[[nodiscard]] Result<void, Error> recover(const QString& directory, const Interruption& interruption);

/// Whether the undo record exists and the tracked files are exactly as the last transaction left them.
bool canUndo(const QString& directory);

/// Puts the tracked files back as they were before the last transaction, through the crash-safe path of a
/// recovery, and removes the undo record.
/// Fails with `changed`, touching nothing, when the undo record is missing or unreadable, when the tracked
/// files changed since the transaction, or when its backup no longer matches its inventory (`invalid` or
/// `unsafePath` for a backup that cannot be used). Once its marker is written, a failure leaves the marker
/// for the next recovery, which completes the undo.
[[nodiscard]] Result<void, Error> undo(const QString& directory);
[[nodiscard]] Result<void, Error> undo(const QString& directory, const Interruption& interruption);

}  // namespace RestoreTransaction
