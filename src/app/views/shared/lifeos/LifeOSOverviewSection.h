#pragma once

#include <QWidget>

#include "app/viewmodels/pages/lifeos/LifeOSOverviewModel.h"

class AccessibilityPrefs;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class ToneLabel;

/// "Relire LifeOS sans rien modifier": today's day of the LifeOS account, read on demand, with the confirmed
/// requests it does not show.
class LifeOSOverviewSection final : public QWidget
{
    Q_OBJECT

public:
    LifeOSOverviewSection(PageContext& context, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    LifeOSOverviewModel& model() { return *m_model; }

    QPushButton& readButton() { return *m_read; }

    ToneLabel& failedLine() { return *m_failed; }

    /// The overview's lines, rebuilt at each reading.
    QWidget& result() { return *m_result; }

private:
    void sync();

    LifeOSOverviewModel* m_model = nullptr;
    const AccessibilityPrefs* m_prefs;
    QPushButton* m_read = nullptr;
    QProgressBar* m_progress = nullptr;
    ToneLabel* m_failed = nullptr;
    QWidget* m_result = nullptr;
    QVBoxLayout* m_lines = nullptr;
    std::optional<LifeOSOverview> m_shown;
    std::vector<LifeOSItem> m_shownFlags;
};
