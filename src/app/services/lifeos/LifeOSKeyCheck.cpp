/*
 * Checks the stored key with one request and turns each way it can end into a status text, an
 * optional HTTP code and a log code. The key is carried along by value from `check` to `record`,
 * which compares it with the settings again before writing. No check state is kept in the object,
 * which lets checks overlap.
 */
#include "app/services/lifeos/LifeOSKeyCheck.h"

#include "core/connections/LifeOSConnection.h"
#include "core/connections/LifeOSOutbox.h"
#include "core/connections/LifeOSTasks.h"
#include "core/store/Store.h"
#include "platform/Clock.h"

LifeOSKeyCheck::LifeOSKeyCheck(Store& store, OutboundLink link, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_link(std::move(link))
{}

void LifeOSKeyCheck::check()
{
    const QString key = m_store.config().lifeOSKey.trimmed();
    if (key.isEmpty()) {
        record(key, tr("clé manquante"), std::nullopt, QStringLiteral("unconfigured"));
        return;
    }
    if (!OutboundCall::sendableKey(key)) {
        // Never sent: LifeOS could not accept it either.
        record(key, LifeOSOutbox::explain(401), std::nullopt, QStringLiteral("refused"));
        return;
    }
    HttpRequest request;
    request.path = QString::fromLatin1(LifeOSTasks::meEndpoint);
    request.timeoutSeconds = 15;
    request.headers = {{"Authorization", "Bearer " + key.toUtf8()}, {"User-Agent", "Zelmar/1.0"}};
    OutboundCall::send(m_link, m_link.origin, request, this, [this, key](HttpReply reply) {
        if (!reply) {
            record(key, tr("pas de réseau"), std::nullopt, QStringLiteral("network"));
        } else if (!OutboundCall::isSuccess(reply)) {
            // Any status outside 2xx is logged as "refused", a server error included; the stored
            // code keeps the difference.
            record(key, LifeOSOutbox::explain(reply->status), reply->status, QStringLiteral("refused"));
        } else if (!LifeOSTasks::canWrite(reply->body)) {
            // The key was accepted but may not write. It is recorded as 403 even though the reply
            // itself was a success.
            record(key, LifeOSOutbox::explain(403), 403, QStringLiteral("refused"));
        } else {
            // Left untranslated because `record` compares the status with this exact text.
            record(key, QStringLiteral("ok"), reply->status, QStringLiteral("ok"));
        }
    });
}

void LifeOSKeyCheck::record(const QString& key,
                            const QString& status,
                            std::optional<int> code,
                            const QString& logCode)
{
    // The outcome belongs to a key that has left the settings.
    if (m_store.config().lifeOSKey.trimmed() != key) {
        return;
    }
    const bool ok = status == QLatin1String("ok");
    (void)m_store.update(LifeOSConnection::record(status, code, m_link.clock->now(), key, m_store.state()));
    (void)m_store.recordConnection(ConnectionKind::lifeos, QStringLiteral("authentication"), ok, logCode);
}
