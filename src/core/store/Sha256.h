#pragma once

#include <QByteArray>

/// SHA-256 through OpenSSL, which uses the processor's hashing instructions: several times faster than
/// QCryptographicHash on the store's larger files (the progress file, the journal).
namespace Sha256 {

/// The digest of `bytes` as 64 lower-case hexadecimal characters.
QByteArray hex(const QByteArray& bytes);

}  // namespace Sha256
