#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include "core/json/Json.h"
#include "core/store/RegularFile.h"
#include "core/store/SealKey.h"

/// The store's record files. Each record is written as pretty-printed JSON with its keys sorted, with a
/// backup copy holding the same bytes and, under a seal key, a seal beside each copy; it is read back from
/// the first copy that decodes and carries a matching seal, so that a copy edited by hand or damaged on
/// disk is noticed.
namespace StoreFiles {

/// While this file lies in a store directory, a cloud restore is under way or was interrupted: every write
/// into that directory is refused.
inline constexpr char pendingRestoreName[] = "cloud-restore-pending.json";

/// Whether a cloud restore is under way or was interrupted in `directory`: its marker is there (any entry of
/// that name), or the folder cannot be looked into. No file of the store may be written meanwhile.
bool restorePending(const QString& directory);

/// What a read found: the record (or nothing), and whether its seals failed.
///
/// - missing: neither copy can be read: no value, not tampered;
/// - damaged: a copy exists but none decodes: no value, not tampered;
/// - tampered: a copy decodes but, with a key, none carries a matching seal: the first decoded value,
///   tampered.
///
/// A copy whose bytes the store wrote itself while it ran without its key (see `digest`) counts as sealed;
/// its bytes are then in `unsealedBytes`, so that the caller can seal them.
template <typename T>
struct Read
{
    std::optional<T> value;
    bool tampered = false;
    std::optional<QByteArray> unsealedBytes;
};

/// The fingerprint under which the store remembers bytes it wrote without a seal: SHA-256, lower-case hex.
QByteArray digest(const QByteArray& bytes);

/// Asked before each step of a write (every file's write, flush and rename, every folder flush); true stops
/// the write there, as a crash or a full disk would. For tests of interrupted saves.
using StopPoint = std::function<bool()>;

/// "<name>.json" → "<name>.backup.json", in the same folder.
QString backupPath(const QString& path);
/// The seal of a copy: its path with ".sig" appended.
QString sealPath(const QString& path);

/// The store's JSON form of an object or an array; nothing for any other value, and for one holding a
/// number that is not finite.
std::optional<QByteArray> encode(const QJsonValue& value);

/// The whole file, or nothing when it cannot be read, is not a regular file (a pipe or a device in its
/// place is never opened for reading) or holds more than `limit` bytes. Follows symbolic links.
std::optional<QByteArray> readBytes(const QString& path, qint64 limit = RegularFile::maxBytes);
/// The JSON object or array of `bytes`, or nothing.
std::optional<QJsonValue> parse(const QByteArray& bytes);

/// The seals of the bytes a record was last written and is about to be written with, so that the same bytes
/// met again (a copy a save finds on disk, the copy it reads back) are not hashed again: a seal depends on
/// nothing but the bytes and the key, so a remembered seal is the one a new hash would give.
class SealMemo
{
public:
    /// `Seal::signature(bytes, key)`.
    QString signature(const QByteArray& bytes, const SealKey& key);
    /// Remembers `seal` as `Seal::signature(bytes, key)`, made elsewhere.
    void remember(const QByteArray& bytes, const SealKey& key, const QString& seal);

private:
    struct Entry
    {
        QByteArray bytes;
        SealKey key;
        QString seal;
    };

    std::vector<Entry> m_entries;
};

/// Whether the seal file of `path` holds the seal of `bytes` (blanks and line ends around it are ignored).
bool sealMatches(const QString& path, const QByteArray& bytes, const SealKey& key, SealMemo* memo = nullptr);

/// Reads the main file, then its backup copy: the first copy that decodes and (with a key) carries a
/// matching seal, or holds bytes listed in `unsealed`, wins; when none does, the first decoded copy is
/// returned, flagged as tampered. Without a key, seals are not looked at. Never fails.
template <typename T>
Read<T> read(const QString& path, const std::optional<SealKey>& key, const QList<QByteArray>& unsealed = {})
{
    Read<T> result;
    for (const QString& copy : {path, backupPath(path)}) {
        std::optional<QByteArray> bytes = readBytes(copy);
        if (!bytes) {
            continue;
        }
        const std::optional<QJsonValue> json = parse(*bytes);
        std::optional<T> value = json ? Json::decode<T>(*json) : std::nullopt;
        if (!value) {
            continue;
        }
        if (!key || sealMatches(copy, *bytes, *key)) {
            return {std::move(value), false, std::nullopt};
        }
        if (unsealed.contains(digest(*bytes))) {
            return {std::move(value), false, std::move(*bytes)};
        }
        if (!result.value) {
            result.value = std::move(value);
        }
    }
    result.tampered = result.value.has_value();
    return result;
}

/// Writes `bytes` to both copies and (with a key) their seals; every file is replaced atomically and is 0600
/// from its creation. The folder must exist, be 0700 (it is narrowed when needed), belong to the user and
/// not be a symbolic link.
///
/// A copy that holds (its seal matches, or its bytes are listed in `unsealed`) is never the first to be
/// rewritten, each copy gets its new seal before its new bytes, and a copy is durable before the other is
/// touched (its seal is durable before its bytes too when the other copy does not hold): whenever the write
/// stops, one copy still holds, or no copy existed yet and none is left half-sealed. So no interrupted write,
/// nor several in a row, is ever taken for tampering.
///
/// Returns false, stopping at once, on any failure; false without touching anything while a cloud restore
/// is pending in the folder.
/// With a `memo`, the seals of bytes met again are taken from it.
[[nodiscard]] bool writeBytes(const QByteArray& bytes,
                              const QString& path,
                              const std::optional<SealKey>& key,
                              const QList<QByteArray>& unsealed = {},
                              const StopPoint& stop = {},
                              SealMemo* memo = nullptr);

/// Encodes `value` in the store's JSON form and writes it as `writeBytes` does.
template <typename T>
[[nodiscard]] bool write(const T& value,
                         const QString& path,
                         const std::optional<SealKey>& key,
                         const QList<QByteArray>& unsealed = {},
                         const StopPoint& stop = {})
{
    const std::optional<QByteArray> bytes = encode(Json::encode(value));
    return bytes && writeBytes(*bytes, path, key, unsealed, stop);
}

/// The permission pass of an opening: the directory 0700 and each regular file directly in it 0600;
/// sub-folders and symbolic links are left as they are. Failures are ignored.
void protectDirectory(const QString& directory);

}  // namespace StoreFiles
