#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class DiagnosticsSection;
class QVBoxLayout;
class SectionRow;
class SectionStatusLine;

/// One list of the diagnostic in the look of its window layout: the checks with their fix links, or the
/// recorded anomalies (a reassuring line when there is none). Its rows are kept and updated in place, so a
/// fix link keeps the keyboard while the diagnostic is read again.
class DiagnosticRows final : public QWidget
{
    Q_OBJECT

public:
    enum class List
    {
        checks,
        anomalies,
    };

    DiagnosticRows(List list,
                   DiagnosticsSection& diagnostics,
                   WindowStyle look,
                   const AccessibilityPrefs* prefs,
                   QWidget* parent = nullptr);

    /// Shows the list as the diagnostic now reads it.
    void sync();

private:
    void syncChecks();
    void syncAnomalies();
    /// Keeps `count` rows, adding or dropping them at the end.
    void keepRows(std::size_t count);

    List m_list;
    DiagnosticsSection& m_diagnostics;
    WindowStyle m_look;
    const AccessibilityPrefs* m_prefs;
    QVBoxLayout* m_layout = nullptr;
    std::vector<SectionRow*> m_rows;
    QPointer<SectionStatusLine> m_none;
};
