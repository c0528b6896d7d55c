/*
 * Writes a session's result to the daily note and posts it as JSON to the configured webhook,
 * logging how each went. `publish` does the note first and synchronously, then sends the webhook,
 * whose outcome arrives later through a callback; neither depends on the other's success. An
 * address must pass `webhook` before `sendResult` cuts it into origin and request and hands it to
 * `OutboundCall`. `testObsidian` tries the note folder with a throwaway file and leaves the notes
 * alone.
 */
#include "app/services/publish/RitualPublisher.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include "core/connections/ConnectionKind.h"
#include "core/policy/DayClock.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"

namespace {

const QString publishSendOperation = QStringLiteral("send");
const QString folderTestOperation = QStringLiteral("folder-test");

/// The scheme as typed: the text before the first ":", when that is a scheme at all.
QString typedScheme(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // A colon in first place, or none, means no scheme: ":x" and "host" both give an empty text.
    if (colon <= 0) {
        return {};
    }
    const QString scheme = text.left(colon);
    for (const QChar c : scheme) {
        // `isLetterOrNumber` accepts letters of any script, so the limit of 128 keeps only the
        // ASCII ones.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('+') && c != QLatin1Char('-')
            && c != QLatin1Char('.')) {
            return {};
        }
    }
    return scheme;
}

/// The host as typed, letter case kept (the parsed address lowers it): what lies between "//" and the path,
/// query or fragment, without user information, port or the brackets of an IPv6 address.
QString typedHost(const QString& text)
{
    const qsizetype slashes = text.indexOf(QLatin1String("//"));
    if (slashes < 0 || slashes != text.indexOf(QLatin1Char(':')) + 1) {
        return {};
    }
    QString authority = text.mid(slashes + 2);
    const qsizetype end = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0) {
        authority.truncate(end);
    }
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        authority.remove(0, at + 1);
    }
    // An IPv6 address is full of colons, so it must be handled before the cut at the port:
    // "[::1]:80" gives "::1". Without a closing bracket there is no host.
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        return close < 0 ? QString() : authority.mid(1, close - 1);
    }
    const qsizetype colon = authority.indexOf(QLatin1Char(':'));
    return colon < 0 ? authority : authority.left(colon);
}

/// The webhook's address as the HTTP facility takes it: the origin, and the path and query to send there.
std::pair<QUrl, HttpRequest> split(const QUrl& url)
{
    HttpRequest request;
    request.path = url.path(QUrl::FullyDecoded);
    if (request.path.isEmpty()) {
        request.path = QStringLiteral("/");
    }
    // The query goes byte for byte: a signed address must reach its server unchanged.
    request.encodedQuery = url.query(QUrl::FullyEncoded).toUtf8();
    const QUrl origin =
        url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    return {origin, request};
}

}  // namespace

RitualPublisher::RitualPublisher(Store& store, OutboundLink link, const QTimeZone& homeZone, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_link(std::move(link))
    , m_homeZone(homeZone)
{}

std::optional<QUrl> RitualPublisher::webhook(const Config& config)
{
    QString text = config.webhookURL;
    // Only spaces and tabs are taken off the ends; other white space is left for the strict parse
    // to judge.
    const auto isBlank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t');
    };
    while (!text.isEmpty() && isBlank(text.front())) {
        text.remove(0, 1);
    }
    while (!text.isEmpty() && isBlank(text.back())) {
        text.chop(1);
    }
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid()) {
        return std::nullopt;
    }
    const QString scheme = typedScheme(text);
    if (scheme == QLatin1String("https")) {
        return url;
    }
    if (scheme == QLatin1String("http")) {
        const QString host = typedHost(text);
        if (host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")
            || host == QLatin1String("::1")) {
            return url;
        }
    }
    return std::nullopt;
}

// Builds a made-up result with one written entry and one checklist, so that both forms of entry
// appear in it. Only the day and the time of completion depend on the arguments.
RitualResult RitualPublisher::sample(const QDateTime& now, const Calendar& calendar)
{
    RitualResult result;
    result.day = DayClock::dayKey(now, 0, 0, calendar);
    result.completedAt = now;
    result.emergency = false;
    result.streak = 3;
    RitualResult::Entry intention;
    intention.title = tr("Intention du jour");
    intention.kind = StepKind::write;
    intention.text = tr("Terminer la proposition client avant midi.");
    RitualResult::Entry body;
    body.title = tr("Corps et esprit");
    body.kind = StepKind::checklist;
    body.items = QStringList{tr("10 minutes de sport"), tr("Un verre d'eau")};
    result.entries = {intention, body};
    return result;
}

void RitualPublisher::sendResult(const RitualResult& result,
                                 const QUrl& url,
                                 const QString& key,
                                 std::function<void(WebhookOutcome)> done)
{
    auto [origin, request] = split(url);
    request.method = HttpRequest::Method::post;
    request.timeoutSeconds = 15;
    request.headers = {{"Content-Type", "application/json"}, {"User-Agent", "Zelmar/1.0"}};
    // A blank key means the webhook needs none, and the request goes without the header. A key
    // that is there but cannot be sent stops the call, rather than letting it go out without its
    // authorization.
    if (!key.trimmed().isEmpty()) {
        const std::optional<QString> sendable = OutboundCall::sendableKey(key);
        if (!sendable) {
            // Queued, so that `done` does not run inside `sendResult`. The outcome carries no
            // status because no request was made.
            QMetaObject::invokeMethod(
                this,
                [done = std::move(done)] {
                    done({false, QStringLiteral("refused"), std::nullopt});
                },
                Qt::QueuedConnection);
            return;
        }
        request.headers.emplace_back("Authorization", QStringLiteral("Bearer %1").arg(*sendable).toUtf8());
    }
    if (const std::optional<QByteArray> body = result.json()) {
        request.body = *body;
    }
    // The origin comes from the webhook's address; of `m_link` only the client and the clock are
    // used.
    OutboundCall::send(m_link, origin, request, this, [done = std::move(done)](HttpReply reply) {
        // No reply, a timeout included, gives "network" without a status. A 204 gives "ok", and a
        // 404 gives "refused" with 404 kept as its status.
        if (!reply) {
            done({false, QStringLiteral("network"), std::nullopt});
        } else if (OutboundCall::isSuccess(reply)) {
            done({true, QStringLiteral("ok"), reply->status});
        } else {
            done({false, QStringLiteral("refused"), reply->status});
        }
    });
}

bool RitualPublisher::appendToDailyNote(const RitualResult& result,
                                        const QString& folder,
                                        const Calendar& calendar)
{
    const QString path = folder + QLatin1Char('/') + result.day + QStringLiteral(".md");
    const QByteArray bytes = result.markdown(calendar).toUtf8();
    if (QFileInfo::exists(path)) {
        // A note that exists is only ever added to: writing a fresh one in its place would lose the day.
        QFile note(path);
        if (!note.open(QIODevice::WriteOnly | QIODevice::Append)) {
            return false;
        }
        if (note.write(bytes) != bytes.size()) {
            return false;
        }
        // Written bytes may still sit in the buffer, so a full disk can show only at the flush
        // done by `close`. The error is therefore read after it.
        note.close();
        return note.error() == QFileDevice::NoError;
    }
    // `QSaveFile` writes to a temporary file and puts it in place at `commit`, so a failed write
    // leaves no partial note under the day's name. It replaces the whole file, which is why it
    // serves only for a new note.
    QSaveFile note(path);
    if (!note.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (note.write(bytes) != bytes.size()) {
        note.cancelWriting();
        return false;
    }
    return note.commit();
}

void RitualPublisher::testObsidian()
{
    const Config config = m_store.config();
    if (!config.obsidianEnabled || config.obsidianFolder.isEmpty()) {
        (void)m_store.recordConnection(
            ConnectionKind::obsidian, folderTestOperation, false, QStringLiteral("unconfigured"));
        return;
    }
    // A fresh random name keeps the test off the files already in the folder, and `NewOnly` below
    // refuses to open one that exists.
    const QString path = config.obsidianFolder + QStringLiteral("/.zelmar-diagnostic-")
                         + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                         + QStringLiteral(".txt");
    const QByteArray content = QStringLiteral("Zelmar diagnostic, données fictives").toUtf8();
    const auto check = [&] {
        QFile written(path);
        if (!written.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return false;
        }
        const bool complete = written.write(content) == content.size();
        written.close();
        // The error is checked after closing, because the flush can fail even when `write` took
        // every byte.
        if (!complete || written.error() != QFileDevice::NoError) {
            return false;
        }
        // The content is read back through a second file object and compared byte for byte.
        QFile read(path);
        if (!read.open(QIODevice::ReadOnly) || read.readAll() != content) {
            return false;
        }
        read.close();
        // Removal is part of the test: a folder that takes files but does not let them go is
        // reported as "storage".
        return QFile::remove(path);
    };
    // After a passed check the file is already gone, and the removal that follows finds nothing.
    const bool passed = check();
    // A file that was written but failed its check must not stay in the user's vault.
    QFile::remove(path);
    (void)m_store.recordConnection(ConnectionKind::obsidian,
                                   folderTestOperation,
                                   passed,
                                   passed ? QStringLiteral("ok") : QStringLiteral("storage"));
}

void RitualPublisher::publish(const RitualResult& result, const Config& config)
{
    if (config.obsidianEnabled) {
        // With no folder set, the note is not attempted, which would otherwise aim at the root of
        // the file system; the log then says "storage".
        const bool written = !config.obsidianFolder.isEmpty()
                             && appendToDailyNote(result, config.obsidianFolder, Calendar(m_homeZone));
        (void)m_store.recordConnection(ConnectionKind::obsidian,
                                       publishSendOperation,
                                       written,
                                       written ? QStringLiteral("ok") : QStringLiteral("storage"));
    }
    const std::optional<QUrl> address = webhook(config);
    // A missing or refused address ends here without a log entry.
    if (!address) {
        return;
    }
    sendResult(result,
               *address,
               config.apiKey,
               [this, url = config.webhookURL, key = config.apiKey](const WebhookOutcome& outcome) {
                   // The request used the configuration handed to `publish`; the store is asked
                   // again because it may have changed while the reply was on its way.
                   const Config current = m_store.config();
                   // A reply to an address or key the user has since changed says nothing of the new one.
                   if (current.webhookURL != url || current.apiKey != key) {
                       return;
                   }
                   (void)m_store.recordConnection(
                       ConnectionKind::webhook, publishSendOperation, outcome.success, outcome.code);
               });
}
