/*
 * Plays the lock windows without drawing any: calls and simulated events are turned into a status.
 * Showing, raising and screen changes go through settle, which works out the state of uncovered
 * windows, and setStatus announces it when it differs.
 */
#include "platform/fake/FakeLockWindowHost.h"

FakeLockWindowHost::FakeLockWindowHost(QObject* parent)
    : LockWindowHost(parent)
{
    m_status.guaranteed = true;
}

void FakeLockWindowHost::show(ContentFactory factory)
{
    ++m_showCount;
    m_factory = std::move(factory);
    m_shown = true;
    m_covered = false;  // new windows come up on top
    settle();
}

void FakeLockWindowHost::hide()
{
    ++m_hideCount;
    m_shown = false;
    m_factory = nullptr;
    // Starts from a blank status but carries the guarantee over, since that outlasts the windows.
    LockWindowStatus status;
    status.guaranteed = m_status.guaranteed;
    setStatus(status);
}

void FakeLockWindowHost::raiseAll()
{
    ++m_raiseCount;
    // Raising cannot lift a simulated cover; that takes simulateCovered(false) or a new show.
    if (m_shown && !m_covered) {
        settle();
    }
}

void FakeLockWindowHost::simulateScreens(int count)
{
    m_screens = count;
    if (m_shown) {
        settle();
        emit screensChanged();
    }
}

void FakeLockWindowHost::simulateGrabHeldElsewhere(bool held)
{
    // Takes effect at the next settle; grabs already reported stay until then.
    m_grabHeldElsewhere = held;
}

void FakeLockWindowHost::simulateCovered(bool covered)
{
    const bool began = covered && !m_covered;
    m_covered = covered;
    // Uncovering changes no status by itself; a following raiseAll restores it.
    if (!m_shown || !began) {
        return;
    }
    LockWindowStatus status = m_status;
    status.keyboardGrabbed = false;
    status.pointerGrabbed = false;
    status.allExposed = false;
    status.unsafe = true;
    setStatus(status);
    emit raisingFailed();
}

void FakeLockWindowHost::simulateUnguaranteed()
{
    LockWindowStatus status = m_status;
    status.guaranteed = false;
    // Stored first because settle starts from m_status, and without the guarantee it drops both
    // grabs.
    setStatus(status);
    if (m_shown) {
        settle();
    }
}

void FakeLockWindowHost::settle()
{
    LockWindowStatus status = m_status;
    status.windows = m_screens;
    // With 0 screens nothing is exposed, so nothing is grabbed either.
    status.firstExposed = m_screens > 0;
    status.allExposed = m_screens > 0;
    status.unsafe = false;
    const bool grab = status.guaranteed && status.firstExposed && !m_grabHeldElsewhere;
    status.keyboardGrabbed = grab;
    status.pointerGrabbed = grab;
    setStatus(status);
}

void FakeLockWindowHost::setStatus(const LockWindowStatus& status)
{
    if (status != m_status) {
        m_status = status;
        emit statusChanged();
    }
}
