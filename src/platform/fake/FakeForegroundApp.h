#pragma once

#include "platform/ForegroundApp.h"

/// The application in front as a test sets it.
class FakeForegroundApp final : public ForegroundApps
{
public:
    std::optional<ForegroundApp> frontmost() override { return m_front; }

    bool canTell() const override { return m_canTell; }

    /// The application of that id is in front from now on.
    void bringToFront(const QString& id) { m_front = ForegroundApp{id, id}; }

    void setFront(std::optional<ForegroundApp> front) { m_front = std::move(front); }

    /// A session (Wayland) that never says which application is in front.
    void simulateCannotTell() { m_canTell = false; }

private:
    std::optional<ForegroundApp> m_front;
    bool m_canTell = true;
};
