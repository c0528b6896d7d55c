/*
 * Stores each finding and signals when `ModelField::assign` returns true; none, true and false
 * stay three distinct answers, so "not read" is never taken for "no".
 */
#include "app/viewmodels/window/SystemChecks.h"

#include "app/viewmodels/shared/ModelField.h"

void SystemChecks::setAgentLoaded(std::optional<bool> agentLoaded)
{
    if (ModelField::assign(m_agentLoaded, std::move(agentLoaded))) {
        emit agentLoadedChanged();
    }
}

void SystemChecks::setNotificationsAllowed(std::optional<bool> notificationsAllowed)
{
    if (ModelField::assign(m_notificationsAllowed, std::move(notificationsAllowed))) {
        emit notificationsAllowedChanged();
    }
}
