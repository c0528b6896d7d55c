#pragma once

#include <chrono>
#include <optional>

#include <QString>
#include <QVariant>

class Clock;
class Preferences;

/// The wait after wrong emergency codes, shared by every place where the code is typed (the lock, the Today
/// page's disable panel): the count of wrong codes in a row and the end of the wait live in the preferences,
/// so a wrong code anywhere counts everywhere and the wait outlives a restart. The wait is measured on the
/// boot clock, which setting the date does not move; its stored end only carries it over a restart.
class CodeBackoff
{
public:
    /// The preference keys; they belong to the user, not to a session.
    static constexpr char failuresKey[] = "codeFailures";
    static constexpr char blockedUntilKey[] = "codeBlockedUntil";

    CodeBackoff(Clock& clock, Preferences& preferences);

    /// How long no code is checked yet; zero when codes are checked now. A stored end first seen (at a
    /// start, or written from outside) counts from now, and never for longer than the longest wait; one that
    /// is not a date counts as the longest wait.
    std::chrono::milliseconds remainingWait() const;

    /// A code typed now must wait.
    bool isBlocked() const;

    /// Wrong codes in a row since the last right one; a stored count that is not a whole number of at least
    /// 0 counts as the count of the longest wait.
    qint64 failures() const;

    /// One more wrong code now: the wait grows.
    void recordFailure();

    /// A right code: the count starts over (the wait already lies in the past).
    void recordSuccess();

    /// What a code typed during the wait is answered.
    static QString waitText();

private:
    /// The wait in force: the stored end it was taken from, and its end on the boot clock.
    struct Wait
    {
        QVariant stored;
        std::chrono::milliseconds endsAt{0};
    };

    /// Sets a preference; a write that did not reach the disk is logged (the value holds for the session).
    void keep(const char* key, const QVariant& value);

    Clock& m_clock;
    Preferences& m_preferences;
    mutable std::optional<Wait> m_wait;
};
