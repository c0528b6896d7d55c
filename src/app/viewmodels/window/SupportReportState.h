#pragma once

#include <optional>

#include <QObject>
#include <QString>

/// The support report on show, and the request that the diagnostics section take the keyboard once the
/// report goes away.
class SupportReportState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<QString> supportReport READ supportReport WRITE setSupportReport NOTIFY
                   supportReportChanged)
    Q_PROPERTY(bool diagnosticFocusRequested READ diagnosticFocusRequested WRITE setDiagnosticFocusRequested
                   NOTIFY diagnosticFocusRequestedChanged)

public:
    using QObject::QObject;

    const std::optional<QString>& supportReport() const { return m_supportReport; }

    /// Set when the support report goes away; the diagnostics section takes the keyboard and clears it.
    bool diagnosticFocusRequested() const { return m_diagnosticFocusRequested; }

    void setSupportReport(std::optional<QString> supportReport);
    void setDiagnosticFocusRequested(bool requested);

signals:
    void supportReportChanged();
    void diagnosticFocusRequestedChanged();

private:
    std::optional<QString> m_supportReport;
    bool m_diagnosticFocusRequested{false};
};
