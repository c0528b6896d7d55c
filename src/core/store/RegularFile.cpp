#include "core/store/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {
namespace {

// Not blocking: a pipe that slipped in after the first look is opened at once, then refused by fstat.
constexpr int readFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Why an entry with this status is not read: anything but a regular file (of the user's, if asked), or a
// file over the bound. A sparse file costs nothing on disk and any amount of memory, so its size is judged
// before a byte is read.
std::optional<ReadError> refusal(const struct stat& status, bool ownedOnly, qint64 limit)
{
    if (!S_ISREG(status.st_mode) || (ownedOnly && status.st_uid != ::geteuid())) {
        return ReadError::unreadable;
    }
    if (status.st_size > limit) {
        return ReadError::tooLarge;
    }
    return std::nullopt;
}

// Reads everything from an open descriptor once it proved to be a regular file (and the user's, if asked)
// of at most `limit` bytes; closes the descriptor.
Result<QByteArray, ReadError> readOpened(int file, bool ownedOnly, qint64 limit)
{
    struct stat status = {};
    const std::optional<ReadError> refused =
        ::fstat(file, &status) != 0 ? ReadError::unreadable : refusal(status, ownedOnly, limit);
    if (refused) {
        ::close(file);
        return make_unexpected(*refused);
    }
    // Read straight into a buffer one byte larger than the size fstat gave, so that a file that did not
    // change is read in one call and its end seen in the next; the buffer grows for a file that grows (or
    // that tells no size, as the kernel's own files do).
    const qint64 initial = status.st_size > 0 ? std::min<qint64>(status.st_size, limit) + 1 : 4096;
    QByteArray data(static_cast<qsizetype>(initial), Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == data.size()) {
            data.resize(static_cast<qsizetype>(std::min<qint64>(data.size() * qint64{2}, limit + 1)));
        }
        const ssize_t count = ::read(file, data.data() + used, static_cast<size_t>(data.size() - used));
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
        used += count;
        // The file may grow while it is read.
        if (used > limit) {
            ::close(file);
            return make_unexpected(ReadError::tooLarge);
        }
    }
    ::close(file);
    data.truncate(used);
    return data;
}

ReadError openFailure()
{
    return errno == ENOENT ? ReadError::missing : ReadError::unreadable;
}

}  // namespace

Result<void, ReadError> inspect(const QString& path, qint64 limit)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return make_unexpected(openFailure());
    }
    if (const std::optional<ReadError> refused = refusal(status, false, limit)) {
        return make_unexpected(*refused);
    }
    return {};
}

Result<QByteArray, ReadError> read(const QString& path, qint64 limit)
{
    // A first look keeps pipes and devices from being opened at all.
    if (Result<void, ReadError> looked = inspect(path, limit); !looked) {
        return make_unexpected(looked.error());
    }
    const int file = ::open(QFile::encodeName(path).constData(), readFlags);
    if (file < 0) {
        return make_unexpected(openFailure());
    }
    return readOpened(file, false, limit);
}

Result<QByteArray, ReadError> readOwnedAt(int folder, const QByteArray& name, qint64 limit)
{
    struct stat status = {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return make_unexpected(openFailure());
    }
    if (const std::optional<ReadError> refused = refusal(status, true, limit)) {
        return make_unexpected(*refused);
    }
    const int file = ::openat(folder, name.constData(), readFlags | O_NOFOLLOW);
    if (file < 0) {
        return make_unexpected(openFailure());
    }
    return readOpened(file, true, limit);
}

}  // namespace RegularFile
