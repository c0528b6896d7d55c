/*
 * Two separate exchanges with the language-model API share one link here. A review wraps the
 * journal in a JSON request, and its reply is reduced to a text to show plus a success flag; this
 * path leaves the store alone. A key check lists the models instead, and writes both the list and
 * a connection log entry to the store. Either way the key must first pass
 * OutboundCall::sendableKey, and the outcome arrives later through a callback.
 */
#include "app/services/review/WeeklyReview.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "core/json/JsonBytes.h"
#include "core/store/Store.h"

namespace {

// Sent by both the review and the key check, so both replies are read under the same version of
// the API's format.
const QByteArray apiVersion = QByteArrayLiteral("2023-06-01");

// The switch has no default, so a compiler that checks enum switches can point out a new HttpError
// value. `failed` leaves the switch for the general text at the end.
QString describe(HttpError error)
{
    switch (error) {
    case HttpError::timedOut:
        return WeeklyReview::tr("délai dépassé");
    case HttpError::redirectRefused:
        return WeeklyReview::tr("redirection refusée");
    case HttpError::invalidRequest:
        return WeeklyReview::tr("requête impossible");
    case HttpError::tooLarge:
        return WeeklyReview::tr("réponse trop longue");
    case HttpError::failed:
        break;
    }
    return WeeklyReview::tr("connexion impossible");
}

}  // namespace

WeeklyReview::WeeklyReview(Store& store, OutboundLink link, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_link(std::move(link))
{}

// The instruction travels in the "system" field and the journal in the single user message, so the
// notes stay apart from what the model is told to do with them.
QByteArray WeeklyReview::body(const QString& journal, const QString& model)
{
    const QString system = tr(
        "Tu aides une personne à tenir son zelmar du matin. Tu lis les notes qu'elle a écrites ces derniers "
        "jours et tu rédiges, en français et en tutoyant, un bilan court : ce qui revient, ce qui avance, ce "
        "qui coince, et une seule suggestion concrète pour la semaine à venir. Pas de titre, pas de liste à "
        "rallonge : quelques paragraphes simples.");
    const QString opening = tr("Voici mon journal des derniers jours :");
    const QJsonObject message{
        {QStringLiteral("role"), QStringLiteral("user")},
        {QStringLiteral("content"), QString(opening + QStringLiteral("\n\n") + journal)}};
    QJsonObject request;
    request.insert(QStringLiteral("model"), model);
    // Caps the reply, counted in tokens rather than characters; the length of the journal does not
    // use it up.
    request.insert(QStringLiteral("max_tokens"), 2048);
    request.insert(QStringLiteral("system"), system);
    request.insert(QStringLiteral("messages"), QJsonArray{message});
    return JsonBytes::compact(request);
}

// Goes from the least usable reply to the most: no reply, no JSON object, an API error, a refusal,
// no text, then the text itself. The first case that fits decides.
WeeklyReview::Answer WeeklyReview::answer(const HttpReply& reply)
{
    if (!reply) {
        return {tr("Échec : ") + describe(reply.error()), false};
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->body);
    if (!document.isObject()) {
        return {tr("Réponse illisible (HTTP %1).").arg(reply->status), false};
    }
    const QJsonObject object = document.object();
    // Looked at before the HTTP status, because the API's own message says more than a number: a
    // 401 with {"error":{"message":"bad key"}} shows "Erreur de l'API : bad key".
    const QJsonValue error = object.value(QStringLiteral("error"));
    if (error.isObject()) {
        const QJsonValue message = error.toObject().value(QStringLiteral("message"));
        return {tr("Erreur de l'API : ") + (message.isString() ? message.toString() : tr("inconnue")), false};
    }
    if (object.value(QStringLiteral("stop_reason")).toString() == QLatin1String("refusal")
        && object.value(QStringLiteral("stop_reason")).isString()) {
        return {tr("Claude n'a pas pu rédiger ce bilan."), false};
    }
    QStringList texts;
    // A missing "content", or one that is not an array, gives an empty array here and ends as
    // "Réponse vide." below. Blocks of another type are passed over.
    for (const QJsonValue& block : object.value(QStringLiteral("content")).toArray()) {
        const QJsonObject part = block.toObject();
        if (part.value(QStringLiteral("type")).toString() == QLatin1String("text")
            && part.value(QStringLiteral("text")).isString()) {
            texts.append(part.value(QStringLiteral("text")).toString());
        }
    }
    if (texts.isEmpty()) {
        return {tr("Réponse vide."), false};
    }
    // Text is shown even when it does not count as a review: a single block of spaces passes the
    // test above but leaves `success` false, as does a status that isSuccess turns down.
    const bool success = OutboundCall::isSuccess(reply) && !texts.join(QString()).trimmed().isEmpty();
    return {texts.join(QStringLiteral("\n\n")), success};
}

// Keeps "not JSON" apart from "JSON without models", since checkKey records the first as "network"
// and the second as "refused". A body {"data":[{"id":"a"},{"id":""},{"id":3}]} gives just "a";
// valid JSON without a "data" array gives an empty list.
std::optional<QStringList> WeeklyReview::modelIDs(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    QStringList ids;
    for (const QJsonValue& model : document.object().value(QStringLiteral("data")).toArray()) {
        const QJsonValue id = model.toObject().value(QStringLiteral("id"));
        if (id.isString() && !id.toString().isEmpty()) {
            ids.append(id.toString());
        }
    }
    return ids;
}

void WeeklyReview::review(const QString& journal,
                          const QString& key,
                          const QString& model,
                          std::function<void(const Answer&)> done)
{
    const std::optional<QString> sendable = OutboundCall::sendableKey(key);
    // The refusal goes through a zero timer so that `done` runs after this call has returned, as
    // it does for a real reply. With `this` as context, the call is dropped if the object goes
    // first.
    if (!sendable) {
        // Never sent: a blank key or one that would split the request.
        QTimer::singleShot(
            0, this, [done = std::move(done)] { done(answer(make_unexpected(HttpError::invalidRequest))); });
        return;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::post;
    request.path = QStringLiteral("/v1/messages");
    // The body does not ask for streaming, so the reply comes once the whole text is written; the
    // limit has to cover that time.
    request.timeoutSeconds = 300;
    request.headers = {{"content-type", "application/json"},
                       {"x-api-key", sendable->toUtf8()},
                       {"anthropic-version", apiVersion}};
    request.body = body(journal, model);
    OutboundCall::send(m_link, m_link.origin, request, this, [done = std::move(done)](HttpReply reply) {
        done(answer(reply));
    });
}

void WeeklyReview::checkKey()
{
    const QString key = m_store.config().anthropicKey;
    // Emptied before anything else, so that models of an earlier key cannot be picked while the
    // check runs: WeeklyReviewActions::send refuses a model that is not in this list.
    m_store.setAnthropicModels({});
    if (key.isEmpty()) {
        recordCheck(false, QStringLiteral("unconfigured"));
        return;
    }
    const std::optional<QString> sendable = OutboundCall::sendableKey(key);
    if (!sendable) {
        recordCheck(false, QStringLiteral("refused"));
        return;
    }
    HttpRequest request;
    request.path = QStringLiteral("/v1/models");
    request.query = {{QStringLiteral("limit"), QStringLiteral("100")}};
    request.timeoutSeconds = 20;
    request.headers = {{"x-api-key", sendable->toUtf8()}, {"anthropic-version", apiVersion}};
    // `key` is captured by value to be compared with the stored one when the reply comes; a late
    // reply for a replaced key then changes neither the list nor the log.
    OutboundCall::send(m_link, m_link.origin, request, this, [this, key](HttpReply reply) {
        // The outcome belongs to a key that has left the settings.
        if (m_store.config().anthropicKey != key) {
            return;
        }
        if (!reply) {
            recordCheck(false, QStringLiteral("network"));
            return;
        }
        // A reply that is not JSON, such as a proxy's HTML page, says nothing about the key, hence
        // "network" and not "refused".
        const std::optional<QStringList> ids = modelIDs(reply->body);
        if (!ids) {
            recordCheck(false, QStringLiteral("network"));
            return;
        }
        // Both conditions are needed: a JSON error body parses well but has no "data", so it
        // yields an empty list and the key is recorded as refused.
        const bool accepted = OutboundCall::isSuccess(reply) && !ids->isEmpty();
        m_store.setAnthropicModels(accepted ? *ids : QStringList());
        recordCheck(accepted, accepted ? QStringLiteral("ok") : QStringLiteral("refused"));
    });
}

// "authentication" sets these entries apart from the "review" ones that WeeklyReviewActions
// records under the same connection kind.
void WeeklyReview::recordCheck(bool success, const QString& code)
{
    (void)m_store.recordConnection(ConnectionKind::claude, QStringLiteral("authentication"), success, code);
}
