#include "core/store/Seal.h"

#include <array>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "core/store/LocalSecret.h"

namespace Seal {

QString signature(const QByteArray& data, const SealKey& key)
{
    // OpenSSL's SHA-256 uses the processor's hashing instructions: sealing and checking the progress file,
    // which grows with years of history, stays a small part of every opening and save.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest = {};
    unsigned int length = 0;
    const QByteArray& secret = key.bytes();
    const unsigned char* written = HMAC(EVP_sha256(),
                                        secret.constData(),
                                        static_cast<int>(secret.size()),
                                        reinterpret_cast<const unsigned char*>(data.constData()),
                                        static_cast<size_t>(data.size()),
                                        digest.data(),
                                        &length);
    if (written == nullptr) {
        // Only an allocation failure gets here; the Qt implementation gives the same seal.
        return QString::fromLatin1(
            QMessageAuthenticationCode::hash(data, secret, QCryptographicHash::Sha256).toHex());
    }
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(length)).toHex());
}

bool matches(QStringView first, QStringView second)
{
    const QByteArray left = first.toUtf8();
    const QByteArray right = second.toUtf8();
    if (left.size() != right.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype index = 0; index < left.size(); ++index) {
        difference |= static_cast<unsigned char>(left[index] ^ right[index]);
    }
    return difference == 0;
}

QString account(const QString& directory)
{
    const QByteArray digest = QCryptographicHash::hash(LocalSecret::standardizedPath(directory).toUtf8(),
                                                       QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.left(12).toHex());
}

}  // namespace Seal
