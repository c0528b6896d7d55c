#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QStringList>

/// A record object in the store's JSON form (the bytes of `StoreFiles::encode`) with its JSON, and where each
/// top-level entry lies in those bytes. The next encoding of the same record takes the text of the entries it
/// shares with this one instead of producing it again: a save usually changes one setting among years of
/// rituals, and the text of those lists is most of the work of a save.
class EncodedRecord
{
public:
    /// `value` in the store's form, byte for byte `QJsonDocument(value).toJson(Indented)`. The entries named
    /// in `unchanged` hold values copied from `earlier`'s JSON: their text is taken from `earlier` when the
    /// entry there is still the same value; every other entry is encoded. Nothing when an encoded entry holds
    /// a number that is not finite (a taken entry was checked when `earlier` was encoded).
    static std::optional<EncodedRecord> encode(const QJsonObject& value,
                                               const EncodedRecord* earlier = nullptr,
                                               const QStringList& unchanged = {});

    const QJsonObject& json() const { return m_json; }

    const QByteArray& bytes() const { return m_bytes; }

private:
    /// Where an entry's text lies in `m_bytes`: from its four-space indent to the end of its value, without
    /// the comma or the line end that follows.
    struct Span
    {
        qsizetype from = 0;
        qsizetype length = 0;
    };

    /// Where each of the `count` entries of `bytes`, Qt's indented text of an object, lies; nothing when the
    /// text is not of that shape.
    static std::optional<std::vector<Span>> split(const QByteArray& bytes, qsizetype count);

    /// The text of the entry `key` when it holds `value` (the same data, shared with this record's JSON);
    /// nothing otherwise.
    std::optional<QByteArrayView> entry(const QString& key, const QJsonValue& value) const;

    QJsonObject m_json;
    QByteArray m_bytes;
    /// One per entry, in the order of `m_json`'s keys; empty when the bytes could not be split (then nothing
    /// is taken from this record).
    std::vector<Span> m_spans;
};
