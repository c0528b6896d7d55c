/*
 * Forwards the controls of the lock screen to the collaborators that carry them out and keeps no
 * state of the session itself. Step, emergency, recovery and progress calls go through references
 * fixed at construction, while the prompt and media calls go through pointers that are set later
 * and tested at the time of the call.
 */
#include "app/lock/SessionActions.h"

#include "app/lock/LockController.h"
#include "app/lock/LockEmergency.h"
#include "app/lock/MediaPause.h"
#include "app/lock/RitualRecovery.h"
#include "app/lock/StepRunner.h"
#include "app/lock/UnlockPrompt.h"

SessionActions::SessionActions(LockController& controller,
                               StepRunner& steps,
                               LockEmergency& emergency,
                               RitualRecovery& recovery)
    : m_controller(controller)
    , m_steps(steps)
    , m_emergency(emergency)
    , m_recovery(recovery)
{}

void SessionActions::startCurrent()
{
    m_steps.startCurrent();
}

void SessionActions::submitWriting()
{
    m_steps.submitWriting();
}

void SessionActions::submitBullets()
{
    m_steps.submitBullets();
}

void SessionActions::submitChecklist()
{
    m_steps.submitChecklist();
}

// StepRunner decides whether a skip is allowed and ignores the request otherwise, so the screen
// needs no check of its own.
void SessionActions::skipCurrent()
{
    m_steps.skipCurrent();
}

void SessionActions::persistProgress()
{
    m_controller.persistProgress(std::nullopt, std::nullopt, std::nullopt);
}

bool SessionActions::checklistKey(const LockKey& key)
{
    return m_controller.checklistKey(key);
}

void SessionActions::submitEmergency()
{
    m_emergency.submitEmergency();
}

void SessionActions::continueRecoveredRitual()
{
    m_recovery.continueRecoveredRitual();
}

void SessionActions::restartRecoveredRitual()
{
    m_recovery.restartRecoveredRitual();
}

std::vector<DraftJournalPiece> SessionActions::recoveryPreview() const
{
    return m_recovery.recoveryPreview();
}

void SessionActions::endTestRun()
{
    m_controller.endTest();
}

void SessionActions::shutDown()
{
    // A test run never turns the computer off.
    if (m_media && m_controller.isLocked() && !m_controller.model().isTest()) {
        m_media->shutDown();
    }
}

// UnlockPrompt itself refuses an attempt made while a check runs or the pause after a wrong
// password lasts.
void SessionActions::submitPassword()
{
    if (m_prompt) {
        m_prompt->submitPassword();
    }
}

void SessionActions::useTouchID()
{
    if (m_prompt) {
        m_prompt->useTouchID();
    }
}

// Harmless to repeat: UnlockPrompt returns at once while a check is under way or no password is
// asked.
void SessionActions::startBiometry()
{
    if (m_prompt) {
        m_prompt->startBiometry();
    }
}

void SessionActions::restart()
{
    // Outside a locked session, or in a test run, the request is dropped without a message, as in
    // shutDown.
    if (m_media && m_controller.isLocked() && !m_controller.model().isTest()) {
        m_media->restart();
    }
}

void SessionActions::requestPause()
{
    m_controller.requestPause();
}
