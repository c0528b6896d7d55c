#include "app/lock/LockControlAdapter.h"

#include "app/lock/LockController.h"

LockControlAdapter::LockControlAdapter(LockController& controller)
    : m_controller(controller)
{}

bool LockControlAdapter::isLocked() const
{
    return m_controller.isLocked();
}

bool LockControlAdapter::isTest() const
{
    return m_controller.isLocked() && m_controller.model().isTest();
}

void LockControlAdapter::checkAndLock()
{
    m_controller.checkAndLock();
}

void LockControlAdapter::lock(bool test)
{
    m_controller.lock(test, std::nullopt);
}

void LockControlAdapter::lockBlockTrial()
{
    // The controller has no two-minute night-block trial yet; until it does, the request is dropped rather
    // than raising a real block that would record a session.
}

void LockControlAdapter::endTest()
{
    // A real ritual cannot be ended from outside.
    if (isTest()) {
        m_controller.unlock(LockController::Outcome::none);
    }
}

void LockControlAdapter::handleSignal(const std::optional<QString>& key)
{
    m_controller.handleSignal(key);
}

void LockControlAdapter::persistProgress()
{
    m_controller.persistProgress(std::nullopt, std::nullopt, std::nullopt);
}
