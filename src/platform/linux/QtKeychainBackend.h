#pragma once

#include <chrono>

#include "core/ports/Keychain.h"

/// The desktop's keychain (Secret Service, or KWallet) through qtkeychain. Before each call it asks the
/// session bus whether such a service exists at all, so that a machine without one answers "unavailable"
/// at once instead of waiting on D-Bus timeouts; nothing is ever stored in clear as a fallback.
///
/// Calls block: each runs its job in a local event loop (user input excluded) for at most `timeout`, which
/// leaves room for the service's own unlock prompt. A job that does not finish in time counts as failed.
class QtKeychainBackend final : public Keychain
{
public:
    explicit QtKeychainBackend(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    bool isAvailable() override;

    [[nodiscard]] Result<std::optional<QByteArray>, Failure> read(const QString& service,
                                                                  const QString& account) override;
    [[nodiscard]] Result<void, Failure> write(const QString& service,
                                              const QString& account,
                                              const QByteArray& data,
                                              const QString& label) override;
    [[nodiscard]] Result<void, Failure> remove(const QString& service, const QString& account) override;

private:
    std::chrono::milliseconds m_timeout;
};
