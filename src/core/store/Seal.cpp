#include "core/store/Seal.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include "core/store/LocalSecret.h"

namespace Seal {

QString signature(const QByteArray& data, const SealKey& key)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(data, key.bytes(), QCryptographicHash::Sha256).toHex());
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
