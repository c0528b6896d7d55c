#include "app/lock/SessionActions.h"

#include "app/lock/LockController.h"
#include "app/lock/LockEmergency.h"
#include "app/lock/RitualRecovery.h"
#include "app/lock/StepRunner.h"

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

void SessionActions::openIn(const QString& browserID)
{
    if (m_outside) {
        m_outside->openIn(browserID);
    }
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

void SessionActions::submitPassword()
{
    if (m_password) {
        m_password->submitPassword();
    }
}

void SessionActions::useTouchID()
{
    if (m_password) {
        m_password->useTouchID();
    }
}

void SessionActions::requestPause()
{
    if (m_pauses) {
        m_pauses->requestPause();
    }
}
