#pragma once

#include "platform/SessionClock.h"

/// Boot and login moments set by the test; the session start follows the same rule as on a machine.
class FakeSessionClock final : public SessionClock
{
public:
    std::optional<QDateTime> bootTime() override { return m_boot; }

    std::optional<QDateTime> sessionStart() override
    {
        if (!m_boot) {
            return std::nullopt;
        }
        return m_login && *m_login > *m_boot ? m_login : m_boot;
    }

    void setBootTime(std::optional<QDateTime> boot) { m_boot = std::move(boot); }

    void setLoginTime(std::optional<QDateTime> login) { m_login = std::move(login); }

private:
    std::optional<QDateTime> m_boot;
    std::optional<QDateTime> m_login;
};
