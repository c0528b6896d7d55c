#pragma once

#include "app/viewmodels/lock/LockControl.h"

class LockController;

/// The lock controller as the shell sees it: the shell's few requests mapped onto the controller's own
/// operations, so that the shell never depends on the lock session's library.
class LockControlAdapter final : public LockControl
{
public:
    explicit LockControlAdapter(LockController& controller);

    bool isLocked() const override;
    bool isTest() const override;
    void checkAndLock() override;
    void lock(bool test) override;
    void lockBlockTrial() override;
    void endTest() override;
    void handleSignal(const std::optional<QString>& key) override;
    void persistProgress() override;

private:
    LockController& m_controller;
};
