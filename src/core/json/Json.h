#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUuid>

/// Reading and writing of the records' JSON forms.
///
/// Every record reads each key either strictly (a present value of the wrong type fails the whole record) or
/// leniently (an unreadable value counts as missing); a missing or null key takes the record's own value.
/// `Reader` tracks the strict failures of one object; `Writer` builds an object; `Codec<T>` converts one
/// value.
namespace Json {

/// How dates are coded: ISO 8601 text in the store's files, seconds since 2001-01-01T00:00:00Z in the
/// settings export form. Records pass it on to the records they hold.
enum class DateForm
{
    iso8601,
    secondsSince2001,
};

/// "2026-03-07T06:30:00Z": UTC, whole seconds.
QString isoDate(const QDateTime& moment);
/// Accepts "yyyy-MM-ddTHH:mm:ss" followed by "Z" or an offset ("+01:00"); nothing else.
std::optional<QDateTime> parseIsoDate(QStringView text);
double secondsSince2001(const QDateTime& moment);
QDateTime fromSecondsSince2001(double seconds);

/// False when a number anywhere in `value` is NaN or infinite: JSON cannot hold it (Qt writes null).
bool allFinite(const QJsonValue& value);

/// Upper-case, 36 characters, no braces.
QString uuidText(const QUuid& id);
/// Accepts the 36-character form in either case; nothing else (braces and the null UUID's text are fine).
std::optional<QUuid> parseUuid(QStringView text);

/// The enumeration's JSON texts: specialise with `static constexpr std::pair<E, const char*> entries[]`.
template <typename E>
struct EnumTable;

template <typename E>
concept TabledEnum = std::is_enum_v<E> && requires
{
    EnumTable<E>::entries;
};

template <TabledEnum E>
std::optional<E> enumFromText(QStringView text)
{
    for (const auto& [value, name] : EnumTable<E>::entries) {
        if (text == QLatin1String(name)) {
            return value;
        }
    }
    return std::nullopt;
}

template <TabledEnum E>
QString enumText(E value)
{
    for (const auto& [candidate, name] : EnumTable<E>::entries) {
        if (candidate == value) {
            return QLatin1String(name);
        }
    }
    return {};
}

/// A record codes itself: `static std::optional<T> fromJson(const QJsonValue&, Json::DateForm)` and
/// `QJsonObject toJson(Json::DateForm) const` (both with `DateForm::iso8601` as the default argument).
template <typename T>
concept Record = requires(const T& record, const QJsonValue& value, DateForm form)
{
    {
        T::fromJson(value, form)
        } -> std::same_as<std::optional<T>>;
    {
        record.toJson(form)
        } -> std::same_as<QJsonObject>;
};

/// Converts one value; `decode` returns nothing when the JSON value has the wrong type.
template <typename T>
struct Codec;

template <>
struct Codec<bool>
{
    static std::optional<bool> decode(const QJsonValue& value, DateForm);

    static QJsonValue encode(bool value, DateForm) { return value; }
};

/// Integers accept whole JSON numbers within range only: 2.5 or 1e30 are the wrong type.
template <>
struct Codec<int>
{
    static std::optional<int> decode(const QJsonValue& value, DateForm);

    static QJsonValue encode(int value, DateForm) { return value; }
};

template <>
struct Codec<qint64>
{
    static std::optional<qint64> decode(const QJsonValue& value, DateForm);

    static QJsonValue encode(qint64 value, DateForm) { return value; }
};

template <>
struct Codec<quint64>
{
    static std::optional<quint64> decode(const QJsonValue& value, DateForm);
    static QJsonValue encode(quint64 value, DateForm);
};

template <>
struct Codec<double>
{
    static std::optional<double> decode(const QJsonValue& value, DateForm);

    static QJsonValue encode(double value, DateForm) { return value; }
};

template <>
struct Codec<QString>
{
    static std::optional<QString> decode(const QJsonValue& value, DateForm);

    static QJsonValue encode(const QString& value, DateForm) { return value; }
};

template <>
struct Codec<QDateTime>
{
    static std::optional<QDateTime> decode(const QJsonValue& value, DateForm form);
    static QJsonValue encode(const QDateTime& value, DateForm form);
};

template <>
struct Codec<QUuid>
{
    static std::optional<QUuid> decode(const QJsonValue& value, DateForm);

    static QJsonValue encode(const QUuid& value, DateForm) { return uuidText(value); }
};

template <>
struct Codec<QStringList>
{
    static std::optional<QStringList> decode(const QJsonValue& value, DateForm);

    static QJsonValue encode(const QStringList& value, DateForm) { return QJsonArray::fromStringList(value); }
};

template <TabledEnum E>
struct Codec<E>
{
    static std::optional<E> decode(const QJsonValue& value, DateForm)
    {
        return value.isString() ? enumFromText<E>(value.toString()) : std::nullopt;
    }

    static QJsonValue encode(E value, DateForm) { return enumText(value); }
};

template <Record T>
struct Codec<T>
{
    static std::optional<T> decode(const QJsonValue& value, DateForm form)
    {
        return T::fromJson(value, form);
    }

    static QJsonValue encode(const T& value, DateForm form) { return value.toJson(form); }
};

/// A list fails as a whole when one element does not decode.
template <typename T>
struct Codec<std::vector<T>>
{
    static std::optional<std::vector<T>> decode(const QJsonValue& value, DateForm form)
    {
        if (!value.isArray()) {
            return std::nullopt;
        }
        const QJsonArray array = value.toArray();
        std::vector<T> result;
        result.reserve(static_cast<size_t>(array.size()));
        for (const QJsonValue& element : array) {
            std::optional<T> decoded = Codec<T>::decode(element, form);
            if (!decoded) {
                return std::nullopt;
            }
            result.push_back(std::move(*decoded));
        }
        return result;
    }

    static QJsonValue encode(const std::vector<T>& values, DateForm form)
    {
        QJsonArray array;
        for (const T& value : values) {
            array.append(Codec<T>::encode(value, form));
        }
        return array;
    }
};

/// A set is a JSON array; it is written in ascending order so that equal sets give equal bytes.
template <typename T>
struct Codec<std::set<T>>
{
    static std::optional<std::set<T>> decode(const QJsonValue& value, DateForm form)
    {
        std::optional<std::vector<T>> list = Codec<std::vector<T>>::decode(value, form);
        if (!list) {
            return std::nullopt;
        }
        return std::set<T>(list->begin(), list->end());
    }

    static QJsonValue encode(const std::set<T>& values, DateForm form)
    {
        QJsonArray array;
        for (const T& value : values) {
            array.append(Codec<T>::encode(value, form));
        }
        return array;
    }
};

/// A table keyed by text is a JSON object; one value that does not decode fails the table.
template <typename T>
struct Codec<std::map<QString, T>>
{
    static std::optional<std::map<QString, T>> decode(const QJsonValue& value, DateForm form)
    {
        if (!value.isObject()) {
            return std::nullopt;
        }
        const QJsonObject object = value.toObject();
        std::map<QString, T> result;
        for (auto it = object.begin(); it != object.end(); ++it) {
            std::optional<T> decoded = Codec<T>::decode(it.value(), form);
            if (!decoded) {
                return std::nullopt;
            }
            result.emplace(it.key(), std::move(*decoded));
        }
        return result;
    }

    static QJsonValue encode(const std::map<QString, T>& values, DateForm form)
    {
        QJsonObject object;
        for (const auto& [key, element] : values) {
            object.insert(key, Codec<T>::encode(element, form));
        }
        return object;
    }
};

template <typename T>
std::optional<T> decode(const QJsonValue& value, DateForm form = DateForm::iso8601)
{
    return Codec<T>::decode(value, form);
}

template <typename T>
QJsonValue encode(const T& value, DateForm form = DateForm::iso8601)
{
    return Codec<T>::encode(value, form);
}

/// Reads the keys of one JSON object and remembers whether a strict key had the wrong type.
class Reader
{
public:
    /// A value that is not an object reads as an empty object that has already failed.
    explicit Reader(const QJsonValue& value, DateForm form = DateForm::iso8601);

    /// True while no strict key failed and the value was an object.
    bool ok() const { return m_ok; }

    /// Marks the record as undecodable (for a rule of the record's own, such as a required key).
    void fail() { m_ok = false; }

    DateForm dateForm() const { return m_form; }

    const QJsonObject& object() const { return m_object; }

    /// Present and not null.
    bool has(const char* key) const;
    QJsonValue value(const char* key) const;

    /// Missing or null: `fallback`. Wrong type: `fallback`, and the record fails.
    template <typename T>
    T strict(const char* key, T fallback)
    {
        std::optional<T> read = strictOptional<T>(key);
        return read ? std::move(*read) : std::move(fallback);
    }

    /// Missing, null or wrong type: `fallback`.
    template <typename T>
    T lenient(const char* key, T fallback) const
    {
        std::optional<T> read = lenientOptional<T>(key);
        return read ? std::move(*read) : std::move(fallback);
    }

    /// Missing or null: nothing. Wrong type: nothing, and the record fails.
    template <typename T>
    std::optional<T> strictOptional(const char* key)
    {
        const QJsonValue found = value(key);
        if (found.isUndefined() || found.isNull()) {
            return std::nullopt;
        }
        std::optional<T> read = Codec<T>::decode(found, m_form);
        if (!read) {
            m_ok = false;
        }
        return read;
    }

    /// Missing, null or wrong type: nothing.
    template <typename T>
    std::optional<T> lenientOptional(const char* key) const
    {
        // One look-up per key: large records are read key by key.
        const QJsonValue found = value(key);
        if (found.isUndefined() || found.isNull()) {
            return std::nullopt;
        }
        return Codec<T>::decode(found, m_form);
    }

    /// Missing, null or wrong type: nothing, and the record fails.
    template <typename T>
    std::optional<T> required(const char* key)
    {
        std::optional<T> read = strictOptional<T>(key);
        if (!read) {
            m_ok = false;
        }
        return read;
    }

private:
    QJsonObject m_object;
    DateForm m_form;
    bool m_ok = true;
};

/// Builds one JSON object with the record's date form.
class Writer
{
public:
    explicit Writer(DateForm form = DateForm::iso8601)
        : m_form(form)
    {}

    template <typename T>
    Writer& put(const char* key, const T& value)
    {
        m_object.insert(QLatin1String(key), Codec<T>::encode(value, m_form));
        return *this;
    }

    /// Puts a value already in its JSON form.
    Writer& putJson(const char* key, const QJsonValue& value)
    {
        m_object.insert(QLatin1String(key), value);
        return *this;
    }

    /// An absent value leaves the key out (no null).
    template <typename T>
    Writer& put(const char* key, const std::optional<T>& value)
    {
        if (value) {
            put(key, *value);
        }
        return *this;
    }

    DateForm dateForm() const { return m_form; }

    QJsonObject object() const { return m_object; }

private:
    QJsonObject m_object;
    DateForm m_form;
};

}  // namespace Json
