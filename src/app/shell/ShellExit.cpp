#include "app/shell/ShellExit.h"

#include <csignal>

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "app/shell/LockControl.h"
#include "core/store/Store.h"

namespace ShellExit {

bool mayQuit(bool locked, const std::optional<Engagement>& commitment, const QDateTime& now)
{
    if (locked) {
        return false;
    }
    return !(commitment && commitment->isActive(now));
}

void lastWork(LockControl& lock, Store& store, const std::function<void()>& pauseFocus)
{
    if (pauseFocus) {
        pauseFocus();
    }
    lock.persistProgress();
    // A failed write is told by the store's own flag; nothing more can be done while ending.
    static_cast<void>(store.saveUsage());
}

}  // namespace ShellExit

namespace {

sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

bool TerminationSignals::block()
{
    const sigset_t set = terminationSet();
    return pthread_sigmask(SIG_BLOCK, &set, nullptr) == 0;
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (!block()) {
        return;
    }
    const sigset_t set = terminationSet();
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0) {
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
}

TerminationSignals::~TerminationSignals()
{
    if (m_fd >= 0) {
        delete m_notifier;
        ::close(m_fd);
        const sigset_t set = terminationSet();
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
}

void TerminationSignals::drain()
{
    signalfd_siginfo info{};
    while (::read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        emit received(static_cast<int>(info.ssi_signo));
    }
}
