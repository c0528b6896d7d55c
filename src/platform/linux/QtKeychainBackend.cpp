/*
 * Stores, reads and deletes secrets by turning qtkeychain's asynchronous jobs into blocking calls.
 * Each operation first asks the session bus whether a keychain service is running or can be
 * started, then builds a job, sets its key and hands it to finish(), which spins a local event
 * loop until the job ends or time runs out. Only after finish() returns true may the job's error
 * and data be read, since on a timeout the job pointer has been emptied. Errors from qtkeychain
 * are reduced to the three failures of the Keychain interface by failureOf().
 */
#include "platform/linux/QtKeychainBackend.h"

#include <memory>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

// The bus names under which qtkeychain finds a keychain service on Linux.
const QStringList& serviceNames()
{
    static const QStringList names = {
        QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("org.kde.kwalletd6"),
        QStringLiteral("org.kde.kwalletd5"),
    };
    return names;
}

// A bus that answers nothing within this time has no usable keychain either.
constexpr int busQueryMilliseconds = 1500;

// Sends one blocking query to the bus daemon itself, not to a keychain service, so asking does not
// start or unlock anything. A timeout or a refusal comes back as a message of another type than
// ReplyMessage, which callers must check before using the arguments.
QDBusMessage askBus(const QDBusConnection& bus, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"),
                                                          method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, busQueryMilliseconds);
}

// A missing entry is no failure for read() and remove(), which test for EntryNotFound before they
// call this; here it would fall into the default and become a plain failure.
Keychain::Failure failureOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Keychain::Failure::unavailable;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return Keychain::Failure::denied;
    default:
        return Keychain::Failure::failed;
    }
}

// Hands the job back to the event loop for deletion, so it is not destroyed while the calling
// method or one of the job's own signals is still on the stack.
struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

template <typename Job>
using JobPointer = std::unique_ptr<Job, DeleteLater>;

// Runs the job to its end in a local event loop. False when it did not finish in time: the job is then let
// go, to delete itself whenever the service does answer.
template <typename Job>
bool finish(JobPointer<Job>& job, std::chrono::milliseconds timeout)
{
    // Left to itself a job is deleted after it finishes, but the caller still reads its error and
    // data and owns it through the pointer.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    bool finished = false;
    QEventLoop loop;
    // The loop is the connection's context, so the connection ends with it. A job that finishes
    // after the timeout therefore cannot reach `finished` and `loop`, which are gone by then.
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    job->start();
    // The job may finish inside start(). Quitting a loop that is not running yet has no effect, so
    // entering it then would wait out the whole timeout for nothing.
    if (!finished) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!finished) {
        // Ownership passes to the job itself. The caller's pointer is null from here on, which is
        // why every caller returns as soon as this function gives false.
        job->setAutoDelete(true);
        static_cast<void>(job.release());
    }
    return finished;
}

}  // namespace

QtKeychainBackend::QtKeychainBackend(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{}

bool QtKeychainBackend::isAvailable()
{
    // The jobs need an event loop to run in.
    if (QCoreApplication::instance() == nullptr) {
        return false;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    // With three names and the list below, a bus that never answers costs at most 4 × 1500 ms = 6
    // s before the result is false.
    for (const QString& name : serviceNames()) {
        const QDBusMessage reply = askBus(bus, QStringLiteral("NameHasOwner"), {name});
        // A reply without arguments yields an invalid variant, which reads as false, so no
        // separate check for an empty list is needed.
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool()) {
            return true;
        }
    }
    // A service that the bus starts on demand counts too.
    const QDBusMessage reply = askBus(bus, QStringLiteral("ListActivatableNames"), {});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return false;
    }
    const QStringList activatable = reply.arguments().value(0).toStringList();
    for (const QString& name : serviceNames()) {
        if (activatable.contains(name)) {
            return true;
        }
    }
    return false;
}

Result<std::optional<QByteArray>, Keychain::Failure> QtKeychainBackend::read(const QString& service,
                                                                             const QString& account)
{
    if (!isAvailable()) {
        return make_unexpected(Failure::unavailable);
    }
    JobPointer<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(service));
    job->setKey(account);
    if (!finish(job, m_timeout)) {
        return make_unexpected(Failure::failed);
    }
    // No entry is a successful answer holding an empty optional; an entry with empty data gives an
    // optional that holds an empty array instead.
    if (job->error() == QKeychain::EntryNotFound) {
        return std::optional<QByteArray>();
    }
    if (job->error() != QKeychain::NoError) {
        return make_unexpected(failureOf(job->error()));
    }
    return std::optional<QByteArray>(job->binaryData());
}

Result<void, Keychain::Failure> QtKeychainBackend::write(const QString& service,
                                                         const QString& account,
                                                         const QByteArray& data,
                                                         const QString& /*label*/)
{
    // qtkeychain gives its items labels of its own.
    if (!isAvailable()) {
        return make_unexpected(Failure::unavailable);
    }
    JobPointer<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(service));
    job->setKey(account);
    job->setBinaryData(data);
    if (!finish(job, m_timeout)) {
        return make_unexpected(Failure::failed);
    }
    if (job->error() != QKeychain::NoError) {
        return make_unexpected(failureOf(job->error()));
    }
    return {};
}

Result<void, Keychain::Failure> QtKeychainBackend::remove(const QString& service, const QString& account)
{
    if (!isAvailable()) {
        return make_unexpected(Failure::unavailable);
    }
    JobPointer<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(service));
    job->setKey(account);
    if (!finish(job, m_timeout)) {
        return make_unexpected(Failure::failed);
    }
    // Deleting what is not there counts as done, so removing the same entry twice succeeds both
    // times.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        return make_unexpected(failureOf(job->error()));
    }
    return {};
}
