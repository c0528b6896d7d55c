/*
 * Checks a finger by talking to fprintd over D-Bus with blocking calls, each bounded by the shared
 * timeout. A check claims the default device, listens for `VerifyStatus` and starts the
 * verification; the signal then brings the result, and the device is released before the answer is
 * given. `m_device` names the reader in use, `m_done` holds the answer still owed, and `m_attempt`
 * makes queued answers of an ended check void.
 */
#include "platform/linux/FprintdBiometric.h"

#include <QDBusMessage>
#include <QDBusObjectPath>

#include "platform/linux/DBusCalls.h"
#include "platform/linux/PamPasswordVerifier.h"

namespace {

const QString fprintService = QStringLiteral("net.reactivated.Fprint");
const QString managerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString managerInterface = QStringLiteral("net.reactivated.Fprint.Manager");
const QString deviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
const QString errorPrefix = QStringLiteral("net.reactivated.Fprint.Error.");

int timeoutMs()
{
    return static_cast<int>(DBusCalls::timeout.count());
}

bool isError(const QDBusMessage& reply)
{
    return reply.type() != QDBusMessage::ReplyMessage;
}

/// The code of an fprintd error reply.
int codeOf(const QDBusMessage& reply)
{
    const QString name = reply.errorName();
    if (name == errorPrefix + QLatin1String("NoEnrolledPrints")) {
        return Biometric::notEnrolled;
    }
    if (name == errorPrefix + QLatin1String("AlreadyInUse")) {
        return Biometric::systemCancel;
    }
    // An error name without fprintd's prefix comes from the bus itself, for example
    // `org.freedesktop.DBus.Error.ServiceUnknown`.
    if (name == errorPrefix + QLatin1String("NoSuchDevice") || !name.startsWith(errorPrefix)) {
        // No fprintService, no device or no answer: the reader is not there.
        return Biometric::notAvailable;
    }
    return Biometric::deviceError;
}

}  // namespace

// An empty user is resolved once, here, so that the enrolment query and the claim name the same
// account.
FprintdBiometric::FprintdBiometric(QDBusConnection systemBus, QString user, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(systemBus))
    , m_user(user.isEmpty() ? PamPasswordVerifier::currentUser() : std::move(user))
{}

// A reader still claimed is given back here; the pending answer is dropped without being called.
FprintdBiometric::~FprintdBiometric()
{
    cancel();
}

// `code` is `none` exactly when a path is returned, so callers test the path and pass the code on.
QString FprintdBiometric::defaultDevice(int& code) const
{
    if (!m_bus.isConnected()) {
        code = notAvailable;
        return {};
    }
    const QDBusMessage reply =
        m_bus.call(QDBusMessage::createMethodCall(
                       fprintService, managerPath, managerInterface, QStringLiteral("GetDefaultDevice")),
                   QDBus::Block,
                   timeoutMs());
    if (isError(reply) || reply.arguments().isEmpty()) {
        code = isError(reply) ? codeOf(reply) : notAvailable;
        return {};
    }
    const QString path = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (path.isEmpty() || path == QLatin1String("/")) {
        code = notAvailable;
        return {};
    }
    code = none;
    return path;
}

// Addresses `m_device`, which must therefore be set before the call and cleared only after the
// last one.
QDBusMessage FprintdBiometric::callDevice(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(fprintService, m_device, deviceInterface, method);
    call.setArguments(arguments);
    return m_bus.call(call, QDBus::Block, timeoutMs());
}

// Asks without claiming and keeps the device in a local variable, so a verification in progress
// keeps its `m_device`.
Biometric::Availability FprintdBiometric::availability()
{
    int code = none;
    const QString device = defaultDevice(code);
    if (device.isEmpty()) {
        return {false, code};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        fprintService, device, deviceInterface, QStringLiteral("ListEnrolledFingers"));
    call << m_user;
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, timeoutMs());
    if (isError(reply)) {
        return {false, codeOf(reply)};
    }
    if (reply.arguments().isEmpty() || reply.arguments().constFirst().toStringList().isEmpty()) {
        return {false, notEnrolled};
    }
    return {true, none};
}

// An earlier check ends first, and its callback is not called. Failures found here are queued, so
// `done` does not run before this method returns.
void FprintdBiometric::evaluate(std::function<void(bool, int)> done)
{
    cancel();
    m_done = std::move(done);
    int code = none;
    m_device = defaultDevice(code);
    if (m_device.isEmpty()) {
        answerLater(false, code);
        return;
    }
    QDBusMessage reply = callDevice(QStringLiteral("Claim"), {m_user});
    if (isError(reply)) {
        // The claim failed, so the path is forgotten; otherwise a later `release` would send
        // `Release` for a reader this object does not hold.
        m_device.clear();
        answerLater(false, codeOf(reply));
        return;
    }
    // Listening starts before `VerifyStart`, so that a status sent right after the start is not
    // missed.
    m_bus.connect(fprintService,
                  m_device,
                  deviceInterface,
                  QStringLiteral("VerifyStatus"),
                  this,
                  SLOT(onVerifyStatus(QString, bool)));
    reply = callDevice(QStringLiteral("VerifyStart"), {QStringLiteral("any")});
    if (isError(reply)) {
        const int startCode = codeOf(reply);
        // `release` clears `m_done` and raises `m_attempt`, so the callback is set aside and put
        // back. The answer must be queued afterwards: with `m_attempt` going from 4 to 5, one
        // queued before would carry 4 and be discarded.
        std::function<void(bool, int)> pending = std::move(m_done);
        release();
        m_done = std::move(pending);
        answerLater(false, startCode);
        return;
    }
    m_verifying = true;
}

void FprintdBiometric::onVerifyStatus(const QString& result, bool done)
{
    if (!m_verifying) {
        return;
    }
    bool matched = false;
    int code = none;
    if (result == QLatin1String("verify-match")) {
        matched = true;
    } else if (result == QLatin1String("verify-no-match")) {
        code = failed;
    } else if (result == QLatin1String("verify-disconnected")) {
        code = notAvailable;
    } else if (result == QLatin1String("verify-unknown-error") || done) {
        // `done` means that the verification is over, so a final status not named above counts as
        // a device error instead of waiting on.
        code = deviceError;
    } else {
        // A retry (finger too quick, off centre…): the reader keeps waiting for a finger.
        return;
    }
    // Taken out before `release` empties it. The answer runs last, with the reader already free,
    // so it may start the next check.
    std::function<void(bool, int)> answer = std::move(m_done);
    release();
    if (answer) {
        answer(matched, code);
    }
}

void FprintdBiometric::release()
{
    // Raised even when no device is held, which voids an answer that is queued but not yet given.
    ++m_attempt;
    m_done = nullptr;
    if (m_device.isEmpty()) {
        return;
    }
    m_bus.disconnect(fprintService,
                     m_device,
                     deviceInterface,
                     QStringLiteral("VerifyStatus"),
                     this,
                     SLOT(onVerifyStatus(QString, bool)));
    // `VerifyStop` is sent only when the start succeeded, and before `Release`, while the device
    // is still claimed.
    if (m_verifying) {
        (void)callDevice(QStringLiteral("VerifyStop"), {});
    }
    m_verifying = false;
    (void)callDevice(QStringLiteral("Release"), {});
    m_device.clear();
}

void FprintdBiometric::cancel()
{
    if (m_device.isEmpty() && !m_done) {
        return;
    }
    release();
}

void FprintdBiometric::answerLater(bool matched, int code)
{
    const quint64 attempt = m_attempt;
    QMetaObject::invokeMethod(
        this,
        [this, attempt, matched, code] {
            // A changed number means that the check was ended after this answer was queued.
            if (attempt != m_attempt || !m_done) {
                return;
            }
            // Emptied before the call, so the callback can start a new check without its own
            // `m_done` being overwritten afterwards.
            std::function<void(bool, int)> answer = std::move(m_done);
            m_done = nullptr;
            answer(matched, code);
        },
        Qt::QueuedConnection);
}
