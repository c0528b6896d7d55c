/*
 * Writes the onboarding's three optional values independently of each other; each signal follows
 * only when ModelField::assign reports true, and passing std::nullopt empties the value. Stage
 * numbers are stored without a range check.
 */
#include "app/viewmodels/window/OnboardingState.h"

#include "app/viewmodels/shared/ModelField.h"

void OnboardingState::setOnboardingStep(std::optional<int> onboardingStep)
{
    if (ModelField::assign(m_onboardingStep, std::move(onboardingStep))) {
        emit onboardingStepChanged();
    }
}

void OnboardingState::setOnboardingTemplate(std::optional<QString> onboardingTemplate)
{
    if (ModelField::assign(m_onboardingTemplate, std::move(onboardingTemplate))) {
        emit onboardingTemplateChanged();
    }
}

void OnboardingState::setPendingStarterMoment(std::optional<StarterMoment> pendingStarterMoment)
{
    if (ModelField::assign(m_pendingStarterMoment, std::move(pendingStarterMoment))) {
        emit pendingStarterMomentChanged();
    }
}
