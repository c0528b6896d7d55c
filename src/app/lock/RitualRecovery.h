#pragma once

#include <map>
#include <vector>

#include <QObject>
#include <QString>

#include "core/journal/DraftJournalPiece.h"
#include "core/store/Store.h"

class Clock;
class Keychain;
class LockController;

/// The offer to take up a ritual that a crash, a restart or a quit interrupted: what the draft kept, going on
/// where it stopped, or starting again once the writings are safe in the journal.
class RitualRecovery final : public QObject
{
    Q_OBJECT

public:
    RitualRecovery(LockController& controller, Store& store, Clock& clock, QObject* parent = nullptr);

    /// The writings kept in the session's draft: the interrupted step's first, then the finished ones.
    std::vector<DraftJournalPiece> recoveryPreview() const;

    /// Takes the ritual up where it stopped, or ends it when the draft had already done enough.
    void continueRecoveredRitual();

    /// Archives the writings in the journal and starts again at the first step. When the archive fails,
    /// only a message says so and the offer stays.
    void restartRecoveredRitual();

    /// Checks that what is typed at the lock is on disk before the assignment returns, and that a store
    /// opened afresh on the same folder (from `setup`, without vault or seal choice) reads it back. For
    /// throw-away stores only: the process stops when the store lies outside the temporary folder.
    std::map<QString, bool> checkImmediateRecovery(Store::Setup setup, Keychain& keychain);

private:
    LockController& m_controller;
    Store& m_store;
    Clock& m_clock;
};
