/*
 * Tests the log of connection attempts, which keeps two tables: `records` with the newest attempt
 * of each kind, and `operationRecords` with the newest attempt of each operation within a kind.
 * `record` fills both and gives each attempt a growing sequence number, which `precedes` and
 * `latest` use to order attempts before looking at their times. The tests follow those numbers
 * through recording, renumbering near the limit, and a trip through JSON, including files that
 * have no numbers, only some, or damaged ones.
 */
#include "core/connections/ConnectionLog.h"

#include <limits>

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"
#include "support/TestTimes.h"

namespace {

using RecordOutcome = ConnectionRecord::Outcome;

QString logText(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

std::set<QString> all(ConnectionKind kind)
{
    return ConnectionKinds::diagnosticOperations(kind);
}

// Text that fails to parse becomes an empty object here, and an empty object decodes to an empty
// log. A typing error in a literal therefore shows up as a log without records, not as `nullopt`.
std::optional<ConnectionLog> decodeLog(const char* json)
{
    return ConnectionLog::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(ConnectionLog, RecordsOnlyAcceptedOperationsAndCodes)
{
    // Each of the three attempts has a single fault: a capital letter in the operation, an unknown
    // code, an unknown operation. The log staying empty proves that each of them is dropped
    // without a trace.
    ConnectionLog log;
    log.record(
        ConnectionKind::webhook, logText("Send"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    log.record(ConnectionKind::webhook,
               logText("send"),
               false,
               logText("timeout"),
               utcMoment("2026-03-29T06:00:00Z"));
    log.record(
        ConnectionKind::webhook, logText("ping"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    EXPECT_EQ(log, ConnectionLog());

    // An accepted operation is kept under any kind, even one it does not diagnose.
    log.record(
        ConnectionKind::webhook, logText("copy"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    EXPECT_EQ(log.operationRecords.at(logText("webhook")).count(logText("copy")), 1u);
}

// `record` silently drops an operation that is not accepted, so a diagnostic missing from the
// accepted list would never leave a result.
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
    // The four attempts get numbers 1 to 4. The successful `read` at 06:05 lies between the two
    // `send` attempts, to show that its success is not credited to `send`.
    const QDateTime first = utcMoment("2026-03-29T06:00:00Z");
    log.record(ConnectionKind::lifeos, logText("send"), true, logText("ok"), first);
    log.record(
        ConnectionKind::lifeos, logText("read"), true, logText("ok"), utcMoment("2026-03-29T06:05:00Z"));
    log.record(ConnectionKind::lifeos,
               logText("send"),
               false,
               logText("network"),
               utcMoment("2026-03-29T06:10:00Z"));
    log.record(ConnectionKind::lifeos,
               logText("authentication"),
               false,
               logText("refused"),
               utcMoment("2026-03-29T06:15:00Z"));

    const ConnectionRecord send = log.operationRecords.at(logText("lifeos")).at(logText("send"));
    EXPECT_EQ(send.outcome, RecordOutcome::failure);
    EXPECT_EQ(send.code, logText("network"));
    // The failure replaced the successful record but took over its 06:00 success.
    EXPECT_EQ(send.lastSuccessAt, first);
    EXPECT_EQ(send.sequence, 3u);
    // `authentication` never succeeded, and the successes of other operations of the same kind do
    // not count for it.
    EXPECT_EQ(log.operationRecords.at(logText("lifeos")).at(logText("authentication")).lastSuccessAt,
              std::nullopt);
    // The per-kind table holds the last attempt whatever its operation or outcome, as an equal
    // copy of the per-operation record.
    EXPECT_EQ(log.records.at(logText("lifeos")).operation, logText("authentication"));
    EXPECT_EQ(log.records.at(logText("lifeos")),
              log.operationRecords.at(logText("lifeos")).at(logText("authentication")));
}

TEST(ConnectionLog, SequenceOrdersAttemptsMadeAtTheSameMoment)
{
    ConnectionLog log;
    const QDateTime now = utcMoment("2026-03-29T06:00:00Z");
    // Both attempts share one moment, so only the number can tell them apart. By operation name
    // `verify` would come last, yet `copy` must be the newest because it was recorded second.
    log.record(ConnectionKind::icloud, logText("verify"), true, logText("ok"), now);
    log.record(ConnectionKind::icloud, logText("copy"), false, logText("storage"), now);
    EXPECT_EQ(log.maximumSequence(), 2u);
    const std::optional<ConnectionRecord> newest =
        log.latest(ConnectionKind::icloud, all(ConnectionKind::icloud));
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->operation, logText("copy"));
    EXPECT_EQ(newest->sequence, 2u);
    // Filtering by operation happens before the newest is chosen, so an older attempt can still be
    // the answer.
    EXPECT_EQ(log.latest(ConnectionKind::icloud, {logText("verify")})->sequence, 1u);
}

// Covers the three ways to find nothing: no operation asked for, a kind without records, and an
// operation that was not attempted.
TEST(ConnectionLog, LatestIsNothingWithoutMatchingRecords)
{
    ConnectionLog log;
    log.record(
        ConnectionKind::icloud, logText("copy"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    EXPECT_EQ(log.latest(ConnectionKind::icloud, {}), std::nullopt);
    EXPECT_EQ(log.latest(ConnectionKind::claude, all(ConnectionKind::claude)), std::nullopt);
    EXPECT_EQ(log.latest(ConnectionKind::icloud, {logText("cleanup")}), std::nullopt);
}

TEST(ConnectionLog, LatestReadsTheRecordsOwnOperation)
{
    ConnectionLog log;
    ConnectionRecord misfiled;
    misfiled.operation = logText("send");
    misfiled.sequence = 4;
    // Filed under `folder-test` while the record itself says `send`. The lookup goes by the
    // record's own field, so the table key alone does not make it match.
    log.operationRecords[logText("obsidian")][logText("folder-test")] = misfiled;
    EXPECT_EQ(log.latest(ConnectionKind::obsidian, {logText("folder-test")}), std::nullopt);
    EXPECT_EQ(log.latest(ConnectionKind::obsidian, {logText("send")}), misfiled);
}

// Each step changes one field so that the next criterion decides. Equal moments leave it to the
// operation, where `read` sorts before `send`; a later moment then outweighs the operation;
// finally number 1 outweighs a moment that is an hour earlier.
TEST(ConnectionLog, PrecedesComparesSequenceThenMomentThenOperation)
{
    ConnectionRecord a;
    a.operation = logText("send");
    a.attemptedAt = utcMoment("2026-03-29T06:00:00Z");
    ConnectionRecord b = a;
    b.operation = logText("read");
    EXPECT_TRUE(ConnectionLog::precedes(b, a));
    EXPECT_FALSE(ConnectionLog::precedes(a, b));
    b.attemptedAt = utcMoment("2026-03-29T07:00:00Z");
    EXPECT_TRUE(ConnectionLog::precedes(a, b));
    a.sequence = 1;
    EXPECT_TRUE(ConnectionLog::precedes(b, a));
    b.sequence = 0;  // an absent number counts as 0
    EXPECT_TRUE(ConnectionLog::precedes(b, a));
    // A record does not precede itself, as the strict ordering of the standard sorting algorithms
    // requires.
    EXPECT_FALSE(ConnectionLog::precedes(a, a));
}

TEST(ConnectionLog, RenumbersFromOneBeforeTheCounterOverflows)
{
    for (const quint64 greatest :
         {std::numeric_limits<quint64>::max(), static_cast<quint64>(std::numeric_limits<qint64>::max())}) {
        SCOPED_TRACE(greatest);
        ConnectionLog log;
        // The times run backwards on purpose: ordering by time would put `verify` first, while the
        // numbers put `copy` first.
        log.record(
            ConnectionKind::icloud, logText("copy"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
        log.record(ConnectionKind::notes,
                   logText("handoff"),
                   true,
                   logText("ok"),
                   utcMoment("2026-03-29T05:00:00Z"));
        log.record(ConnectionKind::icloud,
                   logText("verify"),
                   true,
                   logText("ok"),
                   utcMoment("2026-03-29T04:00:00Z"));
        // Both tables hold their own copy of the record, so the number is changed in each.
        log.operationRecords[logText("notes")][logText("handoff")].sequence = greatest;
        log.records[logText("notes")].sequence = greatest;

        log.record(ConnectionKind::claude,
                   logText("review"),
                   false,
                   logText("missing-model"),
                   utcMoment("2026-03-29T03:00:00Z"));
        // Before the new attempt the order is `copy` with 1, `verify` with 3 and `handoff` with
        // the greatest number. They become 1, 2 and 3, and the new `review` gets 4.
        EXPECT_EQ(log.operationRecords.at(logText("icloud")).at(logText("copy")).sequence, 1u);
        EXPECT_EQ(log.operationRecords.at(logText("icloud")).at(logText("verify")).sequence, 2u);
        EXPECT_EQ(log.operationRecords.at(logText("notes")).at(logText("handoff")).sequence, 3u);
        // The per-kind copies must follow: `icloud` shows 2 because its newest attempt is
        // `verify`, not `copy`.
        EXPECT_EQ(log.records.at(logText("notes")).sequence, 3u);
        EXPECT_EQ(log.records.at(logText("icloud")).sequence, 2u);
        EXPECT_EQ(log.records.at(logText("claude")).sequence, 4u);
    }
    ConnectionLog below;
    below.record(
        ConnectionKind::icloud, logText("copy"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    // One below the limit, so the next attempt takes the limit itself and nothing is renumbered.
    // Only the per-operation copy is raised, which shows that the next number also takes that
    // table into account.
    below.operationRecords[logText("icloud")][logText("copy")].sequence =
        std::numeric_limits<qint64>::max() - 1;
    below.record(
        ConnectionKind::icloud, logText("verify"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    EXPECT_EQ(below.records.at(logText("icloud")).sequence,
              static_cast<quint64>(std::numeric_limits<qint64>::max()));
    // The greatest number the log keeps still reads back exactly.
    EXPECT_EQ(ConnectionLog::fromJson(below.toJson()), below);
}

TEST(ConnectionLog, RenumberingKeepsEachNewestRecordItsOwnOperation)
{
    // A kind's newest record, and under its operation's name another attempt: a file edited by hand.
    ConnectionLog log;
    log.record(ConnectionKind::obsidian,
               logText("folder-test"),
               true,
               logText("ok"),
               utcMoment("2026-03-29T05:00:00Z"));
    // The two tables now disagree about the same slot: the per-kind record says `folder-test`,
    // while the record filed under that name says `send` and carries the greatest number allowed.
    // That number also forces the next attempt to renumber.
    ConnectionRecord other = log.records.at(logText("obsidian"));
    other.operation = logText("send");
    other.sequence = static_cast<quint64>(std::numeric_limits<qint64>::max());
    log.operationRecords[logText("obsidian")][logText("folder-test")] = other;
    std::optional<ConnectionLog> loaded = ConnectionLog::fromJson(log.toJson());
    ASSERT_TRUE(loaded);

    loaded->record(
        ConnectionKind::icloud, logText("copy"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    // The per-kind record must not take over the operation of the record it was matched with.
    EXPECT_EQ(loaded->records.at(logText("obsidian")).operation, logText("folder-test"));
    for (const auto& [kindID, inner] : loaded->operationRecords) {
        SCOPED_TRACE(kindID.toStdString());
        // Each kind had one slot before, so a second one would mean that renumbering had filed a
        // record again under another name.
        EXPECT_LE(inner.size(), 1u);
    }
    // Saving and loading must change nothing further; otherwise the log would shift each time it
    // is opened.
    EXPECT_EQ(ConnectionLog::fromJson(loaded->toJson()), loaded);

    // The same for a file from before sequence numbers.
    log.operationRecords[logText("obsidian")][logText("folder-test")].sequence.reset();
    log.records[logText("obsidian")].sequence.reset();
    const std::optional<ConnectionLog> old = ConnectionLog::fromJson(log.toJson());
    ASSERT_TRUE(old);
    EXPECT_EQ(old->records.at(logText("obsidian")).operation, logText("folder-test"));
    EXPECT_EQ(ConnectionLog::fromJson(old->toJson()), old);
}

TEST(ConnectionLog, ForgetRemovesOneKindOnly)
{
    ConnectionLog log;
    log.record(
        ConnectionKind::webhook, logText("send"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    log.record(
        ConnectionKind::partner, logText("handoff"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    // Both tables have to lose the kind. A record left in `operationRecords` would still be found
    // by `latest`.
    log.forget(ConnectionKind::webhook);
    EXPECT_FALSE(log.records.contains(logText("webhook")));
    EXPECT_FALSE(log.operationRecords.contains(logText("webhook")));
    EXPECT_TRUE(log.records.contains(logText("partner")));
}

TEST(ConnectionLog, RoundTripsAndAlwaysWritesBothTables)
{
    // Both keys are written even when empty, while reading accepts a file that has neither.
    EXPECT_EQ(
        ConnectionLog().toJson(),
        (QJsonObject{{logText("records"), QJsonObject()}, {logText("operationRecords"), QJsonObject()}}));
    EXPECT_EQ(decodeLog("{}"), ConnectionLog());

    // Gives one record that failed after a success and one that never succeeded, so that the round
    // trip covers a `lastSuccessAt` that is present and one that is absent.
    ConnectionLog log;
    log.record(
        ConnectionKind::lifeos, logText("send"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    log.record(ConnectionKind::lifeos,
               logText("send"),
               false,
               logText("rate-limit"),
               utcMoment("2026-03-29T06:30:00Z"));
    log.record(ConnectionKind::webhook,
               logText("send"),
               false,
               logText("network"),
               utcMoment("2026-03-29T06:40:00Z"));
    const QJsonObject json = log.toJson();
    const QJsonObject webhook =
        json.value(logText("records")).toObject().value(logText("webhook")).toObject();
    // The whole object is compared: `lastSuccessAt` is left out, not written as null, when there
    // was no success. The number is 3 because the count runs across kinds, after the two `lifeos`
    // attempts.
    EXPECT_EQ(webhook,
              (QJsonObject{{logText("attemptedAt"), logText("2026-03-29T06:40:00Z")},
                           {logText("operation"), logText("send")},
                           {logText("outcome"), logText("failure")},
                           {logText("code"), logText("network")},
                           {logText("sequence"), 3}}));
    EXPECT_EQ(ConnectionLog::fromJson(json), log);
}

TEST(ConnectionLog, OldFilesAreFiledPerOperationAndRenumbered)
{
    // Only per-kind records, no numbers: each becomes its operation's record and its kind's newest.
    const std::optional<ConnectionLog> old = decodeLog(R"({"records": {
        "icloud": {"attemptedAt": "2026-03-29T06:00:00Z", "operation": "copy", "outcome": "success", "code": "ok"},
        "lifeos": {"attemptedAt": "2026-03-28T06:00:00Z", "operation": "read", "outcome": "failure",
                   "code": "network", "lastSuccessAt": "2026-03-20T06:00:00Z"}}})");
    ASSERT_TRUE(old);
    const ConnectionRecord copy = old->operationRecords.at(logText("icloud")).at(logText("copy"));
    // A successful record without `lastSuccessAt` takes its own moment of attempt.
    EXPECT_EQ(copy.lastSuccessAt, utcMoment("2026-03-29T06:00:00Z"));
    const ConnectionRecord read = old->operationRecords.at(logText("lifeos")).at(logText("read"));
    // The file does give a last success, but in a per-kind record it may belong to another
    // operation, so a failure filed under `read` does not inherit it.
    EXPECT_EQ(read.lastSuccessAt, std::nullopt);
    // The per-kind record and its per-operation copy must agree in full, number included.
    EXPECT_EQ(old->latest(ConnectionKind::icloud, all(ConnectionKind::icloud)),
              old->records.at(logText("icloud")));
    EXPECT_EQ(old->latest(ConnectionKind::lifeos, all(ConnectionKind::lifeos)),
              old->records.at(logText("lifeos")));
    // Two per-operation records take the first numbers, then the two per-kind ones are numbered
    // after them, which ends at 4.
    EXPECT_EQ(old->maximumSequence(), 4u);

    // Per-operation records without numbers: the per-kind record wins even against a later attempt.
    const std::optional<ConnectionLog> later = decodeLog(R"({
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
    EXPECT_EQ(newest->operation, logText("verify"));
    // By moment `verify` at 05:00 comes before `copy` at 07:00, which gives `copy` number 2. The
    // per-kind record is numbered after both, so `verify` ends at 3 and stays the newest, as the
    // old file had it.
    EXPECT_EQ(newest->sequence, 3u);
    EXPECT_EQ(later->operationRecords.at(logText("icloud")).at(logText("copy")).sequence, 2u);
    EXPECT_EQ(later->records.at(logText("icloud")), *newest);
}

TEST(ConnectionLog, FilesWithSomeNumbersAreNotRenumbered)
{
    // A single number is enough for the file to count as numbered. `copy` then keeps no number,
    // which orders it as 0, behind `verify` with 9 despite its later moment.
    const std::optional<ConnectionLog> log = decodeLog(R"({"operationRecords": {"icloud": {
        "copy": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy", "outcome": "success", "code": "ok"},
        "verify": {"attemptedAt": "2026-03-29T05:00:00Z", "operation": "verify", "outcome": "success",
                   "code": "ok", "sequence": 9}}}})");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->operationRecords.at(logText("icloud")).at(logText("copy")).sequence, std::nullopt);
    EXPECT_EQ(log->operationRecords.at(logText("icloud")).at(logText("verify")).sequence, 9u);
    // The missing per-kind table is not rebuilt from the per-operation one either.
    EXPECT_TRUE(log->records.empty());
}

TEST(ConnectionLog, ABadRecordFailsTheWholeFile)
{
    // The cases are, in order: an unknown outcome, a missing code, a missing moment, a number that
    // is not whole, and an array in place of a kind's operations or of a whole table. Each yields
    // no log at all, not a log without the bad part.
    const char* cases[] = {
        R"({"records": {"icloud": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy",
                                   "outcome": "done", "code": "ok"}}})",
        R"({"records": {"icloud": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy", "outcome": "success"}}})",
        R"({"operationRecords": {"icloud": {"copy": {"operation": "copy", "outcome": "success", "code": "ok"}}}})",
        R"({"operationRecords": {"icloud": {"copy": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy",
                                                     "outcome": "success", "code": "ok", "sequence": 1.5}}}})",
        R"({"operationRecords": {"icloud": []}})",
        R"({"records": []})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(decodeLog(json), std::nullopt);
    }
    // The outermost value must be an object too.
    EXPECT_EQ(ConnectionLog::fromJson(QJsonValue(QJsonArray())), std::nullopt);
}

TEST(ConnectionLog, ARecordNumberedBelowZeroIsLeftOutAlone)
{
    // A negative number is the exception to the rule that one bad record fails the file: only the
    // record that has it is dropped, from whichever table it stands in.
    const std::optional<ConnectionLog> log = decodeLog(R"({
        "records": {"icloud": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy", "outcome": "success",
                               "code": "ok", "sequence": -1},
                    "lifeos": {"attemptedAt": "2026-03-29T06:00:00Z", "operation": "send", "outcome": "success",
                               "code": "ok", "sequence": 3}},
        "operationRecords": {
            "icloud": {"copy": {"attemptedAt": "2026-03-29T07:00:00Z", "operation": "copy", "outcome": "success",
                                "code": "ok", "sequence": -1},
                       "verify": {"attemptedAt": "2026-03-29T05:00:00Z", "operation": "verify",
                                  "outcome": "failure", "code": "storage", "sequence": 2}},
            "lifeos": {"send": {"attemptedAt": "2026-03-29T06:00:00Z", "operation": "send", "outcome": "success",
                                "code": "ok", "sequence": 3}}}})");
    ASSERT_TRUE(log);
    // The kind then has no newest record. The `verify` that remains in the other table is not
    // moved up to replace it.
    EXPECT_FALSE(log->records.contains(logText("icloud")));
    EXPECT_EQ(log->records.at(logText("lifeos")).sequence, 3u);
    EXPECT_FALSE(log->operationRecords.at(logText("icloud")).contains(logText("copy")));
    // The records that are kept hold on to the numbers from the file, without closing the gap.
    EXPECT_EQ(log->operationRecords.at(logText("icloud")).at(logText("verify")).sequence, 2u);
    EXPECT_EQ(log->operationRecords.at(logText("lifeos")).at(logText("send")).sequence, 3u);
}

TEST(ConnectionLog, DamagedJsonNeverCrashes)
{
    // Two kinds, two operations under one of them, and both outcomes give the mutations a document
    // with nested entries in both tables to damage.
    ConnectionLog log;
    log.record(
        ConnectionKind::lifeos, logText("send"), true, logText("ok"), utcMoment("2026-03-29T06:00:00Z"));
    log.record(ConnectionKind::lifeos,
               logText("read"),
               false,
               logText("network"),
               utcMoment("2026-03-29T06:30:00Z"));
    log.record(
        ConnectionKind::icloud, logText("copy"), true, logText("ok"), utcMoment("2026-03-29T06:40:00Z"));
    JsonMutations::expectDamageHandled<ConnectionLog>(log.toJson());
}

}  // namespace
