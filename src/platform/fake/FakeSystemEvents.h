/*
 * Turns calls from a test into the matching SystemEvents signals. Only sleep keeps state:
 * simulateSleep opens a pending sleep, which readyToSleep or simulateResume closes.
 */
#pragma once

#include "platform/SystemEvents.h"

/// System events that tests raise by hand.
class FakeSystemEvents final : public SystemEvents
{
    Q_OBJECT

public:
    using SystemEvents::SystemEvents;

    bool isAvailable() const override { return m_available; }

    // Changes only what isAvailable() reports; the simulate methods emit whatever the flag says.
    void setAvailable(bool available) { m_available = available; }

    void readyToSleep() override
    {
        // Counts one answer per announced sleep; a repeated answer, or one given after the wake,
        // changes nothing.
        if (m_sleepPending) {
            m_sleepPending = false;
            ++m_readyToSleepCount;
        }
    }

    /// Announces a sleep; the owner's answer shows in `sleepPending` and `readyToSleepCount`.
    void simulateSleep()
    {
        // Set before the signal, because a directly connected slot may call readyToSleep during
        // the emit and its answer would otherwise be ignored.
        m_sleepPending = true;
        emit willSleep();
    }

    void simulateResume()
    {
        // A wake drops an unanswered sleep without counting it.
        m_sleepPending = false;
        emit didWake();
    }

    void simulateLock() { emit sessionLocked(); }

    void simulateUnlock() { emit sessionUnlocked(); }

    void simulateSessionActive(bool active)
    {
        if (active) {
            emit sessionActivated();
        } else {
            emit sessionDeactivated();
        }
    }

    void simulateScreenSaver(bool active)
    {
        if (active) {
            emit screenSaverStarted();
        } else {
            emit screenSaverStopped();
        }
    }

    void simulateScreensChanged() { emit screensChanged(); }

    void simulateTimeZoneChange() { emit timeZoneChanged(); }

    void simulateClockChange() { emit clockChanged(); }

    bool sleepPending() const { return m_sleepPending; }

    int readyToSleepCount() const { return m_readyToSleepCount; }

private:
    bool m_available = true;
    bool m_sleepPending = false;
    int m_readyToSleepCount = 0;
};
