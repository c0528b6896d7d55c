#include "core/json/Json.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>
#include <QTimeZone>

namespace Json {
namespace {

// 2001-01-01T00:00:00Z in seconds since the Unix epoch.
constexpr qint64 kReferenceEpoch = 978307200;

// Whole numbers only; anything else (2.5, 1e300, text) is the wrong type for an integer.
template <typename Int>
std::optional<Int> integer(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong) {
        const qint64 whole = variant.toLongLong();
        if constexpr (std::is_unsigned_v<Int>) {
            if (whole < 0) {
                return std::nullopt;
            }
        } else if (whole < std::numeric_limits<Int>::min() || whole > std::numeric_limits<Int>::max()) {
            return std::nullopt;
        }
        return static_cast<Int>(whole);
    }
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number) {
        return std::nullopt;
    }
    // Compare in double: the bounds of 64-bit types are exact powers of two.
    if (number < static_cast<double>(std::numeric_limits<Int>::min())
        || number >= static_cast<double>(std::numeric_limits<Int>::max()) + 1.0) {
        return std::nullopt;
    }
    return static_cast<Int>(number);
}

// The form every store file writes, "yyyy-MM-ddTHH:mm:ssZ", read without the general parser: a progress
// file holds thousands of dates. Anything else (offsets, odd digits, out-of-range fields) answers nothing
// here and goes through the general parser, which decides.
std::optional<QDateTime> parsePlainUtcDate(QStringView text)
{
    if (text.size() != 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':'
        || text[16] != u':' || text[19] != u'Z') {
        return std::nullopt;
    }
    bool digits = true;
    const auto number = [&](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            digits = digits && c >= u'0' && c <= u'9';
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!digits || !date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

// allFinite: only numbers and containers are looked at: turning every text of a large record into a
// QJsonValue would cost as much as the encoding itself.
bool allFinite(const QJsonArray& array);
bool allFinite(const QJsonObject& object);

template <typename Ref>
bool finite(const Ref& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return std::isfinite(value.toDouble());
    case QJsonValue::Array:
        return allFinite(value.toArray());
    case QJsonValue::Object:
        return allFinite(value.toObject());
    default:
        return true;
    }
}

bool allFinite(const QJsonArray& array)
{
    for (auto it = array.begin(); it != array.end(); ++it) {
        if (!finite(*it)) {
            return false;
        }
    }
    return true;
}

bool allFinite(const QJsonObject& object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!finite(it.value())) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString isoDate(const QDateTime& moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

std::optional<QDateTime> parseIsoDate(QStringView text)
{
    if (std::optional<QDateTime> plain = parsePlainUtcDate(text)) {
        return plain;
    }
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    const QString string = text.toString();
    if (!pattern.match(string).hasMatch()) {
        return std::nullopt;
    }
    QDateTime moment = QDateTime::fromString(string, Qt::ISODate);
    if (!moment.isValid()) {
        return std::nullopt;
    }
    return moment.toUTC();
}

double secondsSince2001(const QDateTime& moment)
{
    return static_cast<double>(moment.toMSecsSinceEpoch() - kReferenceEpoch * 1000) / 1000.0;
}

QDateTime fromSecondsSince2001(double seconds)
{
    // Beyond a few million years the millisecond count no longer fits 64 bits; such a date cannot be real.
    constexpr double kLimit = 1e14;
    if (!std::isfinite(seconds) || std::fabs(seconds) > kLimit) {
        return {};
    }
    const double msecs = std::round((seconds + static_cast<double>(kReferenceEpoch)) * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs), QTimeZone::utc());
}

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(QStringView text)
{
    if (text.size() != 36) {
        return std::nullopt;
    }
    const QUuid id = QUuid::fromString(text);
    // fromString answers the null UUID for anything it cannot read; only the all-zero text may mean it.
    if (id.isNull() && text != u"00000000-0000-0000-0000-000000000000") {
        return std::nullopt;
    }
    return id;
}

std::optional<bool> Codec<bool>::decode(const QJsonValue& value, DateForm)
{
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

std::optional<int> Codec<int>::decode(const QJsonValue& value, DateForm)
{
    return integer<int>(value);
}

std::optional<qint64> Codec<qint64>::decode(const QJsonValue& value, DateForm)
{
    return integer<qint64>(value);
}

std::optional<quint64> Codec<quint64>::decode(const QJsonValue& value, DateForm)
{
    return integer<quint64>(value);
}

QJsonValue Codec<quint64>::encode(quint64 value, DateForm)
{
    // JSON numbers here are doubles or 64-bit signed integers; larger counters lose only their low bits.
    if (value <= static_cast<quint64>(std::numeric_limits<qint64>::max())) {
        return static_cast<qint64>(value);
    }
    return static_cast<double>(value);
}

std::optional<double> Codec<double>::decode(const QJsonValue& value, DateForm)
{
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

std::optional<QString> Codec<QString>::decode(const QJsonValue& value, DateForm)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QDateTime> Codec<QDateTime>::decode(const QJsonValue& value, DateForm form)
{
    if (form == DateForm::secondsSince2001) {
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            return std::nullopt;
        }
        QDateTime moment = fromSecondsSince2001(value.toDouble());
        return moment.isValid() ? std::optional<QDateTime>(moment) : std::nullopt;
    }
    return value.isString() ? parseIsoDate(value.toString()) : std::nullopt;
}

QJsonValue Codec<QDateTime>::encode(const QDateTime& value, DateForm form)
{
    if (form == DateForm::secondsSince2001) {
        return secondsSince2001(value);
    }
    return isoDate(value);
}

std::optional<QUuid> Codec<QUuid>::decode(const QJsonValue& value, DateForm)
{
    return value.isString() ? parseUuid(value.toString()) : std::nullopt;
}

std::optional<QStringList> Codec<QStringList>::decode(const QJsonValue& value, DateForm)
{
    if (!value.isArray()) {
        return std::nullopt;
    }
    QStringList list;
    const QJsonArray array = value.toArray();
    list.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isString()) {
            return std::nullopt;
        }
        list.append(element.toString());
    }
    return list;
}

Reader::Reader(const QJsonValue& value, DateForm form)
    : m_object(value.toObject())
    , m_form(form)
    , m_ok(value.isObject())
{}

bool Reader::has(const char* key) const
{
    const QJsonValue found = m_object.value(QLatin1String(key));
    return !found.isUndefined() && !found.isNull();
}

QJsonValue Reader::value(const char* key) const
{
    return m_object.value(QLatin1String(key));
}

bool allFinite(const QJsonValue& value)
{
    return finite(value);
}

}  // namespace Json
