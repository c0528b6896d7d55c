/*
 * Setters of the look page's state, each signalling only when `ModelField::assign` returns true.
 */
#include "app/viewmodels/window/LookEditing.h"

#include "app/viewmodels/shared/ModelField.h"

void LookEditing::setLookMessage(std::optional<QString> lookMessage)
{
    if (ModelField::assign(m_lookMessage, std::move(lookMessage))) {
        emit lookMessageChanged();
    }
}

void LookEditing::setPreviewTitle(QString previewTitle)
{
    if (ModelField::assign(m_previewTitle, std::move(previewTitle))) {
        emit previewTitleChanged();
    }
}

// The step is stored without a range check, so the caller must pass one that the page has.
// `MainModel::didNavigate` sets it back to 0.
void LookEditing::setLockFlowStep(int lockFlowStep)
{
    if (ModelField::assign(m_lockFlowStep, std::move(lockFlowStep))) {
        emit lockFlowStepChanged();
    }
}

void LookEditing::setLockDetailStep(int lockDetailStep)
{
    if (ModelField::assign(m_lockDetailStep, std::move(lockDetailStep))) {
        emit lockDetailStepChanged();
    }
}
