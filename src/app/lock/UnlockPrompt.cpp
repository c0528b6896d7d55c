/*
 * Asks for the password or a fingerprint at the lock; both ways meet in passwordAccepted, which
 * closes the prompt and lets the controller go on with the session or end it. Answers come through
 * callbacks, so they are matched before use: a session counter identifies a password check, and a
 * QObject held by the model identifies the fingerprint check. A fingerprint check starts only
 * while the application is active, which is why the button, the poll and the activation watch all
 * lead to startBiometry.
 */
#include "app/lock/UnlockPrompt.h"

#include <chrono>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include "app/lock/LockController.h"
#include "platform/Biometric.h"
#include "platform/Clock.h"
#include "platform/DesktopActions.h"
#include "platform/PasswordVerifier.h"

using namespace std::chrono_literals;

namespace {

// The program's only log: how the fingerprint flow went, for a user who asks why it did not start. It
// carries codes and flags, never anything typed.
Q_LOGGING_CATEGORY(touchIDLog, "zelmar.touchid", QtInfoMsg)

constexpr auto wrongPasswordPause = 3s;
// The shortest time between two attempts made by retryBiometryIfRefused.
constexpr auto biometryRetry = 2s;
constexpr auto evaluationDelay = 200ms;
constexpr auto inactiveReportDelay = 1500ms;

const char* flag(bool value)
{
    return value ? "true" : "false";
}

bool applicationActive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// Activation is a request the desktop may refuse, so useTouchID asks again whether the application
// is active instead of relying on this call.
void activateFirstWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            window->raise();
            window->requestActivate();
            return;
        }
    }
}

}  // namespace

// Both waiting times start at the epoch, so neither the first password nor the first poll is held
// back.
UnlockPrompt::UnlockPrompt(LockController& controller,
                           Clock& clock,
                           PasswordVerifier& verifier,
                           Biometric& biometric,
                           DesktopActions& desktop,
                           QObject* parent)
    : QObject(parent)
    , m_controller(controller)
    , m_clock(clock)
    , m_verifier(verifier)
    , m_biometric(biometric)
    , m_desktop(desktop)
    , m_focus{applicationActive, activateFirstWindow}
    , m_passwordBlockedUntil(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()))
    , m_touchIDNextCheck(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()))
{
    // An answer that comes after its session ended must change nothing in the next one.
    connect(&m_controller, &LockController::isLockedChanged, this, [this] { ++m_session; });
}

UnlockPrompt::~UnlockPrompt()
{
    m_biometric.cancel();
}

// An empty function leaves the present one in place, so a caller can replace one half and the
// other stays callable.
void UnlockPrompt::setFocus(Focus focus)
{
    if (focus.isActive) {
        m_focus.isActive = std::move(focus.isActive);
    }
    if (focus.activate) {
        m_focus.activate = std::move(focus.activate);
    }
}

bool UnlockPrompt::isActive() const
{
    return m_focus.isActive();
}

// The text also serves for recognition: startBiometry compares the shown message with the text of
// the last code, so a code must give the same text each time.
QString UnlockPrompt::touchIDReason(int code)
{
    switch (code) {
    case Biometric::failed:
        return tr("Empreinte non reconnue : réessaie ou tape ton mot de passe.");
    case Biometric::userCancel:
    case Biometric::systemCancel:
    case Biometric::appCancel:
        return tr("Lecture de l'empreinte interrompue (code %1) : clique sur Utiliser l'empreinte ou tape ton "
                  "mot de passe.")
            .arg(code);
    case Biometric::notAvailable:
        return tr("Lecteur d'empreinte indisponible (écran fermé ?) : tape ton mot de passe.");
    case Biometric::notEnrolled:
        return tr("Aucune empreinte enregistrée sur cet ordinateur : tape ton mot de passe.");
    case Biometric::lockedOut:
        return tr("Trop d'essais d'empreinte : tape ton mot de passe ici.");
    default:
        return tr("La lecture de l'empreinte a échoué (code %1) : tape ton mot de passe.").arg(code);
    }
}

// The password.

void UnlockPrompt::submitPassword()
{
    LockModel& model = m_controller.model();
    // The number of the session whose password is being verified. A check left over from an ended
    // session carries an older number and does not block the new one.
    const bool checking = m_checking == m_session;
    // Refused before the text is taken, so what was typed stays in the model.
    if (!model.askPassword() || m_clock.now() < m_passwordBlockedUntil || checking) {
        model.setMessage(tr("Patiente quelques secondes avant de réessayer."));
        return;
    }
    // Taking the model's share first leaves this copy the only holder of the text, so it can be wiped.
    QString typed = model.password();
    model.setPassword(QString());

    const quint64 session = m_session;
    m_checking = session;
    m_verifier.verify(std::move(typed), this, [this, session](bool accepted) {
        // Released before the answer is judged, so even an answer that is then dropped lets the
        // next attempt through. A check begun by a later session is left alone.
        if (m_checking == session) {
            m_checking.reset();
        }
        LockModel& current = m_controller.model();
        // The session may have ended, or a fingerprint may have closed the prompt, while the
        // password was being verified. Such an answer must not unlock anything or count as a wrong
        // password.
        if (session != m_session || !m_controller.isLocked() || !current.askPassword()) {
            return;
        }
        if (accepted) {
            passwordAccepted();
            return;
        }
        // The pause runs from the answer, not from the submission: a refusal at second 10 holds
        // back attempts until second 13.
        m_passwordBlockedUntil =
            m_clock.now().addMSecs(std::chrono::milliseconds(wrongPasswordPause).count());
        current.setWrongPasswords(current.wrongPasswords() + 1);
        current.setMessage(tr("Mot de passe incorrect."));
    });
}

void UnlockPrompt::passwordAccepted()
{
    stopBiometry();
    LockModel& model = m_controller.model();
    model.setAskPassword(false);
    model.setMessage(std::nullopt);
    model.setShowEmergency(false);
    if (m_controller.passwordConfirmed()) {
        return;  // the session was over and only waited for the password
    }
    // The step counts as shown from the moment the prompt is gone, so the time spent on the
    // password is left out.
    m_controller.setStepShownAt(m_clock.now());
    if (model.resumeChoice()) {
        // The recovery choice decides how the session goes on.
        return;
    }
    if (model.completed() < model.required()) {
        m_controller.autoStartIfNeeded();
    } else {
        m_controller.celebrateThenUnlock();
    }
}

// The fingerprint.

void UnlockPrompt::startBiometry()
{
    LockModel& model = m_controller.model();
    // A check held by the model is still under way. Several callers lead here, and this keeps them
    // from starting a second one.
    if (!model.askPassword() || !m_controller.isLocked() || model.biometry() != nullptr) {
        return;
    }
    const Biometric::Availability availability = m_biometric.availability();
    model.setBiometryAvailable(availability.available);
    const int code = availability.available ? Biometric::none : availability.code;
    const bool active = isActive();

    // The poll comes back here repeatedly; acting on a changed code alone keeps it from logging
    // and showing the same refusal each time.
    if (code != m_touchIDLastCode) {
        qCInfo(touchIDLog,
               "start available=%s active=%s code=%d",
               flag(availability.available),
               flag(active),
               code);
        // Only a message of the reader's own is replaced: a wrong-password message stays.
        const std::optional<QString>& shown = model.message();
        if (!shown || *shown == touchIDReason(m_touchIDLastCode)) {
            model.setMessage(code != Biometric::none ? std::optional<QString>(touchIDReason(code))
                                                     : std::nullopt);
        }
        // Stored after the comparison above, which needs the previous code to recognise its
        // message.
        m_touchIDLastCode = code;
    }
    if (!availability.available || !active) {
        // The poll and the activation watch try again.
        return;
    }
    watchActivation();
    // The object does no work: its address identifies the check. The callbacks hold a QPointer to
    // it and compare it with the model's, so a cancelled or replaced check no longer matches.
    auto* check = new QObject(this);
    model.setBiometry(check);
    model.setMessage(std::nullopt);
    const QPointer<QObject> current(check);
    m_clock.singleShot(evaluationDelay, this, [this, current] {
        // The check may have been cancelled, or the focus lost, during the delay; the reader is
        // then not asked.
        if (current.isNull() || m_controller.model().biometry() != current.data() || !isActive()) {
            return;
        }
        // The reply may come after the prompt is destroyed, and a captured `this` would then
        // dangle.
        const QPointer<UnlockPrompt> alive(this);
        m_biometric.evaluate([alive, current](bool matched, int replyCode) {
            if (!alive.isNull()) {
                alive->onBiometricReply(current, matched, replyCode);
            }
        });
    });
}

void UnlockPrompt::onBiometricReply(const QPointer<QObject>& check, bool matched, int code)
{
    qCInfo(touchIDLog, "result ok=%s code=%d active=%s", flag(matched), code, flag(isActive()));
    LockModel& model = m_controller.model();
    // A newer check or a cancellation replaced this one.
    if (check.isNull() || model.biometry() != check.data()) {
        return;
    }
    // Cleared before the result is used, so that stopBiometry finds no check to cancel after a
    // match and a new check can start after a failure.
    model.setBiometry(nullptr);
    check->deleteLater();
    if (matched) {
        if (model.askPassword() && m_controller.isLocked()) {
            passwordAccepted();
        }
        return;
    }
    if (model.askPassword()) {
        model.setMessage(touchIDReason(code));
    }
}

void UnlockPrompt::stopBiometry()
{
    // Forgetting the last code lets a refusal be logged and shown again at the next prompt, even
    // when its code is the same.
    m_touchIDLastCode = 0;
    LockModel& model = m_controller.model();
    if (QObject* check = model.biometry()) {
        m_biometric.cancel();
        model.setBiometry(nullptr);
        check->deleteLater();
    }
    model.setBiometryAvailable(false);
}

void UnlockPrompt::retryBiometryIfRefused()
{
    const LockModel& model = m_controller.model();
    // The poll covers a reader last seen as unavailable; an available one is started by the button
    // or the activation watch.
    if (!model.askPassword() || model.biometry() != nullptr || model.biometryAvailable()) {
        return;
    }
    const QDateTime now = m_clock.now();
    // However often the poll calls, an attempt at second 10 is followed by the next one at second
    // 12 at the earliest.
    if (now < m_touchIDNextCheck) {
        return;
    }
    // A reader can come back during the session (a lid opened, a reader plugged in).
    m_touchIDNextCheck = now.addMSecs(std::chrono::milliseconds(biometryRetry).count());
    startBiometry();
}

void UnlockPrompt::useTouchID()
{
    qCInfo(touchIDLog, "click active=%s", flag(isActive()));
    // Connected before the focus is requested, so an activation that follows at once is not
    // missed.
    watchActivation();
    m_focus.activate();
    if (isActive()) {
        startBiometry();
        return;
    }
    // The focus can arrive later through the event loop, so a refusal is reported only after a
    // wait, and only if the prompt is still open.
    m_clock.singleShot(inactiveReportDelay, this, [this] {
        LockModel& model = m_controller.model();
        // Had the focus come meanwhile, the activation watch would have started the check.
        if (model.askPassword() && model.biometry() == nullptr && !isActive()) {
            model.setMessage(
                tr("Le bureau n'a pas laissé Zelmar lire ton empreinte : tape ton mot de passe."));
        }
    });
}

void UnlockPrompt::watchActivation()
{
    // One connection is enough for the object's life; a second would run the handler twice for
    // every change.
    if (m_watchingActivation) {
        return;
    }
    m_watchingActivation = true;
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            applicationActivityChanged(state == Qt::ApplicationActive);
        });
    }
}

void UnlockPrompt::applicationActivityChanged(bool active)
{
    if (active) {
        startBiometry();
        return;
    }
    LockModel& model = m_controller.model();
    if (QObject* check = model.biometry()) {
        // Removed from the model before cancelling, so a reply sent from within cancel no longer
        // matches and shows no message for a mere loss of focus.
        model.setBiometry(nullptr);
        m_biometric.cancel();
        check->deleteLater();
    }
}

void UnlockPrompt::openUserSettings()
{
    m_desktop.openUserSettings();
}

bool UnlockPrompt::canCheckPassword() const
{
    return m_verifier.canVerify();
}
