#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QThread>
#include <QTimeZone>

#include "app/viewmodels/lock/CodeBackoff.h"
#include "core/policy/Emergency.h"

class Clock;
class LockController;
class Preferences;
class Store;

/// The emergency code at the lock: checks the code typed in the lock model off the GUI thread, keeps the
/// wait after wrong codes (shared with the other places where the code is typed), and spends a pass to end
/// the session.
class LockEmergency final : public QObject
{
    Q_OBJECT

public:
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

    /// How long no code is checked yet (see `CodeBackoff::remainingWait`).
    std::chrono::milliseconds remainingWait() const { return m_backoff.remainingWait(); }

    /// Wrong codes in a row since the last right one (see `CodeBackoff::failures`).
    qint64 codeFailures() const { return m_backoff.failures(); }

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

    void handle(const Answer& answer);

    LockController& m_controller;
    Store& m_store;
    Clock& m_clock;
    CodeBackoff m_backoff;
    const QTimeZone& m_homeZone;
    std::unique_ptr<QThread> m_worker;
    /// Moves on at every start and end of a session, so that a late answer is dropped.
    quint64 m_sessions = 0;
};
