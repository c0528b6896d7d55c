/*
 * Each setter passes its value to ModelField::assign and emits its own signal only on true. No
 * setter touches another field, so ending a send and giving its status take two calls.
 */
#include "app/viewmodels/window/PracticeReportState.h"

#include "app/viewmodels/shared/ModelField.h"

void PracticeReportState::setPracticeReview(bool practiceReview)
{
    if (ModelField::assign(m_practiceReview, std::move(practiceReview))) {
        emit practiceReviewChanged();
    }
}

void PracticeReportState::setReportSending(bool reportSending)
{
    if (ModelField::assign(m_reportSending, std::move(reportSending))) {
        emit reportSendingChanged();
    }
}

void PracticeReportState::setReportStatus(std::optional<QString> reportStatus)
{
    if (ModelField::assign(m_reportStatus, std::move(reportStatus))) {
        emit reportStatusChanged();
    }
}
