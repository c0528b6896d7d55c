#pragma once

#include <vector>

#include "platform/LockWindowHost.h"

/// Lock windows that exist only as counts: records what its owner asks and lets a test play the screens,
/// the grabs and a lock that keeps being covered. It never calls the content factory (that would need
/// widgets); a test that wants the contents calls `factory()` itself.
class FakeLockWindowHost final : public LockWindowHost
{
    Q_OBJECT

public:
    explicit FakeLockWindowHost(QObject* parent = nullptr);

    void show(ContentFactory factory) override;
    void hide() override;

    bool isShown() const override { return m_shown; }

    void raiseAll() override;

    LockWindowStatus status() const override { return m_status; }

    void sessionResumed(bool unlocked) override { m_resumed.push_back(unlocked); }

    /// What each `sessionResumed` said: unlocked (true) or logged into again (false).
    const std::vector<bool>& resumed() const { return m_resumed; }

    int showCount() const { return m_showCount; }

    int hideCount() const { return m_hideCount; }

    int raiseCount() const { return m_raiseCount; }

    /// The factory of the last `show`, empty once hidden.
    const ContentFactory& factory() const { return m_factory; }

    /// Screens attached now (1 at first); while shown the windows follow at once.
    void simulateScreens(int count);
    /// Whether another client holds the grabs: while it does, showing and raising take none.
    void simulateGrabHeldElsewhere(bool held);
    /// The windows stay covered whatever raising does: the grabs are released and `raisingFailed` is sent
    /// (once per time it begins); once uncovered, the next `raiseAll` finds them on top again. A new `show`
    /// starts uncovered.
    void simulateCovered(bool covered);
    /// Marks the lock as one the platform cannot guarantee (a Wayland session).
    void simulateUnguaranteed();

private:
    void settle();
    void setStatus(const LockWindowStatus& status);

    bool m_shown = false;
    bool m_grabHeldElsewhere = false;
    bool m_covered = false;
    int m_screens = 1;
    int m_showCount = 0;
    int m_hideCount = 0;
    int m_raiseCount = 0;
    ContentFactory m_factory;
    LockWindowStatus m_status;
    std::vector<bool> m_resumed;
};
