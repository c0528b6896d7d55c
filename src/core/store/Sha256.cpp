/*
 * Hashes a whole buffer in one call, keeping no state between calls; a failure in OpenSSL falls
 * through to Qt, so callers get no error to handle.
 */
#include "core/store/Sha256.h"

#include <array>

#include <QCryptographicHash>

#include <openssl/evp.h>

namespace Sha256 {

QByteArray hex(const QByteArray& bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest = {};
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(),
                   static_cast<size_t>(bytes.size()),
                   digest.data(),
                   &length,
                   EVP_sha256(),
                   nullptr)
        != 1) {
        // Only an allocation failure gets here; Qt's implementation gives the same digest.
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    }
    // The buffer has room for OpenSSL's largest digest; only the 32 bytes SHA-256 wrote are
    // encoded, giving 64 characters.
    return QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(length)).toHex();
}

}  // namespace Sha256
