#pragma once

#include <QObject>

/// What the system tells about the session: sleep and wake, session lock and activity, the screen saver,
/// the screens and the time zone. Each source that is missing stays silent; none of them is required.
class SystemEvents : public QObject
{
    Q_OBJECT

public:
    ~SystemEvents() override = default;

    /// Whether the system's sleep notices can be heard (without them only the clock-jump watch reports a
    /// wake, after the fact).
    virtual bool isAvailable() const = 0;

    /// Called by the owner once it has saved what must survive the sleep announced by `willSleep`: the
    /// system waits for this (a few seconds at most) before it sleeps. Calling it without a pending sleep
    /// does nothing.
    virtual void readyToSleep() = 0;

signals:
    void willSleep();
    void didWake();
    void sessionLocked();
    void sessionUnlocked();
    void sessionActivated();
    void sessionDeactivated();
    void screenSaverStarted();
    void screenSaverStopped();
    void screensChanged();
    void timeZoneChanged();
    /// The wall clock was set (forward or back) while the program ran.
    void clockChanged();

protected:
    explicit SystemEvents(QObject* parent = nullptr)
        : QObject(parent)
    {}
};
