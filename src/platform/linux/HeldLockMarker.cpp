#include "platform/linux/HeldLockMarker.h"

#include <cerrno>

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void removeForeign(const QByteArray& path)
{
    if (::unlink(path.constData()) != 0 && errno == EISDIR) {
        ::rmdir(path.constData());
    }
    qWarning("zelmar: something else than the lock marker stood at %s; it was removed", path.constData());
}

}  // namespace

namespace HeldLockMarker {

bool present(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // Looked at, never opened: a pipe cannot make the start wait, and a link is not followed.
    struct stat entry = {};
    if (::lstat(encoded.constData(), &entry) != 0) {
        return false;
    }
    if (!S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid()) {
        removeForeign(encoded);
        return false;
    }
    return true;
}

bool write(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    const QByteArray temporary =
        encoded + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + ".tmp";
    const int file = ::open(
        temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) {
        return false;
    }
    ::close(file);
    // The rename would replace a link or a pipe all the same, but not a folder; and what stood there is said.
    struct stat entry = {};
    if (::lstat(encoded.constData(), &entry) == 0
        && (!S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid())) {
        removeForeign(encoded);
    }
    if (::rename(temporary.constData(), encoded.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

void forget(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (::unlink(encoded.constData()) != 0 && errno == EISDIR) {
        ::rmdir(encoded.constData());
    }
}

}  // namespace HeldLockMarker
