/*
 * Turns what the window's context knows into the rows, footer and report of the diagnostics
 * section. `checks` hands the installation facts, the stored settings and state and the session's
 * latest answers to `InstallationChecks`; the rows and the footer are each built from a fresh call
 * to it. `refresh` is what questions the session again, while `checks` only reads the answers the
 * model holds. The focus request is a flag in the support state, which `focusTaken` lowers.
 */
#include "app/viewmodels/shared/DiagnosticsSection.h"

#include <QSysInfo>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/store/Store.h"
#include "core/support/SupportReport.h"
#include "platform/LoginAgent.h"

DiagnosticsSection::DiagnosticsSection(PageContext& context, const WindowPolicy& policy, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_policy(policy)
{
    // The focus request is the one change announced from here: a view has to learn from another
    // source when the checks or the anomalies should be read again.
    connect(&context.model.support(),
            &SupportReportState::diagnosticFocusRequestedChanged,
            this,
            &DiagnosticsSection::focusRequestedChanged);
}

std::vector<InstallationChecks::Check> DiagnosticsSection::checks() const
{
    const PageContext& c = m_context;
    // Without an installation reader the facts are empty, with no program and no session start, so
    // the first two checks fail instead of passing unread.
    const InstallationChecks::Facts facts = c.installation ? c.installation() : InstallationChecks::Facts{};
    return InstallationChecks::checks(facts,
                                      {c.store.config(),
                                       c.store.state(),
                                       c.engaged(),
                                       c.model.systemChecks().agentLoaded(),
                                       c.model.systemChecks().notificationsAllowed()},
                                      m_policy.countsUnknownAgentLoaded());
}

std::vector<DiagnosticsSection::CheckRow> DiagnosticsSection::checkRows() const
{
    std::vector<CheckRow> rows;
    for (const InstallationChecks::Check& check : checks()) {
        CheckRow row;
        row.ok = check.ok;
        row.ink = check.ok ? StatusInk::success : StatusInk::warning;
        row.symbol = check.ok ? QStringLiteral("checkmark.circle.fill")
                              : QStringLiteral("exclamationmark.triangle.fill");
        row.label = check.label;
        // A check carries its fix even when it passes, so the copy depends on `ok`; otherwise a
        // green row would show advice or a link.
        if (!check.ok && check.fix) {
            row.fix = *check.fix;
            row.page = check.page;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QString DiagnosticsSection::checksFooter() const
{
    return InstallationChecks::footer(checks());
}

void DiagnosticsSection::refresh()
{
    PageContext& c = m_context;
    if (c.loginAgent != nullptr) {
        c.loginAgent->check();
    }
    // Without a notification service the model's answer stays as it was, and one still absent
    // counts as allowed in `checks`.
    if (c.notificationService) {
        c.model.systemChecks().setNotificationsAllowed(c.notificationService());
    }
}

QString DiagnosticsSection::versionLabel() const
{
    return m_context.versionLabel;
}

void DiagnosticsSection::prepareReport()
{
    const PageContext& c = m_context;
    const Store& store = c.store;
    // Uses the stored settings, so edits still in the draft do not appear. Of the ritual draft,
    // only whether one exists is handed over.
    c.model.support().setSupportReport(SupportReport::make(store.config(),
                                                           store.state(),
                                                           c.versionLabel,
                                                           QSysInfo::prettyProductName(),
                                                           c.engaged(),
                                                           store.recoveredFromDamage(),
                                                           store.loadRitualDraft().has_value(),
                                                           store.connectionLog(),
                                                           store.connectionLogWriteFailed()));
}

void DiagnosticsSection::openPage(Page page)
{
    m_context.model.navigation().setPage(page);
}

void DiagnosticsSection::openFeedback()
{
    if (m_context.openFeedback) {
        m_context.openFeedback();
    }
}

bool DiagnosticsSection::focusRequested() const
{
    return m_context.model.support().diagnosticFocusRequested();
}

void DiagnosticsSection::focusTaken()
{
    m_context.model.support().setDiagnosticFocusRequested(false);
}

std::vector<DiagnosticsSection::AnomalyRow> DiagnosticsSection::anomalies() const
{
    const PageContext& c = m_context;
    std::vector<AnomalyRow> rows;
    for (const Anomaly& anomaly : InstallationChecks::shownAnomalies(c.store.state().anomalies,
                                                                     m_policy.listsAnomaliesNewestFirst())) {
        // The zone is converted before date and time are split, since the day itself can change:
        // 23:30 UTC shows as 00:30 of the next day in a home zone one hour ahead.
        const QDateTime local = anomaly.date.toTimeZone(c.homeZone);
        const QString when = c.locale().toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                             + c.locale().toString(local.time(), QLocale::ShortFormat);
        const QString what = anomaly.usedPass ? tr("un passage de secours compté") : tr("noté seulement");
        rows.push_back({InstallationChecks::anomalyLabel(anomaly), when + QStringLiteral(" · ") + what});
    }
    return rows;
}
