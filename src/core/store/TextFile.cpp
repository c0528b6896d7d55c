#include "core/store/TextFile.h"

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/PrivateFolder.h"
#include "core/store/StoreFiles.h"

namespace TextFile {
namespace {}  // namespace

Result<QString, ReadError> read(const QString& path)
{
    // Only a regular file is read: opening a pipe or a device could block the caller for good.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return make_unexpected(errno == ENOENT ? ReadError::missing : ReadError::unreadable);
    }
    if (!S_ISREG(status.st_mode)) {
        return make_unexpected(ReadError::unreadable);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return make_unexpected(file.exists() ? ReadError::unreadable : ReadError::missing);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return make_unexpected(ReadError::unreadable);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return make_unexpected(ReadError::notText);
    }
    return text;
}

bool replace(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    const std::optional<PrivateFolder> folder = PrivateFolder::open(target.path(), false);
    return folder && folder->write(target.fileName(), bytes);
}

bool append(const QString& path, const QByteArray& bytes)
{
    const QByteArray encoded = QFile::encodeName(path);
    // Not blocking: a pipe without a reader is refused at once instead of holding the caller.
    const int file = ::open(encoded.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        // Only a missing file is made anew; any other refusal must leave the existing file alone.
        return errno == ENOENT && replace(path, bytes);
    }
    struct stat status = {};
    bool added = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (added && !PrivateFolder::writeAll(file, bytes)) {
        // A half-written entry would run into whatever is appended next: the file goes back to its bytes.
        static_cast<void>(::ftruncate(file, status.st_size));
        added = false;
    }
    static_cast<void>(::fchmod(file, PrivateFolder::fileMode));
    added = ::close(file) == 0 && added;
    return added;
}

}  // namespace TextFile
