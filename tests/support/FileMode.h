#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/// Small file-system probes for the tests of private files.
namespace FileMode {

/// The permission bits of the entry itself (a symbolic link is not followed); -1 when there is none.
inline int of(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return -1;
    }
    return static_cast<int>(status.st_mode & 07777);
}

inline bool set(const QString& path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) == 0;
}

inline bool link(const QString& target, const QString& path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Sets the process umask for the life of the object.
class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_previous(::umask(mask))
    {}

    ~Umask() { ::umask(m_previous); }

    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_previous;
};

/// A named pipe put in place of a file, with a helper that lets go any reader that opened it: whenever
/// someone holds the pipe open for reading, the helper opens and closes its writing end, so the reader sees
/// an empty file instead of waiting for ever. `readers` tells whether anyone opened it to read.
class Fifo
{
public:
    explicit Fifo(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_made(::mkfifo(m_path.constData(), 0600) == 0)
        , m_helper([this] { letReadersGo(); })
    {}

    ~Fifo()
    {
        m_stop = true;
        m_helper.join();
    }

    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool made() const { return m_made; }

    int readers() const { return m_readers; }

private:
    void letReadersGo()
    {
        while (!m_stop) {
            // Opening the writing end without blocking succeeds only while a reader has the pipe open.
            // Once the program replaced the pipe by a file of its own, that file opens too: not a reader.
            const int end = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (end >= 0) {
                struct stat status = {};
                if (::fstat(end, &status) == 0 && S_ISFIFO(status.st_mode)) {
                    ++m_readers;
                }
                ::close(end);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    QByteArray m_path;
    bool m_made;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_readers = 0;
    std::thread m_helper;
};

}  // namespace FileMode
