#pragma once

#include <functional>

#include <QString>

/// The fingerprint reader: whether a check can run, and one check at a time. Results carry the error codes
/// that the lock's messages are keyed on.
class Biometric
{
public:
    /// Error codes of a check or of the availability question; 0 is no error.
    enum Code : int
    {
        none = 0,
        /// The finger did not match.
        failed = -1,
        /// The user cancelled.
        userCancel = -2,
        /// Something else took the reader or stopped the check.
        systemCancel = -4,
        /// No reader (or no fingerprint service) is there.
        notAvailable = -6,
        /// No finger is enrolled for this user.
        notEnrolled = -7,
        /// The reader refuses fingers until the password is typed.
        lockedOut = -8,
        /// The program itself cancelled the check.
        appCancel = -9,
        /// The reader reported an error of its own.
        deviceError = -10,
    };

    struct Availability
    {
        bool available = false;
        /// Why it is not available; `none` when it is.
        int code = none;
    };

    virtual ~Biometric() = default;

    /// Asks the reader whether a check could start now. Blocks briefly.
    virtual Availability availability() = 0;

    /// Starts one check; `done` receives whether the finger matched and the error code, later, on the
    /// caller's thread. A check cancelled with `cancel` never answers. Starting a check while one runs
    /// cancels the first.
    virtual void evaluate(std::function<void(bool matched, int code)> done) = 0;

    /// Stops a running check and frees the reader; does nothing when none runs.
    virtual void cancel() = 0;

protected:
    Biometric() = default;
    Biometric(const Biometric&) = default;
    Biometric& operator=(const Biometric&) = default;
};
