#pragma once

#include <vector>

#include <QString>

#include "core/journal/DraftJournalPiece.h"

struct LockKey;

/// What the lock screen's controls ask for. The views hold one target: the running session (which forwards to
/// the owner of each operation) or, in a dry run, the preview driver; a missing target means the buttons do
/// nothing. Every operation does nothing by default, so that a target serves only what it owns.
class LockActions
{
public:
    virtual ~LockActions() = default;

    // Steps.

    /// Starts the current step (a timer, an application, a page…).
    virtual void startCurrent() {}

    virtual void submitWriting() {}

    virtual void submitBullets() {}

    virtual void submitChecklist() {}

    /// Passes over the current step without completing it, when the session allows it.
    virtual void skipCurrent() {}

    /// Saves the answer being typed (the model's current text, lines and ticks).
    virtual void persistProgress() {}

    /// A key of a checklist step; true when it was used and goes no further.
    virtual bool checklistKey(const LockKey& key)
    {
        (void)key;
        return false;
    }

    // The way out and the interrupted ritual; never served by a dry run.

    /// Checks the emergency code typed in the model.
    virtual void submitEmergency() {}

    virtual void continueRecoveredRitual() {}

    virtual void restartRecoveredRitual() {}

    /// The writings kept by the interrupted ritual, for the resume offer to show.
    virtual std::vector<DraftJournalPiece> recoveryPreview() const { return {}; }

    /// Ends a test run of the lock, recording nothing; does nothing outside a test run.
    virtual void endTestRun() {}

    /// Asks the system to shut the computer down.
    virtual void shutDown() {}

    // Password and fingerprint.

    /// Checks the password typed in the model.
    virtual void submitPassword() {}

    /// Asks for the fingerprint instead of the password.
    virtual void useTouchID() {}

    /// Starts a fingerprint check when one is possible; the login screen asks it each time it is shown.
    virtual void startBiometry() {}

    /// Restarts the computer (the password help's buttons); never asked in a test run.
    virtual void restart() {}

    // Night blocks.

    /// Asks for a pause of the night block that is up.
    virtual void requestPause() {}
};
