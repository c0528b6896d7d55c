/*
 * Keeps the display flag of the key and the two halves of a webhook test, its request and its
 * status, with a signal for each. It sends nothing itself: other code writes the values and the
 * page follows the signals.
 */
#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QUuid>

/// The connections page's working state: whether the API key shows in the clear, and the webhook test
/// under way and its result.
class ConnectionsState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showKey READ showKey WRITE setShowKey NOTIFY showKeyChanged)
    Q_PROPERTY(std::optional<QString> webhookStatus READ webhookStatus WRITE setWebhookStatus NOTIFY
                   webhookStatusChanged)
    Q_PROPERTY(std::optional<QUuid> webhookRequest READ webhookRequest WRITE setWebhookRequest NOTIFY
                   webhookRequestChanged)

public:
    using QObject::QObject;

    bool showKey() const { return m_showKey; }

    const std::optional<QString>& webhookStatus() const { return m_webhookStatus; }

    // Empty means that no request is held; a null `QUuid` inside the optional would still count as
    // a value.
    const std::optional<QUuid>& webhookRequest() const { return m_webhookRequest; }

    void setShowKey(bool showKey);
    void setWebhookStatus(std::optional<QString> webhookStatus);
    void setWebhookRequest(std::optional<QUuid> webhookRequest);

signals:
    void showKeyChanged();
    void webhookStatusChanged();
    void webhookRequestChanged();

private:
    // Hidden at the start, so the key shows only after a call to `setShowKey(true)`.
    bool m_showKey{false};
    std::optional<QString> m_webhookStatus;
    std::optional<QUuid> m_webhookRequest;
};
