#include "core/connections/ConnectionLog.h"

#include <limits>

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"

namespace {

using Outcome = ConnectionRecord::Outcome;

QDateTime utc(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

std::set<QString> all(ConnectionKind kind)
{
    return ConnectionKinds::diagnosticOperations(kind);
}

std::optional<ConnectionLog> decode(const char* json)
{
    return ConnectionLog::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(ConnectionLog, RecordsOnlyAcceptedOperationsAndCodes)
{
    ConnectionLog log;
    log.record(ConnectionKind::webhook, text("Send"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    log.record(ConnectionKind::webhook, text("send"), false, text("timeout"), utc("2026-03-29T06:00:00Z"));
    log.record(ConnectionKind::webhook, text("ping"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    EXPECT_EQ(log, ConnectionLog());

    // An accepted operation is kept under any kind, even one it does not diagnose.
    log.record(ConnectionKind::webhook, text("copy"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    EXPECT_EQ(log.operationRecords.at(text("webhook")).count(text("copy")), 1u);
}

TEST(ConnectionLog, EveryDiagnosticOperationIsAccepted)
{
    for (ConnectionKind kind : ConnectionKinds::all) {
        for (const QString& operation : ConnectionKinds::diagnosticOperations(kind)) {
            SCOPED_TRACE(operation.toStdString());
            EXPECT_TRUE(ConnectionLog::isAcceptedOperation(operation));
        }
    }
}

TEST(ConnectionLog, CarriesTheLastSuccessOfTheSameOperationOnly)
{
    ConnectionLog log;
    const QDateTime first = utc("2026-03-29T06:00:00Z");
    log.record(ConnectionKind::lifeos, text("send"), true, text("ok"), first);
    log.record(ConnectionKind::lifeos, text("read"), true, text("ok"), utc("2026-03-29T06:05:00Z"));
    log.record(ConnectionKind::lifeos, text("send"), false, text("network"), utc("2026-03-29T06:10:00Z"));
    log.record(
        ConnectionKind::lifeos, text("authentication"), false, text("refused"), utc("2026-03-29T06:15:00Z"));

    const ConnectionRecord send = log.operationRecords.at(text("lifeos")).at(text("send"));
    EXPECT_EQ(send.outcome, Outcome::failure);
    EXPECT_EQ(send.code, text("network"));
    EXPECT_EQ(send.lastSuccessAt, first);
    EXPECT_EQ(send.sequence, 3u);
    EXPECT_EQ(log.operationRecords.at(text("lifeos")).at(text("authentication")).lastSuccessAt, std::nullopt);
    EXPECT_EQ(log.records.at(text("lifeos")).operation, text("authentication"));
    EXPECT_EQ(log.records.at(text("lifeos")),
              log.operationRecords.at(text("lifeos")).at(text("authentication")));
}

TEST(ConnectionLog, SequenceOrdersAttemptsMadeAtTheSameMoment)
{
    ConnectionLog log;
    const QDateTime now = utc("2026-03-29T06:00:00Z");
    log.record(ConnectionKind::icloud, text("verify"), true, text("ok"), now);
    log.record(ConnectionKind::icloud, text("copy"), false, text("storage"), now);
    EXPECT_EQ(log.maximumSequence(), 2u);
    const std::optional<ConnectionRecord> newest =
        log.latest(ConnectionKind::icloud, all(ConnectionKind::icloud));
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->operation, text("copy"));
    EXPECT_EQ(newest->sequence, 2u);
    EXPECT_EQ(log.latest(ConnectionKind::icloud, {text("verify")})->sequence, 1u);
}

TEST(ConnectionLog, LatestIsNothingWithoutMatchingRecords)
{
    ConnectionLog log;
    log.record(ConnectionKind::icloud, text("copy"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    EXPECT_EQ(log.latest(ConnectionKind::icloud, {}), std::nullopt);
    EXPECT_EQ(log.latest(ConnectionKind::claude, all(ConnectionKind::claude)), std::nullopt);
    EXPECT_EQ(log.latest(ConnectionKind::icloud, {text("cleanup")}), std::nullopt);
}

TEST(ConnectionLog, LatestReadsTheRecordsOwnOperation)
{
    ConnectionLog log;
    ConnectionRecord misfiled;
    misfiled.operation = text("send");
    misfiled.sequence = 4;
    log.operationRecords[text("obsidian")][text("folder-test")] = misfiled;
    EXPECT_EQ(log.latest(ConnectionKind::obsidian, {text("folder-test")}), std::nullopt);
    EXPECT_EQ(log.latest(ConnectionKind::obsidian, {text("send")}), misfiled);
}

TEST(ConnectionLog, PrecedesComparesSequenceThenMomentThenOperation)
{
    ConnectionRecord a;
    a.operation = text("send");
    a.attemptedAt = utc("2026-03-29T06:00:00Z");
    ConnectionRecord b = a;
    b.operation = text("read");
    EXPECT_TRUE(ConnectionLog::precedes(b, a));
    EXPECT_FALSE(ConnectionLog::precedes(a, b));
    b.attemptedAt = utc("2026-03-29T07:00:00Z");
    EXPECT_TRUE(ConnectionLog::precedes(a, b));
    a.sequence = 1;
    EXPECT_TRUE(ConnectionLog::precedes(b, a));
    b.sequence = 0;  // an absent number counts as 0
    EXPECT_TRUE(ConnectionLog::precedes(b, a));
    EXPECT_FALSE(ConnectionLog::precedes(a, a));
}

TEST(ConnectionLog, RenumbersFromOneBeforeTheCounterOverflows)
{
    for (const quint64 greatest :
         {std::numeric_limits<quint64>::max(), static_cast<quint64>(std::numeric_limits<qint64>::max())}) {
        SCOPED_TRACE(greatest);
        ConnectionLog log;
        log.record(ConnectionKind::icloud, text("copy"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
        log.record(ConnectionKind::notes, text("handoff"), true, text("ok"), utc("2026-03-29T05:00:00Z"));
        log.record(ConnectionKind::icloud, text("verify"), true, text("ok"), utc("2026-03-29T04:00:00Z"));
        log.operationRecords[text("notes")][text("handoff")].sequence = greatest;
        log.records[text("notes")].sequence = greatest;

        log.record(ConnectionKind::claude,
                   text("review"),
                   false,
                   text("missing-model"),
                   utc("2026-03-29T03:00:00Z"));
        EXPECT_EQ(log.operationRecords.at(text("icloud")).at(text("copy")).sequence, 1u);
        EXPECT_EQ(log.operationRecords.at(text("icloud")).at(text("verify")).sequence, 2u);
        EXPECT_EQ(log.operationRecords.at(text("notes")).at(text("handoff")).sequence, 3u);
        EXPECT_EQ(log.records.at(text("notes")).sequence, 3u);
        EXPECT_EQ(log.records.at(text("icloud")).sequence, 2u);
        EXPECT_EQ(log.records.at(text("claude")).sequence, 4u);
    }
    ConnectionLog below;
    below.record(ConnectionKind::icloud, text("copy"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    below.operationRecords[text("icloud")][text("copy")].sequence = std::numeric_limits<qint64>::max() - 1;
    below.record(ConnectionKind::icloud, text("verify"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    EXPECT_EQ(below.records.at(text("icloud")).sequence,
              static_cast<quint64>(std::numeric_limits<qint64>::max()));
    // The greatest number the log keeps still reads back exactly.
    EXPECT_EQ(ConnectionLog::fromJson(below.toJson()), below);
}

TEST(ConnectionLog, RenumberingKeepsEachNewestRecordItsOwnOperation)
{
    // A kind's newest record, and under its operation's name another attempt: a file edited by hand.
    ConnectionLog log;
    log.record(ConnectionKind::obsidian, text("folder-test"), true, text("ok"), utc("2026-03-29T05:00:00Z"));
    ConnectionRecord other = log.records.at(text("obsidian"));
    other.operation = text("send");
    other.sequence = static_cast<quint64>(std::numeric_limits<qint64>::max());
    log.operationRecords[text("obsidian")][text("folder-test")] = other;
    std::optional<ConnectionLog> loaded = ConnectionLog::fromJson(log.toJson());
    ASSERT_TRUE(loaded);

    loaded->record(ConnectionKind::icloud, text("copy"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    EXPECT_EQ(loaded->records.at(text("obsidian")).operation, text("folder-test"));
    for (const auto& [kindID, inner] : loaded->operationRecords) {
        SCOPED_TRACE(kindID.toStdString());
        EXPECT_LE(inner.size(), 1u);
    }
    EXPECT_EQ(ConnectionLog::fromJson(loaded->toJson()), loaded);

    // The same for a file from before sequence numbers.
    log.operationRecords[text("obsidian")][text("folder-test")].sequence.reset();
    log.records[text("obsidian")].sequence.reset();
    const std::optional<ConnectionLog> old = ConnectionLog::fromJson(log.toJson());
    ASSERT_TRUE(old);
    EXPECT_EQ(old->records.at(text("obsidian")).operation, text("folder-test"));
    EXPECT_EQ(ConnectionLog::fromJson(old->toJson()), old);
}

TEST(ConnectionLog, ForgetRemovesOneKindOnly)
{
    ConnectionLog log;
    log.record(ConnectionKind::webhook, text("send"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    log.record(ConnectionKind::partner, text("handoff"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    log.forget(ConnectionKind::webhook);
    EXPECT_FALSE(log.records.contains(text("webhook")));
    EXPECT_FALSE(log.operationRecords.contains(text("webhook")));
    EXPECT_TRUE(log.records.contains(text("partner")));
}

TEST(ConnectionLog, RoundTripsAndAlwaysWritesBothTables)
{
    EXPECT_EQ(ConnectionLog().toJson(),
              (QJsonObject{{text("records"), QJsonObject()}, {text("operationRecords"), QJsonObject()}}));
    EXPECT_EQ(decode("{}"), ConnectionLog());

    ConnectionLog log;
    log.record(ConnectionKind::lifeos, text("send"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    log.record(ConnectionKind::lifeos, text("send"), false, text("rate-limit"), utc("2026-03-29T06:30:00Z"));
    log.record(ConnectionKind::webhook, text("send"), false, text("network"), utc("2026-03-29T06:40:00Z"));
    const QJsonObject json = log.toJson();
    const QJsonObject webhook = json.value(text("records")).toObject().value(text("webhook")).toObject();
    EXPECT_EQ(webhook,
              (QJsonObject{{text("attemptedAt"), text("2026-03-29T06:40:00Z")},
                           {text("operation"), text("send")},
                           {text("outcome"), text("failure")},
                           {text("code"), text("network")},
                           {text("sequence"), 3}}));
    EXPECT_EQ(ConnectionLog::fromJson(json), log);
}

TEST(ConnectionLog, OldFilesAreFiledPerOperationAndRenumbered)
{
    // Only per-kind records, no numbers: each becomes its operation's record and its kind's newest.
    const std::optional<ConnectionLog> old = decode(R"({"records": {
        "icloud": {"attemptedAt": "2026-03-29T06:00:00Z", "operation": "copy", "outcome": "success", "code": "ok"},
        "lifeos": {"attemptedAt": "2026-03-28T06:00:00Z", "operation": "read", "outcome": "failure",
                   "code": "network", "lastSuccessAt": "2026-03-20T06:00:00Z"}}})");
    ASSERT_TRUE(old);
    const ConnectionRecord copy = old->operationRecords.at(text("icloud")).at(text("copy"));
    EXPECT_EQ(copy.lastSuccessAt, utc("2026-03-29T06:00:00Z"));
    const ConnectionRecord read = old->operationRecords.at(text("lifeos")).at(text("read"));
    EXPECT_EQ(read.lastSuccessAt, std::nullopt);
    EXPECT_EQ(old->latest(ConnectionKind::icloud, all(ConnectionKind::icloud)),
              old->records.at(text("icloud")));
    EXPECT_EQ(old->latest(ConnectionKind::lifeos, all(ConnectionKind::lifeos)),
              old->records.at(text("lifeos")));
    EXPECT_EQ(old->maximumSequence(), 4u);

    // Per-operation records without numbers: the per-kind record wins even against a later attempt.
    const std::optional<ConnectionLog> later = decode(R"({
        "records": {"icloud": {"attemptedAt": "2026-03-29T05:00:00Z", "operation": "verify",
                               "outcome": "success", "code": "ok"}},
        "operationRecords": {"icloud": {
            "copy": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy", "outcome": "success", "code": "ok"},
            "verify": {"attemptedAt": "2026-03-29T05:00:00Z", "operation": "verify", "outcome": "success",
                       "code": "ok", "lastSuccessAt": "2026-03-29T05:00:00Z"}}}})");
    ASSERT_TRUE(later);
    const std::optional<ConnectionRecord> newest =
        later->latest(ConnectionKind::icloud, all(ConnectionKind::icloud));
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->operation, text("verify"));
    EXPECT_EQ(newest->sequence, 3u);
    EXPECT_EQ(later->operationRecords.at(text("icloud")).at(text("copy")).sequence, 2u);
    EXPECT_EQ(later->records.at(text("icloud")), *newest);
}

TEST(ConnectionLog, FilesWithSomeNumbersAreNotRenumbered)
{
    const std::optional<ConnectionLog> log = decode(R"({"operationRecords": {"icloud": {
        "copy": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy", "outcome": "success", "code": "ok"},
        "verify": {"attemptedAt": "2026-03-29T05:00:00Z", "operation": "verify", "outcome": "success",
                   "code": "ok", "sequence": 9}}}})");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->operationRecords.at(text("icloud")).at(text("copy")).sequence, std::nullopt);
    EXPECT_EQ(log->operationRecords.at(text("icloud")).at(text("verify")).sequence, 9u);
    EXPECT_TRUE(log->records.empty());
}

TEST(ConnectionLog, ABadRecordFailsTheWholeFile)
{
    const char* cases[] = {
        R"({"records": {"icloud": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy",
                                   "outcome": "done", "code": "ok"}}})",
        R"({"records": {"icloud": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy", "outcome": "success"}}})",
        R"({"operationRecords": {"icloud": {"copy": {"operation": "copy", "outcome": "success", "code": "ok"}}}})",
        R"({"operationRecords": {"icloud": {"copy": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy",
                                                     "outcome": "success", "code": "ok", "sequence": -1}}}})",
        R"({"operationRecords": {"icloud": {"copy": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy",
                                                     "outcome": "success", "code": "ok", "sequence": 1.5}}}})",
        R"({"operationRecords": {"icloud": []}})",
        R"({"records": []})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(decode(json), std::nullopt);
    }
    EXPECT_EQ(ConnectionLog::fromJson(QJsonValue(QJsonArray())), std::nullopt);
}

TEST(ConnectionLog, DamagedJsonNeverCrashes)
{
    ConnectionLog log;
    log.record(ConnectionKind::lifeos, text("send"), true, text("ok"), utc("2026-03-29T06:00:00Z"));
    log.record(ConnectionKind::lifeos, text("read"), false, text("network"), utc("2026-03-29T06:30:00Z"));
    log.record(ConnectionKind::icloud, text("copy"), true, text("ok"), utc("2026-03-29T06:40:00Z"));
    JsonMutations::expectDamageHandled<ConnectionLog>(log.toJson());
}

}  // namespace
