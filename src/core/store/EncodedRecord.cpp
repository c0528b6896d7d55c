#include "core/store/EncodedRecord.h"

#include <QJsonDocument>

#include "core/json/Json.h"

namespace {

// Qt's indented form of an object: "{\n", each entry as four spaces, its quoted key, ": " and its value, the
// entries joined by ",\n", a line end after the last one, then "}\n"; an empty object is "{\n}\n". Nested
// lines are indented by eight spaces or more (or close the entry with four spaces and a bracket), and a
// string never holds a raw line end: a line end followed by four spaces and a quote starts a top-level entry
// and nothing else.
constexpr QByteArrayView encodedRecordOpening("{\n");
constexpr QByteArrayView encodedRecordClosing("\n}\n");
constexpr QByteArrayView encodedRecordEmpty("{\n}\n");
constexpr QByteArrayView encodedRecordSeparator(",\n");
constexpr QByteArrayView encodedRecordNextEntry(",\n    \"");

}  // namespace

std::optional<std::vector<EncodedRecord::Span>> EncodedRecord::split(const QByteArray& bytes, qsizetype count)
{
    std::vector<Span> spans;
    if (count == 0) {
        return bytes == encodedRecordEmpty ? std::optional(spans) : std::nullopt;
    }
    if (!bytes.startsWith(encodedRecordOpening) || !bytes.endsWith(encodedRecordClosing)) {
        return std::nullopt;
    }
    spans.reserve(static_cast<size_t>(count));
    const qsizetype end = bytes.size() - encodedRecordClosing.size();
    qsizetype from = encodedRecordOpening.size();
    while (true) {
        const qsizetype next = bytes.indexOf(encodedRecordNextEntry, from);
        if (next < 0 || next >= end) {
            spans.push_back({from, end - from});
            break;
        }
        spans.push_back({from, next - from});
        from = next + encodedRecordSeparator.size();
    }
    if (spans.size() != static_cast<size_t>(count)) {
        return std::nullopt;
    }
    return spans;
}

std::optional<QByteArrayView> EncodedRecord::entry(const QString& key, const QJsonValue& value) const
{
    const auto found = m_json.constFind(key);
    if (found == m_json.constEnd()) {
        return std::nullopt;
    }
    const auto index = static_cast<size_t>(found - m_json.constBegin());
    // Values copied from this record share its data, which Qt compares without walking it.
    if (index >= m_spans.size() || QJsonValue(found.value()) != value) {
        return std::nullopt;
    }
    return QByteArrayView(m_bytes).sliced(m_spans[index].from, m_spans[index].length);
}

std::optional<EncodedRecord>
EncodedRecord::encode(const QJsonObject& value, const EncodedRecord* earlier, const QStringList& unchanged)
{
    // The taken text of each entry of `value`, in the order of its keys; the others are encoded together.
    std::vector<std::optional<QByteArrayView>> taken(static_cast<size_t>(value.size()));
    bool anyTaken = false;
    if (earlier) {
        for (const QString& key : unchanged) {
            const auto found = value.constFind(key);
            if (found == value.constEnd()) {
                continue;
            }
            std::optional<QByteArrayView>& text = taken[static_cast<size_t>(found - value.constBegin())];
            text = earlier->entry(key, found.value());
            anyTaken = anyTaken || text.has_value();
        }
    }
    QJsonObject fresh;
    if (anyTaken) {
        qsizetype index = 0;
        for (auto it = value.constBegin(); it != value.constEnd(); ++it, ++index) {
            if (!taken[static_cast<size_t>(index)]) {
                fresh.insert(it.key(), it.value());
            }
        }
    } else {
        fresh = value;
    }
    // JSON has no place for them: Qt would write null, and the record would no longer decode.
    if (!Json::allFinite(fresh)) {
        return std::nullopt;
    }
    const QByteArray freshBytes = QJsonDocument(fresh).toJson(QJsonDocument::Indented);
    std::optional<std::vector<Span>> freshSpans = split(freshBytes, fresh.size());

    EncodedRecord record;
    record.m_json = value;
    if (!freshSpans) {
        // Not the shape Qt writes, which never happens: the whole object is encoded as it is, and this record
        // lends nothing to the next encoding.
        record.m_bytes = anyTaken ? QJsonDocument(value).toJson(QJsonDocument::Indented) : freshBytes;
        return record;
    }
    if (!anyTaken) {
        record.m_bytes = freshBytes;
        record.m_spans = std::move(*freshSpans);
        return record;
    }

    // The entries in the order of `value`'s keys, each from the fresh text or from the earlier record.
    std::vector<QByteArrayView> texts;
    texts.reserve(taken.size());
    qsizetype size = encodedRecordOpening.size() + encodedRecordClosing.size();
    auto nextFresh = freshSpans->begin();
    for (const std::optional<QByteArrayView>& text : taken) {
        if (text) {
            texts.push_back(*text);
        } else {
            texts.push_back(QByteArrayView(freshBytes).sliced(nextFresh->from, nextFresh->length));
            ++nextFresh;
        }
        size += texts.back().size() + encodedRecordSeparator.size();
    }
    size -= encodedRecordSeparator.size();

    QByteArray bytes;
    bytes.reserve(size);
    bytes.append(encodedRecordOpening);
    record.m_spans.reserve(texts.size());
    for (const QByteArrayView text : texts) {
        if (!record.m_spans.empty()) {
            bytes.append(encodedRecordSeparator);
        }
        record.m_spans.push_back({bytes.size(), text.size()});
        bytes.append(text);
    }
    bytes.append(encodedRecordClosing);
    record.m_bytes = std::move(bytes);
    return record;
}
