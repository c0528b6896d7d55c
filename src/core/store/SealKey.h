#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

class LocalSecret;

/// The key that seals one store directory's files. Its bytes are never shown or logged.
class SealKey
{
public:
    explicit SealKey(QByteArray bytes);

    /// 256 bits from the system's random source.
    static SealKey generate();

    const QByteArray& bytes() const { return m_bytes; }

    bool operator==(const SealKey&) const = default;

private:
    QByteArray m_bytes;
};

namespace Seal {

/// The secrets folder's service under which every store directory keeps its key.
inline constexpr char keyService[] = "com.daverlonix.zelmar.seal";

/// Whether a key seals the files of a store (their seals match under it).
using KeyCheck = std::function<bool(const SealKey& key)>;

/// How long `key` looks among the key files of other folders for the key of a store whose own key file is
/// missing.
inline constexpr std::chrono::milliseconds adoptionTime{2000};

/// The key of the store `directory`: the key file; else a keychain item of the same service and account,
/// copied into the file; else the key of another folder's key file that `seals` accepts (a store moved with
/// its home or data folder keeps its key, which is named after the folder's old path), copied into the file;
/// else, with `create`, a new key, returned only once its file is written. Nothing when none of these
/// works. A key file that exists but cannot be read is never replaced: its key may still seal the store's
/// files, so nothing new is made in its place.
std::optional<SealKey>
key(const LocalSecret& secrets, const QString& directory, bool create, const KeyCheck& seals = {});

/// Deletes the key file and the keychain item of `directory`; failures are silent. For tools and resets.
void forget(const LocalSecret& secrets, const QString& directory);

}  // namespace Seal
