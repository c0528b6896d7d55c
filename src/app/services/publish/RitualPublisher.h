#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include "app/services/publish/OutboundCall.h"
#include "core/model/Config.h"
#include "core/records/RitualResult.h"

class Calendar;
class Store;

/// Hands a finished morning ritual to the daily note and the webhook the user set up, and runs the checks the
/// connection pages offer for them; every outcome goes to the store's connection log, nothing to the user.
class RitualPublisher : public QObject
{
    Q_OBJECT

public:
    /// What a webhook post came to.
    struct WebhookOutcome
    {
        bool success = false;
        /// "ok", "refused" or "network".
        QString code;
        /// The HTTP status, when an HTTP reply came.
        std::optional<int> status;

        bool operator==(const WebhookOutcome&) const = default;
    };

    /// `link.origin` is not used: the webhook's address is the user's. `homeZone` is the owner's, kept up to
    /// date by it.
    RitualPublisher(Store& store, OutboundLink link, const QTimeZone& homeZone, QObject* parent = nullptr);

    /// The webhook's address when it may be used: https anywhere, plain http only to this machine
    /// ("localhost", "127.0.0.1", "::1"), scheme and host compared exactly; nothing otherwise.
    static std::optional<QUrl> webhook(const Config& config);

    /// A fictional result for the webhook test, dated `now` on its calendar date.
    static RitualResult sample(const QDateTime& now, const Calendar& calendar);

    /// Posts `result` to `url` and calls `done` once, later; `key`, when not blank, goes as a bearer key.
    /// A key that would split the request is never sent: the post is not made and `done` hears "refused".
    void sendResult(const RitualResult& result,
                    const QUrl& url,
                    const QString& key,
                    std::function<void(WebhookOutcome)> done);

    /// Adds the result's block at the end of the day's note "<day>.md" in `folder`, or creates the note when
    /// there is none. Never creates the folder, and never replaces a note that exists but cannot be opened
    /// for writing. False when the block is not in the note.
    [[nodiscard]] static bool
    appendToDailyNote(const RitualResult& result, const QString& folder, const Calendar& calendar);

    /// Writes, reads back and removes a test file in the daily-note folder; records the outcome.
    void testObsidian();

    /// The daily note, then the webhook, each when set up under `config`; a webhook reply is recorded only
    /// while the stored settings still hold the address and key it was sent with.
    void publish(const RitualResult& result, const Config& config);

private:
    Store& m_store;
    OutboundLink m_link;
    const QTimeZone& m_homeZone;
};
