#pragma once

#include <map>
#include <utility>

#include "core/ports/Keychain.h"

/// A keychain held in memory, for tests and the developer modes. It can be told to be absent or to refuse
/// every call, and it counts the reads so that a test can tell whether it was asked at all.
///
/// Defined in the header so that the core's tests can use it without linking a platform library.
class FakeKeychain final : public Keychain
{
public:
    /// An unavailable keychain answers every call with `Failure::unavailable`.
    void setAvailable(bool available) { m_available = available; }

    /// While set, every call of an available keychain fails with this.
    void setFailure(std::optional<Failure> failure) { m_failure = failure; }

    /// Stores an item directly, whatever the keychain is told to answer.
    void put(const QString& service, const QString& account, const QByteArray& data)
    {
        m_items[{service, account}] = data;
    }

    std::optional<QByteArray> item(const QString& service, const QString& account) const
    {
        const auto found = m_items.find({service, account});
        if (found == m_items.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    QString label(const QString& service, const QString& account) const
    {
        const auto found = m_labels.find({service, account});
        return found == m_labels.end() ? QString() : found->second;
    }

    /// Every item by service and account, for a test that compares the whole keychain.
    const std::map<std::pair<QString, QString>, QByteArray>& items() const { return m_items; }

    int readCount() const { return m_reads; }

    bool isAvailable() override { return m_available; }

    [[nodiscard]] Result<std::optional<QByteArray>, Failure> read(const QString& service,
                                                                  const QString& account) override
    {
        ++m_reads;
        if (const std::optional<Failure> failure = refusal()) {
            return make_unexpected(*failure);
        }
        return item(service, account);
    }

    [[nodiscard]] Result<void, Failure> write(const QString& service,
                                              const QString& account,
                                              const QByteArray& data,
                                              const QString& label) override
    {
        if (const std::optional<Failure> failure = refusal()) {
            return make_unexpected(*failure);
        }
        m_items[{service, account}] = data;
        m_labels[{service, account}] = label;
        return {};
    }

    [[nodiscard]] Result<void, Failure> remove(const QString& service, const QString& account) override
    {
        if (const std::optional<Failure> failure = refusal()) {
            return make_unexpected(*failure);
        }
        m_items.erase({service, account});
        m_labels.erase({service, account});
        return {};
    }

private:
    using Key = std::pair<QString, QString>;

    std::optional<Failure> refusal() const
    {
        if (!m_available) {
            return Failure::unavailable;
        }
        return m_failure;
    }

    std::map<Key, QByteArray> m_items;
    std::map<Key, QString> m_labels;
    std::optional<Failure> m_failure;
    bool m_available = true;
    int m_reads = 0;
};
