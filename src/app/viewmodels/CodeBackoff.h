#pragma once

#include <QDateTime>
#include <QString>

class Preferences;

/// The wait after wrong emergency codes, shared by every place where the code is typed (the lock, the Today
/// page's disable panel): the count of wrong codes in a row and the end of the wait live in the preferences,
/// so a wrong code anywhere counts everywhere and the wait outlives a restart.
class CodeBackoff
{
public:
    /// The preference keys; they belong to the user, not to a session.
    static constexpr char failuresKey[] = "codeFailures";
    static constexpr char blockedUntilKey[] = "codeBlockedUntil";

    explicit CodeBackoff(Preferences& preferences);

    /// No code is checked before this moment; the distant past when none is stored.
    QDateTime blockedUntil() const;

    /// Wrong codes in a row since the last right one.
    qint64 failures() const;

    /// A code typed at `now` must wait.
    bool isBlocked(const QDateTime& now) const;

    /// One more wrong code at `now`: the wait grows.
    void recordFailure(const QDateTime& now);

    /// A right code: the count starts over (the wait already lies in the past).
    void recordSuccess();

    /// What a code typed during the wait is answered.
    static QString waitText();

private:
    Preferences& m_preferences;
};
