#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QThread>
#include <QTimeZone>
#include <QVariant>

#include "core/policy/Emergency.h"

class Clock;
class LockController;
class Preferences;
class Store;

/// The emergency code at the lock: checks the code typed in the lock model off the GUI thread, keeps the
/// wait after wrong codes in the preferences, and spends a pass to end the session. The wait is measured on
/// the boot clock, which setting the date does not move; its stored end only carries it over a restart.
class LockEmergency final : public QObject
{
    Q_OBJECT

public:
    /// The preference keys; they belong to the user, not to a session.
    static constexpr char failuresKey[] = "codeFailures";
    static constexpr char blockedUntilKey[] = "codeBlockedUntil";

    /// `homeZone` is the owner's, kept up to date by it; each argument must outlive this object.
    LockEmergency(LockController& controller,
                  Store& store,
                  Clock& clock,
                  Preferences& preferences,
                  const QTimeZone& homeZone,
                  QObject* parent = nullptr);
    /// Waits for a check still running.
    ~LockEmergency() override;

    /// Submits `LockModel.code`. The answer of the check comes later, on the GUI thread.
    void submitEmergency();

    /// How long no code is checked yet; zero when codes are checked now. A stored end first seen (at a
    /// start, or written from outside) counts from now, and never for longer than the longest wait; one that
    /// is not a date counts as the longest wait.
    std::chrono::milliseconds remainingWait() const;

    /// Wrong codes in a row since the last right one; a stored count that is not a whole number of at least
    /// 0 counts as the count of the longest wait.
    qint64 codeFailures() const;

    /// A code is being checked now.
    bool checking() const { return m_worker != nullptr; }

signals:
    /// The answer of a check arrived, and was used or dropped.
    void answered();

private:
    struct Answer
    {
        bool right = false;
        std::optional<Emergency::StoredCode> upgrade;
    };

    /// The wait in force: the stored end it was taken from, and its end on the boot clock.
    struct Wait
    {
        QVariant stored;
        std::chrono::milliseconds endsAt{0};
    };

    void handle(const Answer& answer);
    /// Sets a preference; a write that did not reach the disk is logged (the value holds for the session).
    void keep(const char* key, const QVariant& value);

    LockController& m_controller;
    Store& m_store;
    Clock& m_clock;
    Preferences& m_preferences;
    const QTimeZone& m_homeZone;
    std::unique_ptr<QThread> m_worker;
    mutable std::optional<Wait> m_wait;
    /// Moves on at every start and end of a session, so that a late answer is dropped.
    quint64 m_sessions = 0;
};
