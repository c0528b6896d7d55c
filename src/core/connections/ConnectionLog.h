#pragma once

#include <map>
#include <optional>
#include <set>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "core/connections/ConnectionKind.h"
#include "core/json/Json.h"

/// One attempt at an outside connection: what was tried, when, and how it ended.
struct ConnectionRecord
{
    enum class Outcome
    {
        success,
        failure,
    };

    QDateTime attemptedAt = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    QString operation;
    Outcome outcome = Outcome::success;
    QString code;
    /// The last success of the same kind and operation: this attempt's moment when it succeeded.
    std::optional<QDateTime> lastSuccessAt;
    /// Position in the order of the whole log; absent only in files written before the log numbered attempts.
    std::optional<quint64> sequence;

    bool operator==(const ConnectionRecord&) const = default;

    /// `attemptedAt`, `operation`, `outcome` ("success" or "failure") and `code` are required.
    static std::optional<ConnectionRecord> fromJson(const QJsonValue& value,
                                                    Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};

template <>
struct Json::EnumTable<ConnectionRecord::Outcome>
{
    static constexpr std::pair<ConnectionRecord::Outcome, const char*> entries[] = {
        {ConnectionRecord::Outcome::success, "success"},
        {ConnectionRecord::Outcome::failure, "failure"},
    };
};

/// The newest attempt of each connection, and of each of its operations, ordered by one counter for the whole
/// log so that which attempt is the newest does not depend on the clock alone.
struct ConnectionLog
{
    /// Kind identifier → the newest attempt of that kind, whatever its operation.
    std::map<QString, ConnectionRecord> records;
    /// Kind identifier → operation name → the newest attempt of that operation.
    std::map<QString, std::map<QString, ConnectionRecord>> operationRecords;

    bool operator==(const ConnectionLog&) const = default;

    /// The operation names and result codes the log records; anything else is dropped.
    static bool isAcceptedOperation(QStringView operation);
    static bool isAcceptedCode(QStringView code);

    /// Records an attempt as the newest of its kind and of its operation, carrying the last success forward.
    /// An operation or code outside the accepted lists leaves the log unchanged.
    void record(ConnectionKind kind,
                const QString& operation,
                bool success,
                const QString& code,
                const QDateTime& at);

    /// The newest record of `kind` whose operation is one of `operations`, or nothing.
    std::optional<ConnectionRecord> latest(ConnectionKind kind, const std::set<QString>& operations) const;

    /// Removes everything recorded for `kind`.
    void forget(ConnectionKind kind);

    /// True when `a` comes strictly before `b`: by sequence (absent counts as 0), then moment, then
    /// operation.
    static bool precedes(const ConnectionRecord& a, const ConnectionRecord& b);

    /// The greatest sequence number among the per-operation records, 0 when none has one.
    quint64 maximumSequence() const;

    /// Numbers every per-operation record from 1 in the order of the log (and the per-kind records with
    /// them).
    void rebaseSequences();

    /// A missing top-level key is an empty table; a record with a missing required key or an unknown outcome
    /// fails the whole log. Logs written before per-operation tables or sequence numbers are brought up to
    /// date.
    static std::optional<ConnectionLog> fromJson(const QJsonValue& value,
                                                 Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
