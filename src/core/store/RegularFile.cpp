#include "core/store/RegularFile.h"

#include <cerrno>

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {
namespace {

// Not blocking: a pipe that slipped in after the first look is opened at once, then refused by fstat.
constexpr int readFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Reads everything from an open descriptor once it proved to be a regular file (and the user's, if asked);
// closes the descriptor.
Result<QByteArray, ReadError> readOpened(int file, bool ownedOnly)
{
    struct stat status = {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)
        || (ownedOnly && status.st_uid != ::geteuid())) {
        ::close(file);
        return make_unexpected(ReadError::unreadable);
    }
    QByteArray data;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(file);
            return make_unexpected(ReadError::unreadable);
        }
        data.append(buffer, count);
    }
    ::close(file);
    return data;
}

ReadError openFailure()
{
    return errno == ENOENT ? ReadError::missing : ReadError::unreadable;
}

}  // namespace

Result<QByteArray, ReadError> read(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // A first look keeps pipes and devices from being opened at all.
    struct stat status = {};
    if (::stat(encoded.constData(), &status) != 0) {
        return make_unexpected(openFailure());
    }
    if (!S_ISREG(status.st_mode)) {
        return make_unexpected(ReadError::unreadable);
    }
    const int file = ::open(encoded.constData(), readFlags);
    if (file < 0) {
        return make_unexpected(openFailure());
    }
    return readOpened(file, false);
}

Result<QByteArray, ReadError> readOwnedAt(int folder, const QByteArray& name)
{
    struct stat status = {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return make_unexpected(openFailure());
    }
    if (!S_ISREG(status.st_mode)) {
        return make_unexpected(ReadError::unreadable);
    }
    const int file = ::openat(folder, name.constData(), readFlags | O_NOFOLLOW);
    if (file < 0) {
        return make_unexpected(openFailure());
    }
    return readOpened(file, true);
}

}  // namespace RegularFile
