/*
 * Stores the planned pause and signals each part separately. Start and end are set independently,
 * so a listener may see a new start with the old end in between.
 */
#include "app/viewmodels/window/VacationPause.h"

#include "app/viewmodels/shared/ModelField.h"

void VacationPause::setPauseStart(QDateTime pauseStart)
{
    if (ModelField::assign(m_pauseStart, std::move(pauseStart))) {
        emit pauseStartChanged();
    }
}

void VacationPause::setPauseEnd(QDateTime pauseEnd)
{
    if (ModelField::assign(m_pauseEnd, std::move(pauseEnd))) {
        emit pauseEndChanged();
    }
}

void VacationPause::setPauseMessage(std::optional<QString> pauseMessage)
{
    if (ModelField::assign(m_pauseMessage, std::move(pauseMessage))) {
        emit pauseMessageChanged();
    }
}
