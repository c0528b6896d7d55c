/*
 * Serialises JSON values by a depth-first walk that appends everything to one output buffer. The
 * two public functions create that buffer and hand it down; `append` picks the form by value type,
 * calls itself for elements and members, and leaves text and numbers to the two helpers. Object
 * keys go through the same escaping as string values. No state outlives a call.
 */
#include "core/json/JsonBytes.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonObject>

namespace JsonBytes {
namespace {

// Works byte by byte on the UTF-8 form: every byte of a multi-byte character is 0x80 or above, so
// it never matches an escape.
void appendString(QByteArray& out, QStringView text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (const char byte : utf8) {
        // Unsigned, because a signed char holding 0xC3 would be negative and pass the `< 0x20`
        // test below.
        const auto unit = static_cast<unsigned char>(byte);
        switch (unit) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '/':
            out.append("\\/");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (unit < 0x20) {
                out.append("\\u00");
                out.append(hex[unit >> 4]);
                out.append(hex[unit & 0xF]);
            } else {
                out.append(byte);
            }
        }
    }
    out.append('"');
}

void appendNumber(QByteArray& out, const QJsonValue& value)
{
    const QVariant variant = value.toVariant();
    // Values held as 64-bit integers are printed directly: going through double would turn
    // 9007199254740993 into 9007199254740992.
    if (variant.typeId() == QMetaType::LongLong) {
        out.append(QByteArray::number(variant.toLongLong()));
        return;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number)) {
        out.append("null");
        return;
    }
    // Whole doubles within the exact range print without a fraction, as integers do.
    if (std::trunc(number) == number && std::fabs(number) < 9007199254740992.0) {
        // The bound above also keeps this cast within qint64; 3.0 prints as 3 and -0.0 as 0.
        out.append(QByteArray::number(static_cast<qint64>(number)));
        return;
    }
    // The fewest digits that read back as the same double, so 0.1 prints as 0.1.
    out.append(QByteArray::number(number, 'g', QLocale::FloatingPointShortest));
}

void append(QByteArray& out, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out.append("null");
        break;
    case QJsonValue::Bool:
        out.append(value.toBool() ? "true" : "false");
        break;
    case QJsonValue::Double:
        appendNumber(out, value);
        break;
    case QJsonValue::String:
        appendString(out, value.toString());
        break;
    case QJsonValue::Array: {
        out.append('[');
        bool first = true;
        for (const QJsonValue& element : value.toArray()) {
            if (!first) {
                out.append(',');
            }
            first = false;
            append(out, element);
        }
        out.append(']');
        break;
    }
    case QJsonValue::Object: {
        // QJsonObject keeps its keys sorted, so iteration order is the sorted order.
        const QJsonObject object = value.toObject();
        out.append('{');
        bool first = true;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!first) {
                out.append(',');
            }
            first = false;
            appendString(out, it.key());
            out.append(':');
            append(out, it.value());
        }
        out.append('}');
        break;
    }
    }
}

}  // namespace

QByteArray compact(const QJsonValue& value)
{
    QByteArray out;
    append(out, value);
    return out;
}

QByteArray string(QStringView text)
{
    QByteArray out;
    appendString(out, text);
    return out;
}

}  // namespace JsonBytes
