/*
 * Holds three optional values that start empty and are watched through their change signals;
 * moving from one stage to the next is left to the callers.
 */
#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "core/onboarding/StarterSetup.h"

/// The onboarding's working state: the stage on show, the template chosen and the starting moment still
/// to apply.
class OnboardingState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<int> onboardingStep READ onboardingStep WRITE setOnboardingStep NOTIFY
                   onboardingStepChanged)
    Q_PROPERTY(std::optional<QString> onboardingTemplate READ onboardingTemplate WRITE setOnboardingTemplate
                   NOTIFY onboardingTemplateChanged)
    Q_PROPERTY(std::optional<StarterMoment> pendingStarterMoment READ pendingStarterMoment WRITE
                   setPendingStarterMoment NOTIFY pendingStarterMomentChanged)

public:
    using QObject::QObject;

    // Test for presence, not for a non-zero number: stage 0 is a value like the others, and
    // MenuActions::searchSettings holds the search back whenever one is set.
    const std::optional<int>& onboardingStep() const { return m_onboardingStep; }

    const std::optional<QString>& onboardingTemplate() const { return m_onboardingTemplate; }

    // The reference points at the member itself, so it shows later writes; copy the value before a
    // setter call if the old one is still needed.
    const std::optional<StarterMoment>& pendingStarterMoment() const { return m_pendingStarterMoment; }

    void setOnboardingStep(std::optional<int> onboardingStep);
    void setOnboardingTemplate(std::optional<QString> onboardingTemplate);
    void setPendingStarterMoment(std::optional<StarterMoment> pendingStarterMoment);

signals:
    void onboardingStepChanged();
    void onboardingTemplateChanged();
    void pendingStarterMomentChanged();

private:
    std::optional<int> m_onboardingStep;
    std::optional<QString> m_onboardingTemplate;
    std::optional<StarterMoment> m_pendingStarterMoment;
};
