// Preloaded into the typing benchmark: fsync and fdatasync wait a while before doing their work, as on a
// slow disk. The benchmark sets the wait through `zelmar_set_fsync_delay`; it is none until then.

#include <atomic>
#include <cerrno>
#include <ctime>

#include <dlfcn.h>

namespace {

std::atomic<long> delayNanoseconds{0};

void wait()
{
    const long delay = delayNanoseconds.load();
    if (delay <= 0) {
        return;
    }
    timespec left{delay / 1000000000L, delay % 1000000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

using SyncCall = int (*)(int);

SyncCall next(const char* name)
{
    return reinterpret_cast<SyncCall>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void zelmar_set_fsync_delay(int milliseconds)
{
    delayNanoseconds.store(static_cast<long>(milliseconds) * 1000000L);
}

__attribute__((visibility("default"))) int fsync(int descriptor)
{
    static const SyncCall real = next("fsync");
    wait();
    return real(descriptor);
}

__attribute__((visibility("default"))) int fdatasync(int descriptor)
{
    static const SyncCall real = next("fdatasync");
    wait();
    return real(descriptor);
}
}
