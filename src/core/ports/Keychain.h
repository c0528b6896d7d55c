#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "core/Result.h"

/// The user's keychain of generic passwords, each found by a service name and an account name. Secrets
/// normally live in files; the keychain is only an older home they are carried over from.
class Keychain
{
public:
    enum class Failure
    {
        /// No keychain service on this machine (a normal case: the file vault works without one).
        unavailable,
        /// The service or the user refused the access.
        denied,
        /// Anything else went wrong.
        failed,
    };

    virtual ~Keychain() = default;

    /// Whether a keychain service can be reached; answers quickly when there is none.
    virtual bool isAvailable() = 0;

    /// The data of the item of that service and account; nothing when there is no such item.
    [[nodiscard]] virtual Result<std::optional<QByteArray>, Failure> read(const QString& service,
                                                                          const QString& account) = 0;

    /// Creates or replaces the item. `label` is what keychain tools show, where the service keeps labels.
    [[nodiscard]] virtual Result<void, Failure>
    write(const QString& service, const QString& account, const QByteArray& data, const QString& label) = 0;

    /// Deletes the item; an item that does not exist is not a failure.
    [[nodiscard]] virtual Result<void, Failure> remove(const QString& service, const QString& account) = 0;

protected:
    Keychain() = default;
    Keychain(const Keychain&) = default;
    Keychain& operator=(const Keychain&) = default;
};
