/*
 * Sends webhook samples through callbacks held by the page context and judges each answer when it
 * arrives. The state of a test, its request id and status line, lives in the window's connections
 * model rather than here, so running and status simply read it back. A test saves the draft first
 * and remembers the key and address it used; the answer is recorded only if the stored ones still
 * match. The window policy decides whether tests may overlap.
 */
#include "app/viewmodels/shared/WebhookTester.h"

#include <QUuid>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

WebhookTester::WebhookTester(PageContext& context, const WindowPolicy& policy, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_policy(policy)
{}

bool WebhookTester::usable() const
{
    // The address callback may be unset, so it is tested before the call; it gives no value for a
    // draft whose address cannot be used.
    return m_context.webhookAddress
           && m_context.webhookAddress(m_context.model.settingsDraft().draft()).has_value();
}

bool WebhookTester::running() const
{
    return m_context.model.connections().webhookRequest().has_value();
}

std::optional<QString> WebhookTester::status() const
{
    return m_context.model.connections().webhookStatus();
}

void WebhookTester::post(const QUrl& address,
                         const QString& key,
                         std::function<void(bool, QString, std::optional<int>)> done)
{
    if (m_context.postWebhookSample) {
        m_context.postWebhookSample(address, key, this, std::move(done));
    }
}

bool WebhookTester::canTest() const
{
    return usable() && (m_policy.overlapsWebhookTests() || !running());
}

void WebhookTester::test()
{
    MainModel& main = m_context.model;
    Store& store = m_context.store;
    if (!canTest()) {
        return;
    }
    const std::optional<QUrl> address = m_context.webhookAddress(main.settingsDraft().draft());
    // The save must come before the key and address are read from the store below, since the
    // answer is later compared with the stored values. A failed save sends nothing.
    if (!address || !DraftSave::save(main, store, m_context.now())) {
        return;
    }
    // A fresh id per press lets the answer tell whether its test is still the one the model holds.
    const QUuid request = QUuid::createUuid();
    main.connections().setWebhookRequest(request);
    main.connections().setWebhookStatus(tr("Envoi…"));
    // Copies taken at sending time; the reply handler compares them with whatever the store holds
    // by then.
    const QString sentKey = store.config().apiKey;
    const QString sentURL = store.config().webhookURL;
    post(*address,
         sentKey,
         [this, request, sentKey, sentURL](bool success, const QString& code, std::optional<int> status) {
             MainModel& model = m_context.model;
             Store& owner = m_context.store;
             // Example: test A is sent, then test B. When A answers, the model holds B's id, so A
             // is not the latest.
             const bool latest = model.connections().webhookRequest() == request;
             // Without overlapping tests an edit of the address or key forgets the test on its way; with them
             // every answer is heard, in the order they come.
             if (!latest && !m_policy.overlapsWebhookTests()) {
                 return;
             }
             // Only the latest test clears the id. If A's answer did so while B was on its way,
             // running() would turn false too early.
             if (latest) {
                 model.connections().setWebhookRequest(std::nullopt);
             }
             // A reply for an address or key that are no longer the stored ones proves nothing.
             if (owner.config().apiKey != sentKey || owner.config().webhookURL != sentURL) {
                 if (!m_policy.overlapsWebhookTests()) {
                     model.connections().setWebhookStatus(std::nullopt);
                 } else if (latest) {
                     // "Envoi…" would otherwise stay for good; a newer test's line is left alone.
                     model.connections().setWebhookStatus(
                         tr("Ce test visait une ancienne adresse ou clé : renvoie-le."));
                 }
                 return;
             }
             [[maybe_unused]] const bool recorded =
                 owner.recordConnection(ConnectionKind::webhook, u"send"_s, success, code);
             // Any answer with an HTTP status shows its number, so 500 gives "HTTP 500"; the
             // failure text is for sends that got no status at all.
             model.connections().setWebhookStatus(status ? u"HTTP %1"_s.arg(*status)
                                                         : tr("Échec de connexion : réessaie plus tard."));
         });
}

void WebhookTester::sendExample()
{
    Store& store = m_context.store;
    if (!m_context.webhookAddress) {
        return;
    }
    // Uses the stored settings, not the draft, and saves nothing. It sets neither request id nor
    // status line, so running() and the test button are unaffected.
    const std::optional<QUrl> address = m_context.webhookAddress(store.config());
    if (!address) {
        return;
    }
    const QString sentKey = store.config().apiKey;
    const QString sentURL = store.config().webhookURL;
    post(*address, sentKey, [this, sentKey, sentURL](bool success, const QString& code, std::optional<int>) {
        Store& owner = m_context.store;
        // An answer for a replaced key or address is dropped silently, as no status line is
        // waiting for it.
        if (owner.config().apiKey == sentKey && owner.config().webhookURL == sentURL) {
            [[maybe_unused]] const bool recorded =
                owner.recordConnection(ConnectionKind::webhook, u"send"_s, success, code);
        }
    });
}

QString WebhookTester::sentData() const
{
    return m_context.webhookSample ? QString::fromUtf8(m_context.webhookSample()) : QString();
}
