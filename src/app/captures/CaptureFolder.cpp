#include "app/captures/CaptureFolder.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include "core/store/PrivateFolder.h"

std::optional<CaptureFolder> CaptureFolder::open(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    // The folder actually opened, whatever its path leads to a moment later.
    const QString real =
        QFileInfo(QStringLiteral("/proc/self/fd/") + QString::number(descriptor)).symLinkTarget();
    if (real.isEmpty()) {
        ::close(descriptor);
        return std::nullopt;
    }
    return CaptureFolder(descriptor, real);
}

CaptureFolder::CaptureFolder(int descriptor, QString path)
    : m_descriptor(descriptor)
    , m_path(std::move(path))
{}

CaptureFolder::CaptureFolder(CaptureFolder&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_path(std::move(other.m_path))
{}

CaptureFolder& CaptureFolder::operator=(CaptureFolder&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

CaptureFolder::~CaptureFolder()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

QString CaptureFolder::filePath(const QString& name) const
{
    return m_path + QLatin1Char('/') + name;
}

Result<void, QString> CaptureFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QByteArray target = QFile::encodeName(name);
    const QByteArray temporary =
        '.' + target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + ".tmp";
    const int file = ::openat(m_descriptor,
                              temporary.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    if (file < 0) {
        return make_unexpected(QString::fromLocal8Bit(std::strerror(errno)));
    }
    const bool written = PrivateFolder::writeAll(file, bytes);
    const int error = errno;
    ::close(file);
    // A rename replaces a link under the name instead of following it.
    if (!written || ::renameat(m_descriptor, temporary.constData(), m_descriptor, target.constData()) != 0) {
        const int failure = written ? errno : error;
        ::unlinkat(m_descriptor, temporary.constData(), 0);
        return make_unexpected(QString::fromLocal8Bit(std::strerror(failure)));
    }
    return {};
}
