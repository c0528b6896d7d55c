#pragma once

#include <chrono>
#include <functional>

#include <QObject>
#include <QString>

#include "core/Result.h"

/// Keeps Zelmar to one running instance per user and carries the few requests a second start makes of the
/// first: show the main window, quit, or open a "zelmar:" address.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    enum class Claim
    {
        /// This process is now the running instance and receives messages.
        first,
        /// Another process is the running instance.
        taken,
    };

    enum class Failure
    {
        /// No private place for the lock and the socket (no runtime folder, or one that is not the user's).
        unavailable,
        /// The lock or the socket could not be set up.
        failed,
        /// Something that is no lock file (a folder, a link, a pipe, a device) stands where the lock goes: no
        /// start can take the lock, nor tell whether another one runs.
        blocked,
    };

    /// The messages of the channel, as they travel.
    static inline const QString show = QStringLiteral("show");
    static inline const QString quit = QStringLiteral("quit");
    static inline const QString addressPrefix = QStringLiteral("zelmar:");

    ~InstanceChannel() override = default;

    /// Whether the channel has a private place to work in.
    virtual bool isAvailable() const = 0;

    /// Where the instance lock lies: what to remove when something else stands there (`Failure::blocked`).
    virtual QString lockPath() const = 0;

    /// Tries to become the running instance, waiting up to `wait` for a running one to let go (a start that
    /// asked it to quit). A lock left by a process that died is taken over, and so is a lock file that tells
    /// no live owner (empty, unreadable, or written on another computer) when no running instance answers.
    [[nodiscard]] virtual Result<Claim, Failure> claim(std::chrono::milliseconds wait) = 0;

    /// Sends one message to the running instance; true when it answered that it took it. Only "show",
    /// "quit" and addresses starting with "zelmar:" are messages.
    [[nodiscard]] virtual bool send(const QString& message) = 0;

    /// Whether `message` is one the channel carries.
    static bool isMessage(const QString& message);

    /// Whether the receiver acts on an address; the running instance refuses the others.
    using AddressCheck = std::function<bool(const QString& address)>;

    /// Sets the check of received addresses; without one, every address the channel carries is taken.
    void setAddressCheck(AddressCheck check) { m_addressCheck = std::move(check); }

signals:
    void showRequested();
    void quitRequested();
    void addressReceived(const QString& address);

protected:
    explicit InstanceChannel(QObject* parent = nullptr)
        : QObject(parent)
    {}

    /// Whether a received `message` is taken: one the channel carries, and not an address the receiver would
    /// not act on. Only taken messages are answered "taken".
    bool accepts(const QString& message) const;

    /// Emits the signal of a taken message; false, and nothing emitted, for anything else.
    bool deliver(const QString& message);

private:
    AddressCheck m_addressCheck;
};
