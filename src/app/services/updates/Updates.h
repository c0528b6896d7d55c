#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/net/HttpRequest.h"

class HttpClient;

/// One entry of the program's version feed.
struct UpdateInfo
{
    QString version = QStringLiteral("0");
    qint64 build = 0;
    QString url;
    QString notes;

    bool operator==(const UpdateInfo&) const = default;
};

/// The version feed and what its answer says to the user.
namespace Updates {

/// The feed's server, set at build time (ZELMAR_UPDATE_HOST); none when the build names no server.
std::optional<QUrl> feedOrigin();
inline constexpr const char* feedPath = "/version.json";

/// The feed request: never answered from a cache, 15 s to answer, JSON asked for, the running version named.
HttpRequest request(const QString& runningVersion);

/// The feed document; none when a text field holds another type or the document is no JSON object. A
/// "build" that is no integer reads as 0 and never spoils the document.
std::optional<UpdateInfo> parse(const QByteArray& document);

/// Whether `entry` is newer than the running version and build; versions compare number by number.
bool isNewer(const UpdateInfo& entry, const QString& version, qint64 build);

/// Whether an update framework could be trusted with this feed and key: https on one of `hosts`, no user
/// information, a 32-byte key. No such framework exists here, so the menu check never relies on it.
bool isReady(const std::optional<QString>& feed,
             const std::optional<QString>& publicKey,
             const QStringList& hosts);

/// The address an entry may open: only a web page, so that a feed can never start another program.
std::optional<QUrl> openableAddress(const UpdateInfo& entry);

/// "1.4.2 (57)"; "?" for a part that is missing.
QString versionLabel(const std::optional<QString>& version, const std::optional<QString>& build);

/// The version and build of this program, as it was built.
QString runningVersion();
qint64 runningBuild();
/// `versionLabel` of this program.
QString runningLabel();

/// What an alert shows.
struct Alert
{
    QString message;
    QString informative;
    QStringList buttons;
    /// Opened when the user picks the first button.
    std::optional<QUrl> open;

    bool operator==(const Alert&) const = default;
};

/// The alert of a refused check, while the lock is up or a commitment runs.
Alert refused();

/// What a check says when this build names no update feed.
Alert noFeed();

/// The alert of a finished check; `entry` is none when the feed could not be read.
Alert result(const std::optional<UpdateInfo>& entry, const QString& version, qint64 build);

}  // namespace Updates

/// Runs a check from the menu: refuses while blocked, asks the feed, hands the alert to show.
class UpdateChecker final : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        /// The lock is up or a commitment runs.
        std::function<bool()> blocked;
        std::function<void(const Updates::Alert&)> show;
    };

    UpdateChecker(HttpClient& http,
                  std::optional<QUrl> origin,
                  QString version,
                  qint64 build,
                  Hooks hooks,
                  QObject* parent = nullptr);

    void checkForUpdates();

private:
    HttpClient& m_http;
    std::optional<QUrl> m_origin;
    QString m_version;
    qint64 m_build;
    Hooks m_hooks;
};
