/*
 * Keeps a column of rows matched by position to a list read from the diagnostics: row 0 shows item
 * 0, and so on. `sync` reads the list, `keepRows` brings the number of rows to its length, and
 * each row is then rewritten in place. The `List` given at construction settles which list is read
 * and the shape of the rows. The constructor runs the first `sync`; later ones are up to the host.
 */
#include "app/views/shared/DiagnosticRows.h"

#include <QVBoxLayout>

#include "app/viewmodels/shared/DiagnosticsSection.h"
#include "app/views/kit/SectionRow.h"
#include "app/views/kit/SectionStatusLine.h"

using namespace Qt::StringLiterals;

namespace {

/// Takes `widget` out of the list at once (it no longer counts among the list's children) and deletes it
/// once the event that led here has returned.
void diagnosticRowsDrop(QWidget* widget)
{
    if (widget != nullptr) {
        widget->hide();
        widget->setParent(nullptr);
        // If a fix link's click leads back to `sync`, the row dropped may be the one still sending
        // the signal, so it must outlive the call.
        widget->deleteLater();
    }
}

}  // namespace

DiagnosticRows::DiagnosticRows(List list,
                               DiagnosticsSection& diagnostics,
                               WindowStyle look,
                               const AccessibilityPrefs* prefs,
                               QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_diagnostics(diagnostics)
    , m_look(look)
    , m_prefs(prefs)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Only the checks in the classic look are set closer, at 6; the other combinations use 8.
    m_layout->setSpacing(list == List::checks && look == WindowStyle::classic ? 6 : 8);
    sync();
}

void DiagnosticRows::sync()
{
    if (m_list == List::checks) {
        syncChecks();
    } else {
        syncAnomalies();
    }
}

void DiagnosticRows::keepRows(std::size_t count)
{
    // Going from five rows to three drops the last two, and the first three stay the same objects,
    // with their focus.
    while (m_rows.size() > count) {
        diagnosticRowsDrop(m_rows.back());
        m_rows.pop_back();
    }
    const SectionRow::Shape shape =
        m_list == List::checks ? SectionRow::Shape::line : SectionRow::Shape::withCaption;
    while (m_rows.size() < count) {
        auto* row = new SectionRow(m_look, shape, m_prefs, this);
        // Taken before the push, so it is the new row's position. It stays right for the row's
        // whole life because rows come and go only at the end.
        const std::size_t index = m_rows.size();
        if (m_list == List::checks) {
            connect(row, &SectionRow::actionClicked, this, [this, index] {
                // The checks are read again at the click, since they may have changed after the
                // last `sync`. If the list is now shorter or the check has no page, the click does
                // nothing.
                const std::vector<DiagnosticsSection::CheckRow> checks = m_diagnostics.checkRows();
                if (index < checks.size() && checks[index].page) {
                    m_diagnostics.openPage(*checks[index].page);
                }
            });
        }
        m_layout->addWidget(row);
        m_rows.push_back(row);
    }
}

void DiagnosticRows::syncChecks()
{
    const std::vector<DiagnosticsSection::CheckRow> checks = m_diagnostics.checkRows();
    keepRows(checks.size());
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const DiagnosticsSection::CheckRow& check = checks[i];
        SectionRow& row = *m_rows[i];
        row.setSymbol(check.symbol, check.ink);
        row.setText(check.label);
        if (check.page) {
            row.setAction(check.fix);
        } else {
            row.setEndNote(check.fix);
        }
    }
}

void DiagnosticRows::syncAnomalies()
{
    const std::vector<DiagnosticsSection::AnomalyRow> anomalies = m_diagnostics.anomalies();
    // The line is made only when the list becomes empty; a further `sync` with no anomalies keeps
    // the one already there.
    if (anomalies.empty() && !m_none) {
        m_none = new SectionStatusLine(m_look,
                                       u"checkmark.shield"_s,
                                       tr("Aucune anomalie détectée."),
                                       SectionStatusLine::Tone::secondary,
                                       m_prefs,
                                       this);
        // Goes in first because rows from an earlier list are still in the layout; `keepRows`
        // removes them just below.
        m_layout->insertWidget(0, m_none);
    } else if (!anomalies.empty() && m_none) {
        diagnosticRowsDrop(m_none);
        // The `QPointer` would clear itself only at the deferred deletion. Until then another
        // `sync` would take the dropped line for one still shown.
        m_none = nullptr;
    }
    keepRows(anomalies.size());
    for (std::size_t i = 0; i < anomalies.size(); ++i) {
        SectionRow& row = *m_rows[i];
        row.setSymbol(u"exclamationmark.triangle.fill"_s, PageKit::Ink::warning);
        row.setText(anomalies[i].label);
        row.setCaption(anomalies[i].caption);
    }
}
