#pragma once

#include <functional>

#include <QObject>

struct PageContext;

/// The state of the key vault and of an interrupted cloud restore, shown as "Protection des clés" by the
/// connections page and the General page alike, with the two retries the store offers.
class CredentialStatusModel final : public QObject
{
    Q_OBJECT

public:
    /// `refreshed` runs after each retry, since a retry may replace the stored settings.
    CredentialStatusModel(PageContext& context, std::function<void()> refreshed, QObject* parent = nullptr);

    /// The section as every page of the window hosts it: after a retry the draft becomes the stored settings.
    static CredentialStatusModel* forWindow(PageContext& context, QObject* parent);

    /// An interrupted restore waits: no new setting is saved until it is recovered.
    bool recoveryBlocked() const;
    /// The key vault cannot be read; the old keys were kept.
    bool credentialError() const;

    void retryRecovery();
    void retryCredentialAccess();

signals:
    void changed();

private:
    PageContext& m_context;
    std::function<void()> m_refreshed;
};
