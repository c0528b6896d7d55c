#pragma once

#include <QByteArray>
#include <QJsonValue>

/// The exact byte form that digests, request bodies and markers rely on: compact, object keys sorted, "/"
/// written as "\/", control characters escaped (lower-case hexadecimal), every other character as raw UTF-8.
namespace JsonBytes {

QByteArray compact(const QJsonValue& value);

/// One JSON string in that form, quotes included.
QByteArray string(QStringView text);

}  // namespace JsonBytes
