#pragma once

#include "app/viewmodels/lock/LockActions.h"

class LockController;
class LockEmergency;
class MediaPause;
class RitualRecovery;
class StepRunner;
class UnlockPrompt;

/// The lock screen's target during a real session: hands each control to the part of the session that owns
/// it. The password prompt and the shut-down buttons go to owners set later; without one they do nothing.
class SessionActions final : public LockActions
{
public:
    /// Each argument must outlive this object.
    SessionActions(LockController& controller,
                   StepRunner& steps,
                   LockEmergency& emergency,
                   RitualRecovery& recovery);

    /// The owner of the password and fingerprint controls; null for none.
    void setPrompt(UnlockPrompt* prompt) { m_prompt = prompt; }

    /// The owner of the restart and shut-down buttons; null for none.
    void setMedia(MediaPause* media) { m_media = media; }

    void startCurrent() override;
    void submitWriting() override;
    void submitBullets() override;
    void submitChecklist() override;
    void skipCurrent() override;
    void persistProgress() override;
    bool checklistKey(const LockKey& key) override;
    void submitEmergency() override;
    void continueRecoveredRitual() override;
    void restartRecoveredRitual() override;
    std::vector<DraftJournalPiece> recoveryPreview() const override;
    void endTestRun() override;
    void shutDown() override;
    void submitPassword() override;
    void useTouchID() override;
    void startBiometry() override;
    void restart() override;
    void requestPause() override;

private:
    LockController& m_controller;
    StepRunner& m_steps;
    LockEmergency& m_emergency;
    RitualRecovery& m_recovery;
    UnlockPrompt* m_prompt = nullptr;
    MediaPause* m_media = nullptr;
};
