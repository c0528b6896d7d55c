#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "core/store/SealKey.h"

/// The seals of the store's files and the one constant-time text comparison of the program.
namespace Seal {

/// HMAC-SHA256 of `data` under `key`, as 64 lower-case hexadecimal characters.
QString signature(const QByteArray& data, const SealKey& key);

/// Whether the two texts are equal, compared over their UTF-8 bytes in a time that depends only on their
/// length: texts of different byte lengths never match; two empty texts do.
bool matches(QStringView first, QStringView second);

/// The secrets-folder account of a store directory: the first 12 bytes of the SHA-256 of its standardized
/// path, in lower-case hexadecimal (24 characters).
QString account(const QString& directory);

}  // namespace Seal
