#include "core/journal/JournalSource.h"

#include <cerrno>

#include <QFile>
#include <QStringDecoder>

#include <sys/stat.h>

namespace JournalSource {

Reading read(const QString& path)
{
    // Only "no such file" is a journal not written yet (a dangling link too: the read finds nothing behind
    // it). A folder without permission, a loop of links or any other failure to look is unreadable.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return {errno == ENOENT ? Reading::Outcome::missing : Reading::Outcome::unreadable, {}};
    }
    QFile file(path);
    if (S_ISDIR(status.st_mode) || !file.open(QIODevice::ReadOnly)) {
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
