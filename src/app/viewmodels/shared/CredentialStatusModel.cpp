/*
 * Passes on two warning flags of the store, unreadable credentials and a blocked cloud recovery,
 * and runs the retries that may clear them. The flags are read from the store at each call, with
 * no copy kept here. A retry calls the store first, then the refresh callback, then emits
 * `changed`, so a listener reading on that signal finds the callback's work done.
 */
#include "app/viewmodels/shared/CredentialStatusModel.h"

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"

CredentialStatusModel::CredentialStatusModel(PageContext& context,
                                             std::function<void()> refreshed,
                                             QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_refreshed(std::move(refreshed))
{
    connect(&context.store, &Store::credentialErrorChanged, this, &CredentialStatusModel::changed);
    connect(&context.store, &Store::cloudRecoveryBlockedChanged, this, &CredentialStatusModel::changed);
}

CredentialStatusModel* CredentialStatusModel::forWindow(PageContext& context, QObject* parent)
{
    // The lambda holds `context` by reference, so the context must outlive the model. It replaces
    // the whole draft, after a failed retry too.
    return new CredentialStatusModel(
        context, [&context] { context.model.settingsDraft().setDraft(context.store.config()); }, parent);
}

bool CredentialStatusModel::recoveryBlocked() const
{
    return m_context.store.cloudRecoveryBlocked();
}

bool CredentialStatusModel::credentialError() const
{
    return m_context.store.credentialError();
}

void CredentialStatusModel::retryRecovery()
{
    // A failed retry leaves the flag set: the same notice and button stay.
    [[maybe_unused]] const bool recovered = m_context.store.retryCloudRecovery();
    if (m_refreshed) {
        m_refreshed();
    }
    emit changed();
}

void CredentialStatusModel::retryCredentialAccess()
{
    m_context.store.retryCredentialAccess();
    if (m_refreshed) {
        m_refreshed();
    }
    emit changed();
}
