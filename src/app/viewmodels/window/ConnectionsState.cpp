/*
 * Setters of the connections page's state. Each stores through `ModelField::assign` and signals
 * only on true; setting a status leaves the request untouched, and the reverse.
 */
#include "app/viewmodels/window/ConnectionsState.h"

#include "app/viewmodels/shared/ModelField.h"

void ConnectionsState::setShowKey(bool showKey)
{
    if (ModelField::assign(m_showKey, std::move(showKey))) {
        emit showKeyChanged();
    }
}

void ConnectionsState::setWebhookStatus(std::optional<QString> webhookStatus)
{
    if (ModelField::assign(m_webhookStatus, std::move(webhookStatus))) {
        emit webhookStatusChanged();
    }
}

void ConnectionsState::setWebhookRequest(std::optional<QUuid> webhookRequest)
{
    if (ModelField::assign(m_webhookRequest, std::move(webhookRequest))) {
        emit webhookRequestChanged();
    }
}
