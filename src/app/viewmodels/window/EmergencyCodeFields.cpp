/*
 * Setters of the three code fields. They store the text as typed and compare nothing: whether the
 * new code matches its confirmation is for the caller to check.
 */
#include "app/viewmodels/window/EmergencyCodeFields.h"

#include "app/viewmodels/shared/ModelField.h"

void EmergencyCodeFields::setOldCode(QString oldCode)
{
    if (ModelField::assign(m_oldCode, std::move(oldCode))) {
        emit oldCodeChanged();
    }
}

void EmergencyCodeFields::setNewCode(QString newCode)
{
    if (ModelField::assign(m_newCode, std::move(newCode))) {
        emit newCodeChanged();
    }
}

void EmergencyCodeFields::setConfirmCode(QString confirmCode)
{
    if (ModelField::assign(m_confirmCode, std::move(confirmCode))) {
        emit confirmCodeChanged();
    }
}
