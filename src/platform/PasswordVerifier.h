#pragma once

#include <functional>

#include <QObject>
#include <QString>

/// Checks a typed text against the password of the account that runs the program. The check may take
/// seconds (the system delays every refusal), so it runs away from the caller and answers later.
class PasswordVerifier
{
public:
    virtual ~PasswordVerifier() = default;

    /// Starts checking `password`, which the verifier takes over and wipes once used; it is never logged.
    /// `done` receives true only when the system accepts the password, on `context`'s thread, and is
    /// dropped when `context` is gone by then. An empty text is refused without asking the system.
    virtual void verify(QString&& password, QObject* context, std::function<void(bool accepted)> done) = 0;

    /// Whether the system is set up to check passwords here; without it every check is refused.
    virtual bool canVerify() const { return true; }

protected:
    PasswordVerifier() = default;
    PasswordVerifier(const PasswordVerifier&) = default;
    PasswordVerifier& operator=(const PasswordVerifier&) = default;
};

/// Overwrites the characters of `text` in place, then empties it. `text` must hold its buffer alone (a
/// shared buffer would be copied first and the original left as it was).
void wipe(QString& text);

/// The same for bytes.
void wipe(QByteArray& bytes);
