#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>

class LockActions;
class LockModel;

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVariantAnimation;
class FingerprintIcon;
class PasswordHelpCard;

/// The login-style area shown while the session asks for the password: the account's picture and name,
/// the fingerprint hint or button, the password field with its help button, the help card and the status
/// line. It writes what the user types into the model and sends the rest to the lock's action target.
class LoginScreen final : public QWidget
{
    Q_OBJECT

public:
    LoginScreen(LockModel& model, LockActions* actions, QWidget* parent = nullptr);

    /// How many times the field has shaken for a wrong password.
    int shakes() const { return m_shakes; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void shake(int from, int to);
    void placeField(double offset);
    void appeared();

    LockModel& m_model;
    LockActions* m_actions;
    QWidget* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QWidget* m_hint = nullptr;
    FingerprintIcon* m_fingerprint = nullptr;
    QPushButton* m_touchID = nullptr;
    QColor m_touchIDTint;
    QWidget* m_fieldRow = nullptr;
    QFrame* m_capsule = nullptr;
    QLineEdit* m_field = nullptr;
    QToolButton* m_continue = nullptr;
    QToolButton* m_help = nullptr;
    PasswordHelpCard* m_card = nullptr;
    QLabel* m_status = nullptr;
    QVariantAnimation* m_shake = nullptr;
    int m_shownWrong = 0;
    int m_shakes = 0;
};

/// The help card under the password field: what the password is, a restart (the recovery mode resets a
/// forgotten password) or a change of password once the ritual is done.
class PasswordHelpCard final : public QFrame
{
    Q_OBJECT

public:
    PasswordHelpCard(LockModel& model, LockActions* actions, QWidget* parent = nullptr);

    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restart();

    LockModel& m_model;
    LockActions* m_actions;
    QPushButton* m_restart = nullptr;
    QLabel* m_testNote = nullptr;
    QPushButton* m_restartToReset = nullptr;
    QWidget* m_confirmation = nullptr;
    QPushButton* m_changeAfter = nullptr;
};

/// The password area for the lock view's frame to host while the session asks for the password.
QWidget* makePasswordArea(LockModel& model, LockActions* actions, QWidget* parent);
