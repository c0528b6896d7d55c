#include "app/shell/ShellExit.h"

#include <cerrno>
#include <csignal>

#include <QProcess>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "app/shell/ShellLog.h"
#include "app/viewmodels/lock/LockControl.h"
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

constexpr int caught[] = {SIGTERM, SIGINT, SIGHUP};

// The two ends of the pipe the handler writes to. A signal handler can reach nothing else, which is why these
// are the process's own, set once by `install()`.
int pipeEnds[2] = {-1, -1};

extern "C" void onTerminationSignal(int number)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    // A full pipe already holds a signal that will end the process: this one may be dropped.
    static_cast<void>(::write(pipeEnds[1], &byte, 1));
    errno = saved;
}

}  // namespace

bool TerminationSignals::install()
{
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on as if nothing happened: the signal is handled from the event loop.
    action.sa_flags = SA_RESTART;
    bool installed = true;
    for (const int number : caught) {
        installed = ::sigaction(number, &action, nullptr) == 0 && installed;
    }
    return installed;
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (!install()) {
        return;
    }
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
}

TerminationSignals::~TerminationSignals()
{
    if (m_notifier == nullptr) {
        return;
    }
    for (const int number : caught) {
        ::signal(number, SIG_DFL);
    }
    delete m_notifier;
}

void TerminationSignals::drain()
{
    unsigned char number = 0;
    while (::read(pipeEnds[0], &number, 1) == 1) {
        emit received(static_cast<int>(number));
    }
}

RelaunchAtExit::RelaunchAtExit(QString program, Start start)
    : m_program(std::move(program))
    , m_start(std::move(start))
{
    if (!m_start) {
        m_start = [](const QString& path, const QStringList& arguments) {
            return QProcess::startDetached(path, arguments);
        };
    }
}

RelaunchAtExit::~RelaunchAtExit()
{
    if (m_asked && !m_start(m_program, {})) {
        qCWarning(shellLog) << "The restart could not start" << m_program;
    }
}

void RelaunchAtExit::ask(const std::function<void()>& finish)
{
    m_asked = true;
    if (finish) {
        finish();
    }
}
