/*
 * Passes lock requests and questions straight to a borrowed LockController, which must outlive
 * this object, and keeps no state of its own.
 */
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
    // The lock is checked first, so the model is consulted only while one is up; otherwise the
    // answer is false.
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
    m_controller.lockBlockTrial();
}

void LockControlAdapter::endTest()
{
    m_controller.endTest();
}

void LockControlAdapter::handleSignal(const std::optional<QString>& key)
{
    m_controller.handleSignal(key);
}

void LockControlAdapter::persistProgress()
{
    m_controller.saveNow();
}
