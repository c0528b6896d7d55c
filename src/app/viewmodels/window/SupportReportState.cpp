/*
 * Stores the report and asks for the diagnostics focus when it closes.
 */
#include "app/viewmodels/window/SupportReportState.h"

#include "app/viewmodels/shared/ModelField.h"

void SupportReportState::setSupportReport(std::optional<QString> supportReport)
{
    // Read before the assignment replaces the old report. Only going from a report to none counts,
    // so clearing twice asks for focus once.
    const bool closing = m_supportReport.has_value() && !supportReport.has_value();
    if (ModelField::assign(m_supportReport, std::move(supportReport))) {
        emit supportReportChanged();
        if (closing) {
            setDiagnosticFocusRequested(true);
        }
    }
}

void SupportReportState::setDiagnosticFocusRequested(bool requested)
{
    if (ModelField::assign(m_diagnosticFocusRequested, std::move(requested))) {
        emit diagnosticFocusRequestedChanged();
    }
}
