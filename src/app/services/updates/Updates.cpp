/*
 * Asks the update feed which version is on offer, compares it with the running one and turns the
 * outcome into an alert. The free functions hold no state: they build the request, read the reply,
 * compare versions and word the alerts. The checker at the end joins them in that order and passes
 * the alert to its display hook. Nothing is downloaded or installed here; an alert carries at most
 * an address to open.
 */
#include "app/services/updates/Updates.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "core/ports/HttpClient.h"

#ifndef ZELMAR_UPDATE_HOST
// Fallback only: a build that defines the host beforehand keeps its own value.
#define ZELMAR_UPDATE_HOST ""
#endif

namespace Updates {

namespace {

/// A decimal integer with an optional sign; none for anything else.
std::optional<qint64> integer(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // The conversion ignores blanks around the digits, so the comparison with the trimmed text is
    // what refuses " 12". Numbers too large for 64 bits fail the conversion itself.
    if (!ok || text.trimmed() != text) {
        return std::nullopt;
    }
    return value;
}

// Splits a version into numbers for comparison. Empty pieces vanish and unreadable ones count as
// 0: "1..3" gives 1, 3 and "1.4b.2" gives 1, 0, 2.
std::vector<qint64> pieces(const QString& version)
{
    std::vector<qint64> numbers;
    for (const QString& piece : version.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        numbers.push_back(integer(piece).value_or(0));
    }
    return numbers;
}

/// A text field: missing or null takes the default; any other non-text type spoils the document.
bool readText(const QJsonObject& object, const char* key, QString& field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        // The field is left untouched, so it keeps the default the caller gave it.
        return true;
    }
    if (!value.isString()) {
        return false;
    }
    field = value.toString();
    return true;
}

}  // namespace

std::optional<QUrl> feedOrigin()
{
    const QString host = QStringLiteral(ZELMAR_UPDATE_HOST);
    if (host.isEmpty()) {
        return std::nullopt;
    }
    return QUrl(QStringLiteral("https://") + host);
}

HttpRequest request(const QString& runningVersion)
{
    HttpRequest request;
    request.path = QString::fromLatin1(feedPath);
    request.timeoutSeconds = 15;
    static_cast<void>(request.addHeader("Accept", QStringLiteral("application/json")));
    // A version with a line break would split the request: then only the agent's name is sent.
    if (!request.addHeader("User-Agent", QStringLiteral("Zelmar/") + runningVersion)) {
        static_cast<void>(request.addHeader("User-Agent", QStringLiteral("Zelmar/0")));
    }
    return request;
}

std::optional<UpdateInfo> parse(const QByteArray& document)
{
    const QJsonDocument json = QJsonDocument::fromJson(document);
    // Also catches invalid JSON, which parses to a null document.
    if (!json.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = json.object();
    UpdateInfo info;
    if (!readText(object, "version", info.version) || !readText(object, "url", info.url)
        || !readText(object, "notes", info.notes)) {
        return std::nullopt;
    }
    // The build may come as text or as a number: "42" and 42 both give 42. A fraction such as 42.5
    // becomes 42 when cut, no longer equals the original and so counts as 0. An unusable build
    // does not reject the entry, unlike a text field of the wrong type.
    const QJsonValue build = object.value(QLatin1String("build"));
    if (build.isString()) {
        info.build = integer(build.toString()).value_or(0);
    } else if (build.isDouble()) {
        const double number = build.toDouble();
        const auto whole = static_cast<qint64>(number);
        info.build = static_cast<double>(whole) == number ? whole : 0;
    }
    return info;
}

// The first differing piece decides, compared as numbers: with 1.9 running and 1.10 offered, 1
// equals 1, then 9 < 10 makes the offer newer, where a text comparison would say the opposite.
bool isNewer(const UpdateInfo& entry, const QString& version, qint64 build)
{
    const std::vector<qint64> offered = pieces(entry.version);
    const std::vector<qint64> running = pieces(version);
    const size_t count = std::max(offered.size(), running.size());
    for (size_t i = 0; i < count; ++i) {
        // The shorter version is padded with zeros, so 1.2 and 1.2.0 are equal and the build
        // decides.
        const qint64 mine = i < running.size() ? running[i] : 0;
        const qint64 theirs = i < offered.size() ? offered[i] : 0;
        if (mine != theirs) {
            return mine < theirs;
        }
    }
    // Reached only for equal versions: a higher build never makes an older version newer, and an
    // equal build is not newer.
    return build < entry.build;
}

// True only when both settings are present, the feed is an https address without user name or
// password on one of `hosts`, and the key decodes. The host must match an entry in full; a
// subdomain of a listed host does not pass.
bool isReady(const std::optional<QString>& feed,
             const std::optional<QString>& publicKey,
             const QStringList& hosts)
{
    if (!feed || !publicKey) {
        return false;
    }
    const QUrl url(*feed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || !hosts.contains(url.host())
        || !url.userName().isEmpty() || !url.password().isEmpty()) {
        return false;
    }
    // Without the abort option, characters outside the alphabet would be skipped and a damaged key
    // could still decode. The size is checked on the decoded bytes: 32 of them take 44 characters
    // with padding.
    const auto key =
        QByteArray::fromBase64Encoding(publicKey->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return key.decodingStatus == QByteArray::Base64DecodingStatus::Ok && key.decoded.size() == 32;
}

// The address comes from the feed, so only web addresses with a host get through; a file path or
// another program's scheme gives none.
std::optional<QUrl> openableAddress(const UpdateInfo& entry)
{
    const QUrl url(entry.url, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        return std::nullopt;
    }
    return url;
}

QString versionLabel(const std::optional<QString>& version, const std::optional<QString>& build)
{
    // Both values go into one call, so a percent sign followed by a digit in the version is not
    // taken for a placeholder. Version 1.4 without a build reads "1.4 (?)".
    return QStringLiteral("%1 (%2)").arg(version.value_or(QStringLiteral("?")),
                                         build.value_or(QStringLiteral("?")));
}

QString runningVersion()
{
    return QStringLiteral(ZELMAR_RUNNING_VERSION);
}

qint64 runningBuild()
{
    return ZELMAR_RUNNING_BUILD;
}

QString runningLabel()
{
    return versionLabel(runningVersion(), QString::number(runningBuild()));
}

Alert refused()
{
    return Alert{QCoreApplication::translate("Updates", "Mises à jour de Zelmar"),
                 QCoreApplication::translate(
                     "Updates", "Termine ton zelmar et ton engagement avant de mettre Zelmar à jour."),
                 {QCoreApplication::translate("Updates", "Fermer")},
                 std::nullopt};
}

Alert noFeed()
{
    return Alert{QCoreApplication::translate("Updates", "Mises à jour de Zelmar"),
                 QCoreApplication::translate(
                     "Updates", "Aucune source de mises à jour n’est réglée pour cette version de Zelmar."),
                 {QCoreApplication::translate("Updates", "OK")},
                 std::nullopt};
}

// No entry stands for every kind of failed check, so the user gets one message whether the
// connection, the status or the document was at fault.
Alert result(const std::optional<UpdateInfo>& entry, const QString& version, qint64 build)
{
    if (!entry) {
        return Alert{QCoreApplication::translate("Updates", "Impossible de vérifier les mises à jour"),
                     QCoreApplication::translate("Updates", "Vérifie ta connexion, puis réessaie."),
                     {QCoreApplication::translate("Updates", "OK")},
                     std::nullopt};
    }
    const std::optional<QUrl> address = openableAddress(*entry);
    // The address is required along with the newer version, so the alert offering the update
    // always has something to open.
    if (address && isNewer(*entry, version, build)) {
        return Alert{QCoreApplication::translate("Updates", "Zelmar %1 est disponible").arg(entry->version),
                     entry->notes.isEmpty()
                         ? QCoreApplication::translate("Updates", "Tu as la version %1.").arg(version)
                         : entry->notes,
                     {QCoreApplication::translate("Updates", "Voir la mise à jour"),
                      QCoreApplication::translate("Updates", "Plus tard")},
                     address};
    }
    return Alert{QCoreApplication::translate("Updates", "Zelmar est à jour"),
                 QCoreApplication::translate("Updates", "Tu as la dernière version (%1).").arg(version),
                 {QCoreApplication::translate("Updates", "OK")},
                 std::nullopt};
}

}  // namespace Updates

UpdateChecker::UpdateChecker(
    HttpClient& http, std::optional<QUrl> origin, QString version, qint64 build, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_origin(std::move(origin))
    , m_version(version.isEmpty() ? QStringLiteral("0") : std::move(version))
    , m_build(build)
    , m_hooks(std::move(hooks))
{}

void UpdateChecker::checkForUpdates()
{
    // Copied into the reply handler below, so it captures only `this`. The display hook is
    // optional; without it the alert is dropped.
    const auto show = [this](const Updates::Alert& alert) {
        if (m_hooks.show) {
            m_hooks.show(alert);
        }
    };
    // Asked before anything is sent, so a blocked check makes no request. It is not asked again
    // when the reply arrives.
    if (m_hooks.blocked && m_hooks.blocked()) {
        show(Updates::refused());
        return;
    }
    // No update framework exists on this system: the program's own feed is always the one asked. A build
    // without one says so rather than leave the menu item without an answer.
    if (!m_origin) {
        show(Updates::noFeed());
        return;
    }
    m_http.send(*m_origin, Updates::request(m_version), this, [this, show](const HttpReply& reply) {
        std::optional<UpdateInfo> entry;
        // The reply is tested before its status is read. In every failing case the entry stays
        // empty, which the result alert words as a failed check and not as being up to date.
        if (reply && reply->status == 200 && !reply->body.isEmpty()) {
            entry = Updates::parse(reply->body);
        }
        show(Updates::result(entry, m_version, m_build));
    });
}
