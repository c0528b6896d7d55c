#include "core/store/PrivateFolder.h"

#include <cerrno>

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t folderMode = 0700;

// Checks the opened folder and narrows it to 0700; closes the descriptor and gives -1 when it is not usable.
int ensurePrivate(int descriptor)
{
    if (descriptor < 0) {
        return -1;
    }
    struct stat status = {};
    const bool usable = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)
                        && status.st_uid == ::geteuid()
                        && ((status.st_mode & 07777) == folderMode || ::fchmod(descriptor, folderMode) == 0);
    if (!usable) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// O_NOFOLLOW refuses a symbolic link as the last component; O_DIRECTORY refuses anything but a folder.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

QByteArray temporaryName(const QByteArray& target)
{
    return '.' + target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + ".tmp";
}

}  // namespace

PrivateFolder::PrivateFolder(int descriptor)
    : m_descriptor(descriptor)
{}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : m_descriptor(other.m_descriptor)
{
    other.m_descriptor = -1;
}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        m_descriptor = other.m_descriptor;
        other.m_descriptor = -1;
    }
    return *this;
}

PrivateFolder::~PrivateFolder()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

std::optional<PrivateFolder> PrivateFolder::open(const QString& path, bool create)
{
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray encoded = QFile::encodeName(path);
    if (create) {
        // Every missing folder on the way is made 0700; existing ones are left as they are, except the last,
        // which is checked below.
        QByteArray partial;
        const QList<QByteArray> parts = encoded.split('/');
        for (qsizetype index = 0; index < parts.size(); ++index) {
            partial += parts[index];
            if (!parts[index].isEmpty() && ::mkdir(partial.constData(), folderMode) != 0 && errno != EEXIST) {
                return std::nullopt;
            }
            if (index + 1 < parts.size()) {
                partial += '/';
            }
        }
    }
    const int descriptor = ensurePrivate(::open(encoded.constData(), folderFlags));
    if (descriptor < 0) {
        return std::nullopt;
    }
    return PrivateFolder(descriptor);
}

std::optional<PrivateFolder> PrivateFolder::subfolder(const QString& name, bool create) const
{
    if (!isPlainName(name)) {
        return std::nullopt;
    }
    const QByteArray encoded = QFile::encodeName(name);
    if (create && ::mkdirat(m_descriptor, encoded.constData(), folderMode) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    const int descriptor = ensurePrivate(::openat(m_descriptor, encoded.constData(), folderFlags));
    if (descriptor < 0) {
        return std::nullopt;
    }
    return PrivateFolder(descriptor);
}

bool PrivateFolder::write(const QString& name,
                          const QByteArray& bytes,
                          Durability durability,
                          const std::function<bool()>& stop) const
{
    const auto stopped = [&stop] {
        return stop && stop();
    };
    if (!isPlainName(name)) {
        return false;
    }
    const QByteArray target = QFile::encodeName(name);
    QByteArray temporary;
    int file = -1;
    for (int attempt = 0; attempt < 8 && file < 0; ++attempt) {
        temporary = temporaryName(target);
        // Created 0600 and only then filled: the bytes are never readable by anyone else, not even briefly.
        file = ::openat(m_descriptor,
                        temporary.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        fileMode);
        if (file < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (file < 0) {
        return false;
    }
    // The umask may have taken the owner's bits away; the mode is set before the first byte.
    bool written = ::fchmod(file, fileMode) == 0 && !stopped() && writeAll(file, bytes) && !stopped()
                   && ::fsync(file) == 0;
    written = ::close(file) == 0 && written;
    written = written && !stopped()
              && ::renameat(m_descriptor, temporary.constData(), m_descriptor, target.constData()) == 0;
    if (!written) {
        ::unlinkat(m_descriptor, temporary.constData(), 0);
        return false;
    }
    if (durability == Durability::now) {
        // Makes the new name durable; the data itself is already on disk, so a failure here changes nothing.
        ::fsync(m_descriptor);
    }
    return true;
}

bool PrivateFolder::append(const QString& name, const QByteArray& bytes) const
{
    if (!isPlainName(name)) {
        return false;
    }
    const QByteArray target = QFile::encodeName(name);
    // Not following a link and not blocking on a pipe without a reader.
    const int file = ::openat(m_descriptor,
                              target.constData(),
                              O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        // Only a missing file is made anew; any other refusal must leave what is there alone.
        return errno == ENOENT && write(name, bytes);
    }
    struct stat status = {};
    bool added = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
    if (!added) {
        ::close(file);
        return false;
    }
    if (!writeAll(file, bytes)) {
        // A half-written entry would run into whatever is appended next: the file goes back to its bytes.
        static_cast<void>(::ftruncate(file, status.st_size));
        added = false;
    }
    static_cast<void>(::fchmod(file, fileMode));
    added = ::close(file) == 0 && added;
    return added;
}

Result<QByteArray, RegularFile::ReadError> PrivateFolder::read(const QString& name, qint64 limit) const
{
    if (!isPlainName(name)) {
        return make_unexpected(RegularFile::ReadError::unreadable);
    }
    return RegularFile::readOwnedAt(m_descriptor, QFile::encodeName(name), limit);
}

bool PrivateFolder::sync() const
{
    return ::fsync(m_descriptor) == 0;
}

void PrivateFolder::restrictFiles() const
{
    // The listing gets its own descriptor: closedir closes it.
    const int listing = ::openat(m_descriptor, ".", folderFlags);
    if (listing < 0) {
        return;
    }
    DIR* directory = ::fdopendir(listing);
    if (directory == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(directory)) {
        struct stat status = {};
        if (::fstatat(m_descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(status.st_mode)) {
            continue;
        }
        if ((status.st_mode & 07777) != fileMode) {
            ::fchmodat(m_descriptor, entry->d_name, fileMode, 0);
        }
    }
    ::closedir(directory);
}

bool PrivateFolder::isMissing(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) != 0
           && (errno == ENOENT || errno == ENOTDIR);
}

bool PrivateFolder::isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool PrivateFolder::writeAll(int descriptor, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}
