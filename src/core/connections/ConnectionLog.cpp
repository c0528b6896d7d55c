#include "core/connections/ConnectionLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace {

constexpr std::array<QStringView, 10> kAcceptedOperations = {
    u"permission",
    u"read",
    u"cleanup",
    u"copy",
    u"send",
    u"authentication",
    u"folder-test",
    u"review",
    u"handoff",
    u"verify",
};

constexpr std::array<QStringView, 14> kAcceptedCodes = {
    u"app-closed",
    u"consent-required",
    u"automation-unavailable",
    u"partial",
    u"ok",
    u"network",
    u"storage",
    u"permission",
    u"refused",
    u"rate-limit",
    u"service-unavailable",
    u"unconfigured",
    u"invalid-response",
    u"missing-model",
};

// Sequence numbers are stored as JSON numbers, which hold integers exactly only up to the signed 64-bit
// maximum; the log renumbers itself before passing it, so that a written log always reads back whole.
constexpr quint64 kLastStorableSequence = static_cast<quint64>(std::numeric_limits<qint64>::max());

bool contains(const auto& list, QStringView text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool beyondUnsigned(const QJsonValue& value)
{
    const double number = value.toDouble();
    return value.isDouble() && std::isfinite(number) && std::trunc(number) == number
           && number >= static_cast<double>(std::numeric_limits<quint64>::max());
}

bool hasAnySequence(const std::map<QString, std::map<QString, ConnectionRecord>>& operationRecords)
{
    for (const auto& [kindID, inner] : operationRecords) {
        for (const auto& [name, entry] : inner) {
            if (entry.sequence) {
                return true;
            }
        }
    }
    return false;
}

// A record numbered below zero holds no position in the log; alone among bad records it is left out rather
// than failing the whole file, which would lose every other attempt for one unusable number.
bool negativeSequence(const QJsonValue& record)
{
    const QJsonValue sequence = record.toObject().value(QLatin1String("sequence"));
    return sequence.isDouble() && sequence.toDouble() < 0;
}

QJsonObject withoutNegativeSequences(QJsonObject file)
{
    QJsonObject newest = file.value(QLatin1String("records")).toObject();
    for (const QString& kind : newest.keys()) {
        if (negativeSequence(newest.value(kind))) {
            newest.remove(kind);
        }
    }
    if (file.value(QLatin1String("records")).isObject()) {
        file.insert(QLatin1String("records"), newest);
    }
    QJsonObject filed = file.value(QLatin1String("operationRecords")).toObject();
    for (const QString& kind : filed.keys()) {
        if (!filed.value(kind).isObject()) {
            continue;
        }
        QJsonObject operations = filed.value(kind).toObject();
        for (const QString& operation : operations.keys()) {
            if (negativeSequence(operations.value(operation))) {
                operations.remove(operation);
            }
        }
        filed.insert(kind, operations);
    }
    if (file.value(QLatin1String("operationRecords")).isObject()) {
        file.insert(QLatin1String("operationRecords"), filed);
    }
    return file;
}

}  // namespace

std::optional<ConnectionRecord> ConnectionRecord::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    std::optional<QDateTime> attemptedAt = reader.required<QDateTime>("attemptedAt");
    std::optional<QString> operation = reader.required<QString>("operation");
    std::optional<Outcome> outcome = reader.required<Outcome>("outcome");
    std::optional<QString> code = reader.required<QString>("code");
    std::optional<QDateTime> lastSuccessAt = reader.strictOptional<QDateTime>("lastSuccessAt");
    // A whole number past even the unsigned maximum is still a position, the last one: the log renumbers
    // itself rather than being lost whole.
    const std::optional<quint64> sequence = beyondUnsigned(reader.value("sequence"))
                                                ? std::numeric_limits<quint64>::max()
                                                : reader.strictOptional<quint64>("sequence");
    if (!reader.ok() || !attemptedAt || !operation || !outcome || !code) {
        return std::nullopt;
    }
    return ConnectionRecord{*attemptedAt, *operation, *outcome, *code, lastSuccessAt, sequence};
}

QJsonObject ConnectionRecord::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("attemptedAt", attemptedAt)
        .put("operation", operation)
        .put("outcome", outcome)
        .put("code", code)
        .put("lastSuccessAt", lastSuccessAt)
        .put("sequence", sequence)
        .object();
}

bool ConnectionLog::isAcceptedOperation(QStringView operation)
{
    return contains(kAcceptedOperations, operation);
}

bool ConnectionLog::isAcceptedCode(QStringView code)
{
    return contains(kAcceptedCodes, code);
}

void ConnectionLog::record(
    ConnectionKind kind, const QString& operation, bool success, const QString& code, const QDateTime& at)
{
    if (!isAcceptedOperation(operation) || !isAcceptedCode(code)) {
        return;
    }
    const QString kindID = ConnectionKinds::id(kind);
    std::optional<QDateTime> previousSuccess;
    if (const auto outer = operationRecords.find(kindID); outer != operationRecords.end()) {
        if (const auto inner = outer->second.find(operation); inner != outer->second.end()) {
            previousSuccess = inner->second.lastSuccessAt;
        }
    }
    if (maximumSequence() >= kLastStorableSequence) {
        rebaseSequences();
    }
    const ConnectionRecord attempt{at,
                                   operation,
                                   success ? ConnectionRecord::Outcome::success
                                           : ConnectionRecord::Outcome::failure,
                                   code,
                                   success ? std::optional<QDateTime>(at) : previousSuccess,
                                   maximumSequence() + 1};
    operationRecords[kindID][operation] = attempt;
    records[kindID] = attempt;
}

std::optional<ConnectionRecord> ConnectionLog::latest(ConnectionKind kind,
                                                      const std::set<QString>& operations) const
{
    const auto outer = operationRecords.find(ConnectionKinds::id(kind));
    if (outer == operationRecords.end()) {
        return std::nullopt;
    }
    std::optional<ConnectionRecord> newest;
    for (const auto& [name, candidate] : outer->second) {
        // The record's own operation decides, not the key it is filed under.
        if (!operations.contains(candidate.operation)) {
            continue;
        }
        if (!newest || precedes(*newest, candidate)) {
            newest = candidate;
        }
    }
    return newest;
}

void ConnectionLog::forget(ConnectionKind kind)
{
    const QString kindID = ConnectionKinds::id(kind);
    records.erase(kindID);
    operationRecords.erase(kindID);
}

bool ConnectionLog::precedes(const ConnectionRecord& a, const ConnectionRecord& b)
{
    const quint64 sequenceA = a.sequence.value_or(0);
    const quint64 sequenceB = b.sequence.value_or(0);
    if (sequenceA != sequenceB) {
        return sequenceA < sequenceB;
    }
    if (a.attemptedAt != b.attemptedAt) {
        return a.attemptedAt < b.attemptedAt;
    }
    return a.operation < b.operation;
}

quint64 ConnectionLog::maximumSequence() const
{
    quint64 maximum = 0;
    for (const auto& [kindID, inner] : operationRecords) {
        for (const auto& [name, entry] : inner) {
            maximum = std::max(maximum, entry.sequence.value_or(0));
        }
    }
    return maximum;
}

void ConnectionLog::rebaseSequences()
{
    struct Filed
    {
        QString kindID;
        QString name;
        ConnectionRecord entry;
    };

    std::vector<Filed> all;
    for (const auto& [kindID, inner] : operationRecords) {
        for (const auto& [name, entry] : inner) {
            all.push_back({kindID, name, entry});
        }
    }
    // Records that the order of the log cannot tell apart are ordered by where they are filed, so that the
    // sort is total and the numbering the same on every run.
    std::sort(all.begin(), all.end(), [](const Filed& a, const Filed& b) {
        if (precedes(a.entry, b.entry)) {
            return true;
        }
        if (precedes(b.entry, a.entry)) {
            return false;
        }
        return std::tie(a.kindID, a.name) < std::tie(b.kindID, b.name);
    });
    quint64 next = 0;
    for (Filed& filed : all) {
        // A kind's newest record takes the new number of the very attempt it is, never of another attempt
        // filed under the same name: it keeps its own operation, and the log reads back as it is.
        const auto latestOfKind = records.find(filed.kindID);
        const bool sameAttempt = latestOfKind != records.end() && latestOfKind->second == filed.entry;
        filed.entry.sequence = ++next;
        operationRecords[filed.kindID][filed.name] = filed.entry;
        if (sameAttempt) {
            latestOfKind->second = filed.entry;
        }
    }
}

std::optional<ConnectionLog> ConnectionLog::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value.isObject() ? QJsonValue(withoutNegativeSequences(value.toObject())) : value,
                        form);
    ConnectionLog log;
    log.records = reader.strict("records", std::map<QString, ConnectionRecord>{});
    log.operationRecords =
        reader.strict("operationRecords", std::map<QString, std::map<QString, ConnectionRecord>>{});
    if (!reader.ok()) {
        return std::nullopt;
    }

    // Older files kept only the newest attempt per kind: file each one under its operation too.
    for (const auto& [kindID, newest] : log.records) {
        std::map<QString, ConnectionRecord>& inner = log.operationRecords[kindID];
        if (!inner.contains(newest.operation)) {
            ConnectionRecord copy = newest;
            copy.lastSuccessAt = newest.outcome == ConnectionRecord::Outcome::success
                                     ? std::optional<QDateTime>(newest.attemptedAt)
                                     : std::nullopt;
            inner.emplace(newest.operation, copy);
        }
    }
    if (hasAnySequence(log.operationRecords)) {
        // Numbers past those a JSON number holds exactly are renumbered in the log's order at once, so that
        // the log reads back whole once written.
        if (log.maximumSequence() > kLastStorableSequence) {
            log.rebaseSequences();
        }
        return log;
    }

    // Files from before sequence numbers: number everything, then make each kind's newest record the last.
    log.rebaseSequences();
    for (auto& [kindID, newest] : log.records) {
        std::map<QString, ConnectionRecord>& inner = log.operationRecords[kindID];
        const auto filed = inner.find(newest.operation);
        // Under its name may lie a record of another operation: the newest record never takes it on.
        if (filed == inner.end() || filed->second.operation != newest.operation) {
            continue;
        }
        filed->second.sequence = log.maximumSequence() + 1;
        newest = filed->second;
    }
    return log;
}

QJsonObject ConnectionLog::toJson(Json::DateForm form) const
{
    return Json::Writer(form).put("records", records).put("operationRecords", operationRecords).object();
}
