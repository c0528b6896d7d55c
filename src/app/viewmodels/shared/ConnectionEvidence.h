#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "core/connections/ConnectionKind.h"
#include "core/connections/ConnectionLog.h"
#include "core/connections/ConnectionReadiness.h"

struct PageContext;
class WebhookTester;

/// What the connection log tells of each connection, for every page that shows its state: whether it is
/// configured, its readiness and message, the evidence of each of its stages, and the tests it offers.
class ConnectionEvidence final : public QObject
{
    Q_OBJECT

public:
    /// One step of a connection's chain as the log last recorded it.
    struct Stage
    {
        QString title;
        std::optional<ConnectionRecord> record;
        /// "Non vérifié", the stage's success word, or "Échec".
        QString status;
        bool failed = false;
        /// Operation label, " · ", the moment of the attempt; empty without a record.
        QString line;
        /// For a failure: what went wrong, and what to do.
        QString failure;
        QString remedy;
        /// For a failure after an earlier success: the moment of that success.
        QString lastSuccess;
    };

    /// A one-line message of a diagnostics card.
    struct CardMessage
    {
        QString text;
        bool warning = false;
    };

    /// `webhook` sends the webhook's example test.
    ConnectionEvidence(PageContext& context, WebhookTester& webhook, QObject* parent = nullptr);

    PageContext& context() const { return m_context; }

    /// The synced folder exists.
    bool cloudAvailable() const;
    /// The stored settings hold what the connection needs.
    bool configured(ConnectionKind kind) const;
    ConnectionReadiness readiness(ConnectionKind kind) const;
    CardMessage cardMessage(ConnectionKind kind) const;
    std::vector<Stage> stages(ConnectionKind kind) const;
    static QString closingCaption(ConnectionKind kind);
    static QString operationLabel(QStringView operation);
    static QString failureText(QStringView code);
    /// The Apple programs these connections drive do not run here: their checks cannot be made.
    static bool availableHere(ConnectionKind kind);
    static QString unavailableText();

    /// The test buttons of a configured connection: label and test name, in order; none for a connection
    /// whose checks cannot run here.
    static std::vector<std::pair<QString, QString>> tests(ConnectionKind kind);
    void runTest(const QString& test);

private:
    PageContext& m_context;
    WebhookTester& m_webhook;
};
