/*
 * Setters of the commitment's working state, one value and one signal each. They don't call each
 * other, so a caller that moves from one stage to the next has to set every value concerned
 * itself.
 */
#include "app/viewmodels/window/CommitmentFlow.h"

#include "app/viewmodels/shared/ModelField.h"

void CommitmentFlow::setAskDisable(bool askDisable)
{
    if (ModelField::assign(m_askDisable, std::move(askDisable))) {
        emit askDisableChanged();
    }
}

void CommitmentFlow::setDisableCode(QString disableCode)
{
    if (ModelField::assign(m_disableCode, std::move(disableCode))) {
        emit disableCodeChanged();
    }
}

void CommitmentFlow::setDisableError(std::optional<QString> disableError)
{
    if (ModelField::assign(m_disableError, std::move(disableError))) {
        emit disableErrorChanged();
    }
}

void CommitmentFlow::setEngageDuration(QString engageDuration)
{
    if (ModelField::assign(m_engageDuration, std::move(engageDuration))) {
        emit engageDurationChanged();
    }
}

void CommitmentFlow::setAcceptText(QString acceptText)
{
    if (ModelField::assign(m_acceptText, std::move(acceptText))) {
        emit acceptTextChanged();
    }
}

void CommitmentFlow::setEngageMessage(std::optional<QString> engageMessage)
{
    if (ModelField::assign(m_engageMessage, std::move(engageMessage))) {
        emit engageMessageChanged();
    }
}

// Compares and stores by hand instead of through `ModelField::assign`. The member is written
// before the signal, so a slot that reads `engaging()` already gets the new value; calling it with
// true twice signals once.
void CommitmentFlow::setEngaging(bool engaging)
{
    if (m_engaging != engaging) {
        m_engaging = engaging;
        emit engagingChanged();
    }
}

void CommitmentFlow::setActivationReview(bool activationReview)
{
    if (ModelField::assign(m_activationReview, std::move(activationReview))) {
        emit activationReviewChanged();
    }
}

void CommitmentFlow::setActivationAtSeven(bool activationAtSeven)
{
    if (ModelField::assign(m_activationAtSeven, std::move(activationAtSeven))) {
        emit activationAtSevenChanged();
    }
}

void CommitmentFlow::setAskRelock(bool askRelock)
{
    if (ModelField::assign(m_askRelock, std::move(askRelock))) {
        emit askRelockChanged();
    }
}

// An empty optional clears the commitment. `MainModel` passes here what it reads from the
// commitment file, in its constructor and again in `didNavigate`.
void CommitmentFlow::setEngagement(std::optional<Engagement> engagement)
{
    if (ModelField::assign(m_engagement, std::move(engagement))) {
        emit engagementChanged();
    }
}
