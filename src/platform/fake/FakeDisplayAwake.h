/*
 * Keeps the hold as a flag with its latest reason, and refuses new holds while set unavailable.
 */
#pragma once

#include "platform/DisplayAwake.h"

/// Remembers whether the display is held, and why.
class FakeDisplayAwake final : public DisplayAwake
{
public:
    bool isAvailable() override { return m_available; }

    // A hold already taken stays when availability is withdrawn.
    void setAvailable(bool available) { m_available = available; }

    [[nodiscard]] bool hold(const QString& reason) override
    {
        if (!m_available) {
            return false;
        }
        m_held = true;
        m_reason = reason;
        return true;
    }

    // The reason is kept, so it can still be read after release.
    void release() override { m_held = false; }

    bool isHeld() const override { return m_held; }

    const QString& reason() const { return m_reason; }

private:
    bool m_available = true;
    bool m_held = false;
    QString m_reason;
};
