#include "core/journal/JournalSource.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace JournalSource {

Reading read(const QString& path)
{
    const QFileInfo info(path);
    // A dangling link is a missing file too: the plain read would find nothing behind it.
    if (!info.exists()) {
        return {Reading::Outcome::missing, {}};
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        return {Reading::Outcome::unreadable, {}};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {Reading::Outcome::unreadable, {}};
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return {Reading::Outcome::unreadable, {}};
    }
    return {Reading::Outcome::text, std::move(text)};
}

}  // namespace JournalSource
