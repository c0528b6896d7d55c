#include "core/store/Seal.h"

#include <array>
#include <mutex>
#include <optional>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include "core/store/LocalSecret.h"

namespace {

/// HMAC-SHA-256 keyed once per key. OpenSSL's one-shot call looks the algorithms up by name and sets the key
/// up again on every call, which costs as much as sealing the whole settings file; here each seal starts
/// from a copy of the state keyed last. One for the program, never destroyed: at the program's end its
/// OpenSSL objects could otherwise be freed after OpenSSL's own clean-up.
class KeyedHmac
{
public:
    KeyedHmac(const KeyedHmac&) = delete;
    KeyedHmac& operator=(const KeyedHmac&) = delete;

    static KeyedHmac& instance()
    {
        static auto* const keyed = new KeyedHmac;
        return *keyed;
    }

    /// The raw HMAC of `data` under `secret`, or nothing when OpenSSL fails (an allocation failure).
    std::optional<QByteArray> sign(const QByteArray& data, const QByteArray& secret)
    {
        EVP_MAC_CTX* context = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            if ((m_keyed == nullptr || secret != m_secret) && !setKey(secret)) {
                return std::nullopt;
            }
            context = EVP_MAC_CTX_dup(m_keyed);
        }
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest = {};
        size_t length = 0;
        const bool made = context != nullptr
                          && EVP_MAC_update(context,
                                            reinterpret_cast<const unsigned char*>(data.constData()),
                                            static_cast<size_t>(data.size()))
                                 == 1
                          && EVP_MAC_final(context, digest.data(), &length, digest.size()) == 1;
        EVP_MAC_CTX_free(context);
        if (!made) {
            return std::nullopt;
        }
        return QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(length));
    }

private:
    KeyedHmac() = default;

    bool setKey(const QByteArray& secret)
    {
        EVP_MAC_CTX_free(m_keyed);
        m_keyed = nullptr;
        m_secret.clear();
        if (m_mac == nullptr) {
            m_mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        }
        EVP_MAC_CTX* context = m_mac == nullptr ? nullptr : EVP_MAC_CTX_new(m_mac);
        char digestName[] = "SHA256";
        const OSSL_PARAM parameters[] = {
            OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
            OSSL_PARAM_construct_end(),
        };
        if (context == nullptr
            || EVP_MAC_init(context,
                            reinterpret_cast<const unsigned char*>(secret.constData()),
                            static_cast<size_t>(secret.size()),
                            parameters)
                   != 1) {
            EVP_MAC_CTX_free(context);
            return false;
        }
        m_keyed = context;
        m_secret = secret;
        return true;
    }

    std::mutex m_mutex;
    EVP_MAC* m_mac = nullptr;
    EVP_MAC_CTX* m_keyed = nullptr;
    QByteArray m_secret;
};

}  // namespace

namespace Seal {

QString signature(const QByteArray& data, const SealKey& key)
{
    // OpenSSL's SHA-256 uses the processor's hashing instructions: sealing and checking the progress file,
    // which grows with years of history, stays a small part of every opening and save.
    const std::optional<QByteArray> digest = KeyedHmac::instance().sign(data, key.bytes());
    if (!digest) {
        // Only an allocation failure gets here; the Qt implementation gives the same seal.
        return QString::fromLatin1(
            QMessageAuthenticationCode::hash(data, key.bytes(), QCryptographicHash::Sha256).toHex());
    }
    return QString::fromLatin1(digest->toHex());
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
