#pragma once

#include <functional>

#include <QFile>
#include <QtGlobal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

/// Runs code in a child process whose memory is bounded, for the tests of files that must never be pulled
/// into memory whole: on a large machine a 6 GiB read merely takes a while, under the bound it ends the
/// child.
namespace BoundedChild {

/// Runs `work` in a forked child whose address space may grow by at most `headroom` bytes beyond what this
/// process maps now. True when the child ended normally and `work` returned true; an allocation failure, a
/// crash or a child still running after `work` returned false count as false.
inline bool runs(const std::function<bool()>& work, qint64 headroom = qint64{512} * 1024 * 1024)
{
    // The first field of statm is the size of the address space, in pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return false;
    }
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong();
    const qint64 mapped = pages * ::sysconf(_SC_PAGESIZE);
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        const rlimit bound{static_cast<rlim_t>(mapped + headroom), static_cast<rlim_t>(mapped + headroom)};
        if (::setrlimit(RLIMIT_AS, &bound) != 0) {
            ::_exit(2);
        }
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Makes a sparse file of `bytes` at `path`: it takes no room on disk.
inline bool sparseFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(bytes);
}

}  // namespace BoundedChild
