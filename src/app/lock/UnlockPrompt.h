#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include "app/lock/LockServices.h"

class Biometric;
class Clock;
class DesktopActions;
class LockController;
class PasswordVerifier;

/// The login-style prompt that opens a session when the settings ask for the account password: checks the
/// typed password with a pause after each wrong one, runs the fingerprint check and its retries, keeps the
/// prompt's message, and lets the session go on once either is accepted.
class UnlockPrompt final : public QObject, public LockUnlockPrompt
{
    Q_OBJECT

public:
    /// Whether the application has the focus, and how to ask for it; the defaults use the application's
    /// own windows.
    struct Focus
    {
        std::function<bool()> isActive;
        std::function<void()> activate;
    };

    UnlockPrompt(LockController& controller,
                 Clock& clock,
                 PasswordVerifier& verifier,
                 Biometric& biometric,
                 DesktopActions& desktop,
                 QObject* parent = nullptr);
    ~UnlockPrompt() override;

    void setFocus(Focus focus);

    /// Checks the model's password; the typed text is taken out of the model at once.
    void submitPassword();
    /// Closes the prompt and lets the session go on.
    void passwordAccepted();
    /// Starts a fingerprint check when the prompt is up and the reader can take one.
    void startBiometry();
    /// The user asks for the fingerprint.
    void useTouchID();

    void retryBiometryIfRefused() override;
    void stopBiometry() override;
    void openUserSettings() override;
    bool canCheckPassword() const override;

    /// The prompt's message for a fingerprint error code.
    static QString touchIDReason(int code);

public slots:
    /// The application gained (true) or lost the focus.
    void applicationActivityChanged(bool active);

private:
    void watchActivation();
    bool isActive() const;
    void onBiometricReply(const QPointer<QObject>& check, bool matched, int code);

    LockController& m_controller;
    Clock& m_clock;
    PasswordVerifier& m_verifier;
    Biometric& m_biometric;
    DesktopActions& m_desktop;
    Focus m_focus;

    QDateTime m_passwordBlockedUntil;
    int m_touchIDLastCode = 0;
    QDateTime m_touchIDNextCheck;
    bool m_watchingActivation = false;
    /// Counts the sessions ended, so that an answer for an earlier session is told apart.
    quint64 m_session = 0;
    /// The session whose password is being checked now, if any.
    std::optional<quint64> m_checking;
};
