#include "core/store/SealKey.h"

#include <array>
#include <cstring>
#include <utility>

#include <QDeadlineTimer>
#include <QRandomGenerator>

#include "core/ports/Keychain.h"
#include "core/store/LocalSecret.h"
#include "core/store/Seal.h"

namespace {

constexpr size_t keyBytes = 32;
/// Longer files in the keys' folder are no key of the program's.
constexpr qsizetype maxKeyBytes = 1024;

QString keyServiceName()
{
    return QLatin1String(Seal::keyService);
}

}  // namespace

SealKey::SealKey(QByteArray bytes)
    : m_bytes(std::move(bytes))
{}

SealKey SealKey::generate()
{
    std::array<quint32, keyBytes / sizeof(quint32)> words = {};
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    QByteArray bytes(static_cast<qsizetype>(keyBytes), Qt::Uninitialized);
    std::memcpy(bytes.data(), words.data(), keyBytes);
    words.fill(0);
    return SealKey(std::move(bytes));
}

namespace Seal {

std::optional<SealKey>
key(const LocalSecret& secrets, const QString& directory, bool create, const KeyCheck& seals)
{
    const QString service = keyServiceName();
    const QString account = Seal::account(directory);
    const Result<QByteArray, LocalSecret::ReadFailure> stored = secrets.read(service, account);
    if (stored) {
        return SealKey(*stored);
    }
    std::optional<QByteArray> kept = secrets.keychainItem(service, account);
    if (stored.error() == LocalSecret::ReadFailure::unreadable) {
        // The file may come back readable: neither a copy nor a new key may take its place.
        return kept ? std::optional<SealKey>(SealKey(*kept)) : std::nullopt;
    }
    if (kept) {
        // From now on the file wins; the item stays in the keychain.
        static_cast<void>(secrets.write(*kept, service, account));
        return SealKey(*kept);
    }
    if (seals) {
        // Keys are named after their folder's path, so a moved home leaves this store's key under its old
        // name. Only a key its files' seals were made with is taken.
        // Only files of a key's size are read, the newest (the store's last key) first; the bound is on time,
        // so that no number of other files can hide the right one.
        const QDeadlineTimer deadline(adoptionTime);
        for (const QString& other : secrets.accountsNewestFirst(service, maxKeyBytes)) {
            if (deadline.hasExpired()) {
                break;
            }
            if (other == account) {
                continue;
            }
            const Result<QByteArray, LocalSecret::ReadFailure> bytes =
                secrets.read(service, other, maxKeyBytes);
            if (bytes && seals(SealKey(*bytes))) {
                static_cast<void>(secrets.write(*bytes, service, account));
                return SealKey(*bytes);
            }
        }
    }
    if (!create) {
        return std::nullopt;
    }
    SealKey made = SealKey::generate();
    // A key that was not stored would seal files that no later opening could check.
    if (!secrets.write(made.bytes(), service, account)) {
        return std::nullopt;
    }
    return made;
}

void forget(const LocalSecret& secrets, const QString& directory)
{
    const QString service = keyServiceName();
    const QString account = Seal::account(directory);
    secrets.remove(service, account);
    static_cast<void>(secrets.keychain().remove(service, account));
}

}  // namespace Seal
