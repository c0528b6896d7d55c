#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <QLatin1String>

#include "core/Result.h"
#include "core/model/Config.h"
#include "core/store/CloudBackupFailure.h"
#include "core/store/RestoreTransaction.h"

/// Self-checking copies of the store's user data in a synced cloud folder. Every snapshot lists its files
/// with their SHA-256 digests in a manifest and is read back only through `verify`, so a damaged or edited
/// snapshot is never offered for a restore. The operations share no state: callers run them off the main
/// thread, one creation at a time.
namespace CloudBackup {

/// The store files a snapshot copies, in this order. The settings travel only as the settings export: the
/// sealed settings, the seals and the backup copies never reach the cloud folder.
inline constexpr std::array<QLatin1String, 4> copied = {
    QLatin1String("state.json"),
    QLatin1String("journal.md"),
    QLatin1String("secours.log"),
    QLatin1String("usage.json"),
};

inline constexpr char settingsName[] = "settings.json";
inline constexpr char manifestName[] = "manifest.json";
inline constexpr char pointerName[] = "current.json";
inline constexpr char snapshotsName[] = "snapshots";
inline constexpr char stagingPrefix[] = ".staging-";

/// Whether a manifest may list `name`: one of `copied` or the settings export.
bool isAllowed(const QString& name);

/// Why an operation stopped: a failure of the backup's own checks, or, when `failure` is empty, the file
/// system's (a file that could not be read, written, made or moved).
using Error = RestoreTransaction::Error;

struct Manifest
{
    qint64 version = 1;
    QDateTime createdAt;
    /// File name → lower-case hexadecimal SHA-256 of its bytes as stored in the snapshot.
    std::map<QString, QString> files;

    bool operator==(const Manifest&) const = default;

    static std::optional<Manifest> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};

struct Snapshot
{
    QString path;
    Manifest manifest;

    /// The snapshot's folder name.
    QString id() const;

    bool operator==(const Snapshot&) const = default;
};

/// SHA-256 of the bytes, two lower-case hexadecimal digits per byte.
QString digest(const QByteArray& bytes);

/// A test seam standing in for a crash or a full disk: asked with the number of each change a creation is
/// about to make on disk (counted from 0: folders made, every write, flush and rename, the pointer); true
/// fails it there.
using Fault = std::function<bool(int change)>;

/// Copies the user data of the store directory `store` and the settings export of `config` into a new
/// snapshot of `cloud` and makes it current; returns the snapshot's folder. `cloud` itself may be a symbolic
/// link (into the synced service's folder); nothing below it may. The snapshot is written to a
/// staging folder, verified, and only then renamed into place and pointed to: a failure before the rename
/// leaves the earlier snapshots and the pointer as they were, and the staging folder is removed.
[[nodiscard]] Result<QString, Error> create(const QString& store,
                                            const Config& config,
                                            const QString& cloud,
                                            const QDateTime& now,
                                            const Fault& fault = {});

/// The manifest of the snapshot folder `snapshot` when it is acceptable and every listed file is inside the
/// folder and matches its digest; `invalid` otherwise. Nothing is repaired.
[[nodiscard]] Result<Manifest, Error> verify(const QString& snapshot);

/// The folder of the snapshot that the pointer of `cloud` names, once it verifies.
[[nodiscard]] Result<QString, Error> current(const QString& cloud);

/// The snapshots of `cloud` that verify, newest first (equal moments by folder name).
[[nodiscard]] Result<std::vector<Snapshot>, Error> snapshots(const QString& cloud);

/// Disposes of a snapshot folder; an error stops the pruning.
using Disposal = std::function<Result<void, Error>(const QString& snapshot)>;

/// Keeps the current snapshot and the `keeping` newest (at least one) and disposes of the other snapshots
/// that verify, by default by moving them to the trash. Nothing is removed when there is no current
/// snapshot; damaged folders and leftover staging folders are never touched.
[[nodiscard]] Result<void, Error> prune(const QString& cloud, int keeping, const Disposal& dispose = {});

}  // namespace CloudBackup
