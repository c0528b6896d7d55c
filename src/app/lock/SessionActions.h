#pragma once

#include "app/lock/LockActions.h"

class LockController;
class LockEmergency;
class RitualRecovery;
class StepRunner;

/// The lock screen's target during a real session: hands each control to the part of the session that owns
/// it. Password, night-pause and browser choices go to owners set later; without one they do nothing.
class SessionActions final : public LockActions
{
public:
    /// Each argument must outlive this object.
    SessionActions(LockController& controller,
                   StepRunner& steps,
                   LockEmergency& emergency,
                   RitualRecovery& recovery);

    /// The owner of the password and fingerprint controls; null for none.
    void setPasswordActions(LockActions* actions) { m_password = actions; }

    /// The owner of the night-pause controls; null for none.
    void setPauseActions(LockActions* actions) { m_pauses = actions; }

    /// The owner of the steps run in another application (the browser choice); null for none.
    void setOutsideActions(LockActions* actions) { m_outside = actions; }

    void startCurrent() override;
    void submitWriting() override;
    void submitBullets() override;
    void submitChecklist() override;
    void skipCurrent() override;
    void persistProgress() override;
    bool checklistKey(const LockKey& key) override;
    void openIn(const QString& browserID) override;
    void submitEmergency() override;
    void continueRecoveredRitual() override;
    void restartRecoveredRitual() override;
    std::vector<DraftJournalPiece> recoveryPreview() const override;
    void submitPassword() override;
    void useTouchID() override;
    void requestPause() override;

private:
    LockController& m_controller;
    StepRunner& m_steps;
    LockEmergency& m_emergency;
    RitualRecovery& m_recovery;
    LockActions* m_password = nullptr;
    LockActions* m_pauses = nullptr;
    LockActions* m_outside = nullptr;
};
