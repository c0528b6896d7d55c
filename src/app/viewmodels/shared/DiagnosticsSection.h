#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "app/viewmodels/shared/InstallationChecks.h"
#include "app/viewmodels/shared/StatusInk.h"
#include "core/shell/Page.h"

class WindowPolicy;

struct PageContext;

/// The diagnostics of the general page, for either layout: the installation checks, the session queries
/// behind them, the version, the support report, and the recorded anomalies. The layout decides how an
/// unanswered login-agent query counts and in which order the anomalies come.
class DiagnosticsSection final : public QObject
{
    Q_OBJECT

public:
    /// A row of the anomalies list.
    struct AnomalyRow
    {
        QString label;
        QString caption;
    };

    /// A line of the checks list as both layouts draw it.
    struct CheckRow
    {
        bool ok = false;
        /// Green while the check passes, orange otherwise.
        StatusInk ink = StatusInk::warning;
        /// A tick while the check passes, a warning sign otherwise.
        QString symbol;
        QString label;
        /// What to do, only while the check fails: a link to `page` when the fix lies in a page of the
        /// window, else a caption (empty when there is nothing to say).
        QString fix;
        std::optional<Page> page;
    };

    DiagnosticsSection(PageContext& context, const WindowPolicy& policy, QObject* parent = nullptr);

    std::vector<InstallationChecks::Check> checks() const;
    /// The checks as lines, in their fixed order.
    std::vector<CheckRow> checkRows() const;
    QString checksFooter() const;
    /// Asks the session again whether the agent is loaded and notifications are answered.
    void refresh();
    QString versionLabel() const;
    /// Builds the support report; the window shows it on its sheet.
    void prepareReport();
    void openPage(Page page);
    void openFeedback();

    /// The section should take the keyboard: its report sheet went away.
    bool focusRequested() const;
    /// The section has the keyboard again.
    void focusTaken();

    /// The last ten anomalies at most, dated in the home zone: oldest first in the film layout, newest first
    /// in the classic one.
    std::vector<AnomalyRow> anomalies() const;

signals:
    void focusRequestedChanged();

private:
    PageContext& m_context;
    const WindowPolicy& m_policy;
};
