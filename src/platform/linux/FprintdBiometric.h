#pragma once

#include <functional>

#include <QDBusConnection>
#include <QObject>

#include "platform/Biometric.h"

/// The fingerprint reader through fprintd on the system bus: the default device, the user's enrolled
/// fingers, and one verification at a time (claim, verify, release). No fprintd means no reader.
class FprintdBiometric final : public QObject, public Biometric
{
    Q_OBJECT

public:
    /// `user` is the account whose fingers count; empty for the account that runs the process.
    FprintdBiometric(QDBusConnection systemBus, QString user, QObject* parent = nullptr);
    ~FprintdBiometric() override;

    Availability availability() override;
    void evaluate(std::function<void(bool, int)> done) override;
    void cancel() override;

private slots:
    void onVerifyStatus(const QString& result, bool done);

private:
    /// The default device's path; `code` tells why there is none.
    QString defaultDevice(int& code) const;
    QDBusMessage callDevice(const QString& method, const QVariantList& arguments) const;
    /// Stops the verification, frees the reader and stops listening; the pending answer is dropped.
    void release();
    /// Answers later, unless another check or a cancellation came first.
    void answerLater(bool matched, int code);

    QDBusConnection m_bus;
    QString m_user;
    QString m_device;
    bool m_verifying = false;
    std::function<void(bool, int)> m_done;
    quint64 m_attempt = 0;
};
